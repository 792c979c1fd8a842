/*
 * Builds and runs the list window for a note's reference vouchers. The constructor lays out the
 * grid, the three soles totals, the record count and four commands, and wires each command and a
 * grid double click through Protege. Form_Load fills the grid, locks editing when sEstadoCdp is
 * "0", and hides the IGV columns and totals when the note has no IGV. Carga_Grilla_Referencia is
 * the single refresh path: it reloads the rows, recounts them and recomputes the totals, and it
 * runs again after each delete. Nuevo and Modificar store their mode in contexto_.sModoDetalle,
 * then open FrmDetalleRef modally over this window.
 */
#include "FrmReferencia.h"

#include "FrmDetalleRef.h"
#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "ModReferencia.h"
#include "Ventanas.h"
#include "ui/Dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Grid column indexes. Type, series and number identify the row Eliminar deletes, and both IGV
// columns are hidden together when the note carries no IGV.
constexpr int ColumnaTipo = 0;
constexpr int ColumnaSerie = 2;
constexpr int ColumnaNumero = 3;
constexpr int ColumnaIGVSoles = 6;
constexpr int ColumnaIGVDolares = 8;
// Sizes in this file are written in twips and divided by this factor to get pixels. With a factor
// of 15, for example, the 1500 twips below give 100 pixels.
constexpr int TwipsPorPixel = ModFuncionesGenerales::TwipsPorPixel;

// Makes a sunken, right-aligned panel for a total or for the count. The object name lets the panel
// be found by name.
QLabel* total(QWidget* padre, const char* nombre)
{
    auto* etiqueta = new QLabel(padre);
    etiqueta->setObjectName(QLatin1String(nombre));
    etiqueta->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etiqueta->setMinimumWidth(1500 / TwipsPorPixel);
    return etiqueta;
}

} // namespace

FrmReferencia::FrmReferencia(ContextoCyV& contexto, QWidget* owner, const QString& fechaNota)
    : VentanaDetalle(contexto, owner, QStringLiteral("FrmReferencia"), ModReferencia::TituloLista), fechaNota_(fechaNota)
{
    auto* Frame1 = new QGroupBox(QStringLiteral("Detalle"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // Crea_Grilla sets grilla_, so it must run before grilla_ is sized and put in the layout
    // below.
    Crea_Grilla(Frame1, "GrdReferencia", "DtaReferencia", {5, ColumnaIGVSoles}, ColumnaSerie);
    grilla_->setMinimumSize(9600 / TwipsPorPixel, 2415 / TwipsPorPixel);

    const auto etiqueta = [Frame1](const char* nombre, const QString& texto) {
        auto* nueva = new QLabel(texto, Frame1);
        nueva->setObjectName(QLatin1String(nombre));
        return nueva;
    };
    Label1_ = etiqueta("Label1", QStringLiteral("Total Base imponible en nuevos soles:"));
    Label2_ = etiqueta("Label2", QStringLiteral("Total I.G.V. en nuevos soles:"));
    Label4_ = etiqueta("Label4", QStringLiteral("Total Base imponible + I.G.V. en nuevos soles :"));
    LblTotalBase_ = total(Frame1, "LblTotalBase");
    LblTotalIGV_ = total(Frame1, "LblTotalIGV");
    LblTotalG_ = total(Frame1, "LblTotalG");
    // The count panel belongs to the window, not to the frame, so it gets its own row under the
    // frame and a wider minimum.
    lblNumRec_ = total(this, "lblNumRec");
    lblNumRec_->setMinimumWidth(3000 / TwipsPorPixel);

    auto* totales = new QGridLayout;
    // Column 0 takes all spare width, which pushes the labels and totals to the right edge.
    totales->setColumnStretch(0, 1);
    totales->addWidget(Label1_, 0, 1);
    totales->addWidget(LblTotalBase_, 0, 2);
    totales->addWidget(Label2_, 1, 1);
    totales->addWidget(LblTotalIGV_, 1, 2);
    totales->addWidget(Label4_, 2, 1);
    totales->addWidget(LblTotalG_, 2, 2);
    auto* marco = new QVBoxLayout(Frame1);
    marco->addWidget(grilla_, 1);
    marco->addLayout(totales);

    const auto comando = [this](const char* nombre, const QString& texto) {
        auto* nuevo = new QPushButton(texto, this);
        nuevo->setObjectName(QLatin1String(nombre));
        // With autoDefault off, a command never becomes the default button when it gets focus.
        nuevo->setAutoDefault(false);
        return nuevo;
    };
    CmdNuevo_ = comando("CmdNuevo", QStringLiteral("Nuevo"));
    CmdModifica_ = comando("CmdModifica", QStringLiteral("Modificar"));
    CmdEliminar_ = comando("CmdEliminar", QStringLiteral("Eliminar"));
    CmdSalir_ = comando("CmdSalir", QStringLiteral("Salir"));
    auto* comandos = new QHBoxLayout;
    comandos->addStretch();
    for (QPushButton* boton : {CmdNuevo_, CmdModifica_, CmdEliminar_, CmdSalir_})
        comandos->addWidget(boton);
    comandos->addStretch();

    auto* cuenta = new QHBoxLayout;
    cuenta->addStretch();
    cuenta->addWidget(lblNumRec_);
    auto* ventana = new QVBoxLayout(this);
    ventana->addWidget(Frame1, 1);
    ventana->addLayout(cuenta);
    ventana->addLayout(comandos);
    // A fixed-size constraint makes the window follow its layout's size hint, so hiding the IGV
    // labels later shrinks the window.
    ventana->setSizeConstraint(QLayout::SetFixedSize);

    connect(CmdNuevo_, &QPushButton::clicked, this, Protege(&FrmReferencia::CmdNuevo_Click));
    connect(CmdModifica_, &QPushButton::clicked, this, Protege(&FrmReferencia::CmdModifica_Click));
    connect(CmdEliminar_, &QPushButton::clicked, this, Protege(&FrmReferencia::CmdEliminar_Click));
    connect(CmdSalir_, &QPushButton::clicked, this, Protege(&FrmReferencia::CmdSalir_Click));
    // A double click acts as Modificar, including its empty-list check.
    connect(grilla_, &QTableView::doubleClicked, this, Protege(&FrmReferencia::CmdModifica_Click));
}

// The window is a local object and showModal blocks until it closes, so the window is destroyed on
// return. Form_Load must fill it before it is shown.
void FrmReferencia::Muestra(ContextoCyV& contexto, QWidget* owner, const QString& fechaNota)
{
    FrmReferencia ventana(contexto, owner, fechaNota);
    ventana.Form_Load();
    ui::showModal(ventana);
}

void FrmReferencia::Form_Load()
{
    Carga_Grilla_Referencia();
    Fija_Ayuda();
    if (contexto_.sEstadoCdp == QLatin1String("0")) {
        // An annulled voucher: its references are shown, not changed.
        for (QPushButton* boton : {CmdNuevo_, CmdModifica_, CmdEliminar_})
            boton->setEnabled(false);
    }
    // Hiding column 6 here is also what IGV_Visible reports to the entry window. The grid grows
    // from 2415 to 2715 twips to use the room left by the hidden totals.
    if (ModReferencia::Nota_De(contexto_).SinIGV()) {
        grilla_->setColumnHidden(ColumnaIGVSoles, true);
        grilla_->setColumnHidden(ColumnaIGVDolares, true);
        for (QWidget* control : {static_cast<QWidget*>(Label2_), static_cast<QWidget*>(Label4_),
                                 static_cast<QWidget*>(LblTotalIGV_), static_cast<QWidget*>(LblTotalG_)})
            control->hide();
        grilla_->setMinimumHeight(2715 / TwipsPorPixel);
    }
    // Centering comes after any resizing so it uses the final size.
    Centra();
}

void FrmReferencia::Carga_Grilla_Referencia()
{
    Carga_Lista(ModReferencia::Fuente_Lista());
    Cuenta_Registros();
    Calcula_importes();
}

void FrmReferencia::Cuenta_Registros()
{
    lblNumRec_->setText(Texto_Cuenta(Registros()));
}

void FrmReferencia::Calcula_importes()
{
    const ModReferencia::Totales totales = ModReferencia::Calcula_importes(contexto_);
    LblTotalBase_->setText(totales.base);
    LblTotalIGV_->setText(totales.igv);
    LblTotalG_->setText(totales.total);
}

void FrmReferencia::CmdNuevo_Click()
{
    Abre_Detalle(QStringLiteral("NUEVO"));
}

void FrmReferencia::CmdModifica_Click()
{
    // Modificar opens the entry window only when Con_Registros finds rows.
    if (Con_Registros(QStringLiteral("No existen registros para modificar"), CmdNuevo_))
        Abre_Detalle(QStringLiteral("MODIFICA"));
}

void FrmReferencia::CmdEliminar_Click()
{
    if (!Con_Registros(QStringLiteral("No existen registros para eliminar"), CmdNuevo_))
        return;
    Eliminar();
    // This is set whenever the list had rows, whatever the confirmation or the delete turned out
    // to be.
    contexto_.bModificado = true;
}

void FrmReferencia::CmdSalir_Click()
{
    accept();
}

void FrmReferencia::Eliminar()
{
    if (!Confirma_Eliminar())
        return;
    // The type key is the first two characters of the trimmed type cell. For example, "01 Factura"
    // gives "01".
    const QString tipo = Columna(ColumnaTipo).trimmed().left(2);
    try {
        ModReferencia::Elimina_Referencia(contexto_, tipo, Columna(ColumnaSerie), Columna(ColumnaNumero));
    } catch (const db::DbError& error) {
        Muestra_Error_Eliminar(error);
    }
    Carga_Grilla_Referencia();
}

bool FrmReferencia::IGV_Visible() const
{
    return !grilla_->isColumnHidden(ColumnaIGVSoles);
}

void FrmReferencia::Abre_Detalle(const QString& modo)
{
    // The mode goes into the shared context before the entry window is built and loaded.
    contexto_.sModoDetalle = modo;
    FrmDetalleRef detalle(contexto_, *this);
    detalle.Form_Load();
    ui::showModal(detalle);
}
