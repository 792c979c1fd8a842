#include "FrmFormaDePago.h"

#include "FrmFormaDePagoDET.h"
#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "Ventanas.h"
#include "controls/DataControl.h"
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
constexpr int TwipsPorPixel = ModFuncionesGenerales::TwipsPorPixel;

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
    DatFormaPago_ = new controls::DataControl(this);
    DatFormaPago_->setObjectName(QStringLiteral("DatFormaPago"));
    GrdFormaPago_ = Crea_Grilla(Frame1, "GrdFormaPago", {ColumnaMonto}, -1);
    GrdFormaPago_->setMinimumSize(9600 / TwipsPorPixel, 2400 / TwipsPorPixel);
    DatFormaPago_->attach(GrdFormaPago_);
    auto* Label1 = new QLabel(QStringLiteral("Total pagos:"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    LblTotalPagos_ = recuadro(Frame1, "LblTotalPagos", 1800);
    lblNumRec_ = recuadro(this, "lblNumRec", 3000);

    auto* total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(Label1);
    total->addWidget(LblTotalPagos_);
    auto* marco = new QVBoxLayout(Frame1);
    marco->addWidget(GrdFormaPago_, 1);
    marco->addLayout(total);

    const auto comando = [this](const char* nombre, const QString& texto) {
        auto* nuevo = new QPushButton(texto, this);
        nuevo->setObjectName(QLatin1String(nombre));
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
    ventana->setSizeConstraint(QLayout::SetFixedSize);

    connect(CmdNuevo_, &QPushButton::clicked, this, Protege(&FrmFormaDePago::CmdNuevo_Click));
    connect(CmdModifica, &QPushButton::clicked, this, Protege(&FrmFormaDePago::CmdModifica_Click));
    connect(CmdElimina, &QPushButton::clicked, this, Protege(&FrmFormaDePago::CmdElimina_Click));
    connect(CmdSalir, &QPushButton::clicked, this, Protege(&FrmFormaDePago::CmdSalir_Click));
}

void FrmFormaDePago::Muestra(ContextoCyV& contexto, QWidget* owner, const ModFormaPago::Compra& compra)
{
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
    ModFuncionesGenerales::Conecta_Adodc(contexto_, ModFormaPago::Fuente_Lista(), *DatFormaPago_);
    if (Registros() > 0)
        GrdFormaPago_->selectRow(0);
    GrdFormaPago_->resizeColumnsToContents();
    Cuenta_Registros();
    Suma_Pagos();
}

void FrmFormaDePago::Cuenta_Registros()
{
    lblNumRec_->setText(Texto_Cuenta(Registros()));
}

void FrmFormaDePago::Suma_Pagos()
{
    LblTotalPagos_->setText(ModFormaPago::Total_Pagos(contexto_));
}

void FrmFormaDePago::CmdNuevo_Click()
{
    Abre_Detalle(QStringLiteral("NUEVO"));
}

void FrmFormaDePago::CmdModifica_Click()
{
    if (Registros() == 0) {
        Sin_Registros(QStringLiteral("No existen registros para modificar"));
        return;
    }
    Abre_Detalle(QStringLiteral("MODIFICA"));
}

void FrmFormaDePago::CmdElimina_Click()
{
    if (Registros() == 0) {
        Sin_Registros(QStringLiteral("No existen registros para eliminar"));
        return;
    }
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
        ModFormaPago::Elimina_Pago(contexto_, Columna(ColumnaNumero).toInt());
    } catch (const db::DbError& error) {
        Muestra_Error_Eliminar(error);
    }
    Carga_Grilla_Pagos();
}

QString FrmFormaDePago::Columna(int columna) const
{
    const db::Recordset& filas = DatFormaPago_->recordset();
    if (filas.bof() || filas.eof())
        return {};
    return db::Recordset::textOf(filas.valueAt(filas.position(), columna));
}

QString FrmFormaDePago::TotalPagos() const
{
    return LblTotalPagos_->text();
}

int FrmFormaDePago::Registros() const
{
    return DatFormaPago_->recordset().recordCount();
}

void FrmFormaDePago::Abre_Detalle(const QString& modo)
{
    contexto_.sModoDetalle = modo;
    FrmFormaDePagoDET detalle(contexto_, *this);
    detalle.Form_Load();
    ui::showModal(detalle);
}

void FrmFormaDePago::Sin_Registros(const QString& mensaje)
{
    ModGen01::Mensaje_Error(mensaje, windowTitle());
    CmdNuevo_->setFocus();
}
