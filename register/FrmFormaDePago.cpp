/*
 * Builds and runs the payment list window. The constructor lays out the grid, the count and total
 * panels and four commands, and wires each command through Protege. Muestra builds the window on
 * the stack, loads it and shows it modally, so the window lives only for that call.
 * Carga_Grilla_Pagos is the one refresh path: it reloads the rows, then the count, then the total,
 * and the entry window calls it after each save. Before the entry window is built, the mode is
 * written into the shared context, which that window reads while loading.
 */
#include "FrmFormaDePago.h"

#include "FrmFormaDePagoDET.h"
#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "Ventanas.h"
#include "ui/Dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int ColumnaNumero = 0;
constexpr int ColumnaMonto = 7;
// Sizes below are given in twips and divided by this factor, so a width of 1800 becomes 1800 /
// TwipsPorPixel pixels.
constexpr int TwipsPorPixel = ModFuncionesGenerales::TwipsPorPixel;

// Makes the sunken, right-aligned panel used for the count and the total, with its minimum width
// given in twips.
QLabel* recuadro(QWidget* padre, const char* nombre, int ancho)
{
    auto* etiqueta = new QLabel(padre);
    etiqueta->setObjectName(QLatin1String(nombre));
    etiqueta->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etiqueta->setMinimumWidth(ancho / TwipsPorPixel);
    return etiqueta;
}

} // namespace

FrmFormaDePago::FrmFormaDePago(ContextoCyV& contexto, QWidget* owner, ModFormaPago::Compra compra)
    : VentanaDetalle(contexto, owner, QStringLiteral("FrmFormaDePago"), ModFormaPago::TituloLista),
      compra_(std::move(compra))
{
    auto* Frame1 = new QGroupBox(QStringLiteral("Información de los pagos efectuados"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Crea_Grilla(Frame1, "GrdFormaPago", "DatFormaPago", {ColumnaMonto}, -1);
    grilla_->setMinimumSize(9600 / TwipsPorPixel, 2400 / TwipsPorPixel);
    auto* Label1 = new QLabel(QStringLiteral("Total pagos:"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    LblTotalPagos_ = recuadro(Frame1, "LblTotalPagos", 1800);
    lblNumRec_ = recuadro(this, "lblNumRec", 3000);

    auto* total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(Label1);
    total->addWidget(LblTotalPagos_);
    auto* marco = new QVBoxLayout(Frame1);
    marco->addWidget(grilla_, 1);
    marco->addLayout(total);

    const auto comando = [this](const char* nombre, const QString& texto) {
        auto* nuevo = new QPushButton(texto, this);
        nuevo->setObjectName(QLatin1String(nombre));
        // Without auto-default, a focused command does not become the dialog's default button, so
        // Enter does not press it.
        nuevo->setAutoDefault(false);
        return nuevo;
    };
    CmdNuevo_ = comando("CmdNuevo", QStringLiteral("&Nuevo"));
    auto* CmdModifica = comando("CmdModifica", QStringLiteral("&Modificar"));
    auto* CmdElimina = comando("CmdElimina", QStringLiteral("&Eliminar"));
    auto* CmdSalir = comando("CmdSalir", QStringLiteral("&Salir"));
    auto* comandos = new QHBoxLayout;
    comandos->addStretch();
    for (QPushButton* boton : {CmdNuevo_, CmdModifica, CmdElimina, CmdSalir})
        comandos->addWidget(boton);
    comandos->addStretch();
    auto* cuenta = new QHBoxLayout;
    cuenta->addStretch();
    cuenta->addWidget(lblNumRec_);

    auto* ventana = new QVBoxLayout(this);
    ventana->addWidget(Frame1, 1);
    ventana->addLayout(cuenta);
    ventana->addLayout(comandos);
    // The window takes the size its layout asks for, and the user cannot resize it.
    ventana->setSizeConstraint(QLayout::SetFixedSize);

    connect(CmdNuevo_, &QPushButton::clicked, this, Protege(&FrmFormaDePago::CmdNuevo_Click));
    connect(CmdModifica, &QPushButton::clicked, this, Protege(&FrmFormaDePago::CmdModifica_Click));
    connect(CmdElimina, &QPushButton::clicked, this, Protege(&FrmFormaDePago::CmdElimina_Click));
    connect(CmdSalir, &QPushButton::clicked, this, Protege(&FrmFormaDePago::CmdSalir_Click));
}

void FrmFormaDePago::Muestra(ContextoCyV& contexto, QWidget* owner, const ModFormaPago::Compra& compra)
{
    // The window is a local object, so it is destroyed as soon as showModal returns.
    FrmFormaDePago ventana(contexto, owner, compra);
    ventana.Form_Load();
    ui::showModal(ventana);
}

void FrmFormaDePago::Form_Load()
{
    Carga_Grilla_Pagos();
    Fija_Ayuda();
    Centra();
}

void FrmFormaDePago::Carga_Grilla_Pagos()
{
    Carga_Lista(ModFormaPago::Fuente_Lista());
    Cuenta_Registros();
    Suma_Pagos();
}

void FrmFormaDePago::Cuenta_Registros()
{
    // The count is taken from the rows just loaded, so this must run after Carga_Lista.
    lblNumRec_->setText(Texto_Cuenta(Registros()));
}

void FrmFormaDePago::Suma_Pagos()
{
    // The total comes from ModFormaPago, not from the grid. The entry window later parses this
    // label's text through TotalPagos.
    LblTotalPagos_->setText(ModFormaPago::Total_Pagos(contexto_));
}

void FrmFormaDePago::CmdNuevo_Click()
{
    Abre_Detalle(QStringLiteral("NUEVO"));
}

void FrmFormaDePago::CmdModifica_Click()
{
    if (Con_Registros(QStringLiteral("No existen registros para modificar"), CmdNuevo_))
        Abre_Detalle(QStringLiteral("MODIFICA"));
}

void FrmFormaDePago::CmdElimina_Click()
{
    if (!Con_Registros(QStringLiteral("No existen registros para eliminar"), CmdNuevo_))
        return;
    Eliminar();
    contexto_.bModificado = true;
}

void FrmFormaDePago::CmdSalir_Click()
{
    accept();
}

void FrmFormaDePago::Eliminar()
{
    if (!Confirma_Eliminar())
        return;
    try {
        // The payment number is read from the current row's first column; text that is not a
        // number gives 0.
        ModFormaPago::Elimina_Pago(contexto_, Columna(ColumnaNumero).toInt());
    } catch (const db::DbError& error) {
        Muestra_Error_Eliminar(error);
    }
    // The list is reloaded even after a failed deletion, so the grid, count and total always match
    // the table.
    Carga_Grilla_Pagos();
}

QString FrmFormaDePago::TotalPagos() const
{
    // Returns the label's shown text, which is empty until Suma_Pagos has run.
    return LblTotalPagos_->text();
}

void FrmFormaDePago::Abre_Detalle(const QString& modo)
{
    // The entry window reads this mode from the shared context during its Form_Load, so it must be
    // set before the window is built and loaded.
    contexto_.sModoDetalle = modo;
    FrmFormaDePagoDET detalle(contexto_, *this);
    detalle.Form_Load();
    ui::showModal(detalle);
}
