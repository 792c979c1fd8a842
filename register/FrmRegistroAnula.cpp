/*
 * Lists the cancelled ranges of the current declarant, period and class, that is, the rows whose
 * ind_estado is '3'. From it a new range is recorded through frmAnula, and the current range is
 * deleted. A data control runs ConsultaRangos with sRuc, sPeriodo and sOpcion. VistaRegistroAnula
 * shows the codes as texts under its own captions, and the grid's current row sets the recordset
 * position that Eliminar_CDP reads to build its delete key. Every command runs inside
 * ModCyV::Protegido and reloads the list afterwards. Nothing is loaded until Form_Load runs after
 * construction.
 */
#include "FrmRegistroAnula.h"

#include "ModCompras.h"
#include "ModCyV.h"
#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "Ventanas.h"
#include "controls/DataControl.h"
#include "frmAnula.h"
#include "ui/ControlNames.h"
#include "ui/Dialogs.h"
#include "ui/Grid.h"
#include "ui/WindowExit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString TituloMensaje = QStringLiteral("Mensaje");
// Sizes are given in twips and divided by TwipsPorPixel to get pixels.
constexpr int Ancho = 11400 / ModFuncionesGenerales::TwipsPorPixel;
constexpr int Alto = 5400 / ModFuncionesGenerales::TwipsPorPixel;

// The ranges of the period, one column per grid column. The series and the
// number sort as text, as they are stored.
const QString ConsultaRangos = QStringLiteral(
    "SELECT C.doc_id_d, C.Periodo, C.tip_registro, "
    "(SELECT Funcion FROM PARAM WHERE Numero = '501' AND Argumento = C.tip_registro) AS des_registro, "
    "C.tip_pago, "
    "(SELECT rtrim(substr(Funcion, 1, 79)) FROM PARAM WHERE Numero = '233' AND Argumento = C.tip_pago) AS des_pago, "
    "strftime('%d/%m/%Y', C.fec_emision) AS fecha, C.num_serie_cdp, C.num_cdp, C.tip_persona, "
    "C.tip_persona AS tip_persona_, C.tip_docsel, "
    "(SELECT substr(Funcion, 32, 12) FROM PARAM WHERE Numero = '044' AND Argumento = C.tip_docsel) AS des_documento, "
    "C.num_correl, C.num_docsel, C.ind_estado, C.ind_FueraPlazo "
    "FROM COMP_VTA C WHERE C.doc_id_d = ? AND C.Periodo = ? AND C.ind_accion = ? AND C.ind_estado = '3' "
    "ORDER BY C.doc_id_d, C.Periodo, C.tip_pago, C.num_serie_cdp, C.num_cdp");

// Only the row of a cancelled range goes, never a registered voucher that
// shares its type, series and number.
const QString BorraRango = QStringLiteral(
    "DELETE FROM COMP_VTA WHERE doc_id_d = ? AND Periodo = ? AND ind_accion = ? AND tip_registro = ? "
    "AND tip_pago = ? AND num_serie_cdp = ? AND num_cdp = ? AND ind_estado = '3'");

} // namespace

// The data control's rows under the grid's captions, with the stored codes
// shown as their texts.
class VistaRegistroAnula : public controls::ShownRows {
public:
    using controls::ShownRows::ShownRows;

    // Emits headerDataChanged, so the grid repaints the caption at once; Form_Load calls this
    // after the grid is already loaded.
    void Titulo(int columna, const QString& titulo)
    {
        titulos_[columna] = titulo;
        emit headerDataChanged(Qt::Horizontal, columna, columna);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // titulos_ has 17 captions, one for each of the 17 columns that ConsultaRangos selects.
        // Sections past the list fall through to the proxy.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < titulos_.size())
            return titulos_.at(section);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

protected:
    QVariant shown(const QModelIndex& index, const QVariant& valor) const override
    {
        const QString texto = valor.toString();
        switch (index.column()) {
        case FrmRegistroAnula::ColSerie: return texto == ModCompras::SinSerie ? QString() : texto;
        case FrmRegistroAnula::ColEstado:
            // Both "0" and "3" read Anulado. Because the query returns only '3' rows, every listed
            // range shows Anulado.
            if (texto == QLatin1String("0") || texto == QLatin1String("3"))
                return QStringLiteral("Anulado");
            return texto == QLatin1String("1") ? QStringLiteral("Activo") : texto;
        // The out-of-time mark shows SI or NO, although Form_Load hides this column.
        case FrmRegistroAnula::ColFueraPlazo:
            if (texto == QLatin1String("0"))
                return QStringLiteral("NO");
            return texto == QLatin1String("1") ? QStringLiteral("SI") : texto;
        // Other columns return the original variant, not its text, so the stored type is kept.
        default: return valor;
        }
    }

private:
    QStringList titulos_ = {QStringLiteral("Nº de documento del Contribuyente"),
                            QStringLiteral("Período"),
                            QStringLiteral("Tipo de Registro"),
                            QStringLiteral("Tipo de Operación"),
                            QStringLiteral("Tipo de pago"),
                            QStringLiteral("Comprobante de pago"),
                            QStringLiteral("Fecha de emisión"),
                            QStringLiteral("Serie"),
                            QStringLiteral("Nº de comprobantes de pago"),
                            QStringLiteral("Tipo de Persona"),
                            QStringLiteral("Tipo de Persona"),
                            QStringLiteral("Tipo de Documento del Proveedor"),
                            QStringLiteral("Tipo de Documento del Proveedor"),
                            QStringLiteral("Correlativo"),
                            QStringLiteral("Nº de Documento"),
                            QStringLiteral("Estado"),
                            QStringLiteral("CDP tiene derecho a crédito fiscal")};
};

FrmRegistroAnula::FrmRegistroAnula(ContextoCyV& contexto, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), contexto_(contexto), owner_(owner)
{
    ui::setEscapeStays(*this);
    setObjectName(QStringLiteral("FrmRegistroAnula"));
    setWindowTitle(QStringLiteral("Registro de Compras"));
    setFixedSize(Ancho, Alto);

    DtaRegistro_ = new controls::DataControl(this);
    DtaRegistro_->setObjectName(QStringLiteral("DtaRegistro"));
    DtaRegistro_->setConnection(&contexto_.Conexion);

    FrameRegistro_ = new QGroupBox(QStringLiteral("Registro de compras"), this);
    FrameRegistro_->setObjectName(QStringLiteral("FrameRegistro"));
    GrdRegistroC_ = new ui::Grid(FrameRegistro_);
    GrdRegistroC_->setObjectName(QStringLiteral("GrdRegistroC"));
    ui::nameByFrame(*GrdRegistroC_);
    // More columns than the window is wide: the list is read by scrolling.
    GrdRegistroC_->setProperty("columnasDesplazables", true);
    GrdRegistroC_->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdRegistroC_->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdRegistroC_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista_ = new VistaRegistroAnula(this);
    vista_->setSourceModel(DtaRegistro_->model());
    GrdRegistroC_->setModel(vista_);
    // The grid's current row is the data control's current row.
    connect(GrdRegistroC_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& actual) {
                if (actual.isValid())
                    DtaRegistro_->recordset().setPosition(actual.row());
            });
    auto* marco = new QVBoxLayout(FrameRegistro_);
    marco->addWidget(GrdRegistroC_);

    lblNumRec_ = new QLabel(this);
    lblNumRec_->setObjectName(QStringLiteral("lblNumRec"));
    lblNumRec_->setFrameShape(QFrame::Box);
    lblNumRec_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblNumRec_->setMinimumWidth(3000 / ModFuncionesGenerales::TwipsPorPixel);
    auto* cuenta = new QHBoxLayout;
    cuenta->addStretch();
    cuenta->addWidget(lblNumRec_);

    auto* comandos = new QHBoxLayout;
    comandos->addStretch();
    // Each button is created, sized, wired through Protegido and added after the stretch. The
    // three buttons therefore sit at the right, in the order of the calls.
    const auto comando = [this, comandos](const char* nombre, const QString& texto, void (FrmRegistroAnula::*manejador)()) {
        auto* boton = new QPushButton(texto, this);
        boton->setObjectName(QLatin1String(nombre));
        boton->setAutoDefault(false);
        boton->setMinimumWidth(1700 / ModFuncionesGenerales::TwipsPorPixel);
        connect(boton, &QPushButton::clicked, this,
                [this, manejador] { ModCyV::Protegido(contexto_, [this, manejador] { (this->*manejador)(); }); });
        comandos->addWidget(boton);
    };
    comando("CmdAnulacion", QStringLiteral("&Anular Comprobante"), &FrmRegistroAnula::CmdAnulacion_Click);
    comando("CmdElimina", QStringLiteral("&Eliminar"), &FrmRegistroAnula::CmdElimina_Click);
    comando("CmdSalir", QStringLiteral("&Salir"), &FrmRegistroAnula::CmdSalir_Click);

    auto* ventana = new QVBoxLayout(this);
    ventana->addWidget(FrameRegistro_, 1);
    ventana->addLayout(cuenta);
    ventana->addLayout(comandos);
}

// ---- Load and list ----

void FrmRegistroAnula::Form_Load()
{
    // The order matters. The captions and the load come first; after that the caption change and
    // the hidden column apply to a loaded grid, and the widths are fitted last so the hidden
    // column is left out.
    Set_etiquetas();
    CargaGrillaRegistro();
    Cuenta_Registros();
    // This caption is set whatever the class is, not only for sales.
    vista_->Titulo(ColDesDocumento, QStringLiteral("Tipo de documento del cliente"));
    GrdRegistroC_->setColumnHidden(ColFueraPlazo, true);
    GrdRegistroC_->resizeColumnsToContents();
    if (owner_)
        ModFuncionesGenerales::Centra_Formulario(*owner_, *this);
}

void FrmRegistroAnula::Set_etiquetas()
{
    // Only sales ("4") change the titles; any other class keeps the constructor's purchase titles.
    if (contexto_.sOpcion != QLatin1String("4"))
        return;
    setWindowTitle(QStringLiteral("Anulación de comprobantes de Ventas no emitidos"));
    ui::setFrameTitle(*FrameRegistro_, QStringLiteral("Comprobantes de ventas no emitidos y anulados"));
}

void FrmRegistroAnula::CargaGrillaRegistro()
{
    // The three values bind in placeholder order: doc_id_d, Periodo and ind_accion.
    ModFuncionesGenerales::Conecta_Adodc(
        contexto_, SentenciaSQL{ConsultaRangos, {contexto_.sRuc, contexto_.sPeriodo, contexto_.sOpcion}}, *DtaRegistro_);
    if (Registros() > 0)
        GrdRegistroC_->setCurrentIndex(vista_->index(0, ColTipoPago));
    GrdRegistroC_->resizeColumnsToContents();
    Cuenta_Registros();
}

void FrmRegistroAnula::Cuenta_Registros()
{
    const int registros = Registros();
    // Zero is written as "0 " with a trailing space; three rows give "Cantidad de comprobantes :
    // 3".
    lblNumRec_->setText(registros == 0 ? QStringLiteral("Cantidad de comprobantes : 0 ")
                                       : QStringLiteral("Cantidad de comprobantes : ") + QString::number(registros));
}

int FrmRegistroAnula::Registros() const
{
    return DtaRegistro_->recordset().recordCount();
}

// ---- Commands ----

void FrmRegistroAnula::CmdAnulacion_Click()
{
    // frmAnula reads this state and mode from contexto_ as for a new range.
    contexto_.sEstadoCdp = QStringLiteral("1");
    contexto_.sModo = QStringLiteral("NUEVO");
    {
        frmAnula anulacion(contexto_, this);
        anulacion.Form_Load();
        ui::showModal(anulacion);
    }
    CargaGrillaRegistro();
}

void FrmRegistroAnula::CmdElimina_Click()
{
    contexto_.sModo = QStringLiteral("ELIMINA");
    if (Registros() > 0)
        Eliminar_CDP();
    else
        ModGen01::Mensaje_Info(QStringLiteral("No existen registros para eliminar"), TituloMensaje);
}

void FrmRegistroAnula::Eliminar_CDP()
{
    if (ui::MsgBox(QStringLiteral("¿Está seguro de Eliminar?. Esta información no podrá ser recuperada"),
                   ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Eliminar Registro"))
        != ui::Answer::Yes)
        return;
    // The key comes from the current row's type of register, payment type, series and number.
    // Declarant, period and class come from contexto_, the same values the list was filtered by.
    const db::Recordset& fila = DtaRegistro_->recordset();
    try {
        const QVariantList valores = {contexto_.sRuc,        contexto_.sPeriodo,      contexto_.sOpcion,
                                      fila.value(ColTipoRegistro), fila.value(ColTipoPago), fila.value(ColSerie),
                                      fila.value(ColNumero)};
        // The delete runs inside En_Transaccion. A DbError is shown with its number and
        // description.
        ModCyV::En_Transaccion(contexto_,
                               [&] { return ModFuncionesGenerales::Ejecuta_SQL(contexto_, BorraRango, valores); });
    } catch (const db::DbError& error) {
        ModGen01::Mensaje_Info(QStringLiteral("Error : ") + QString::number(error.number())
                                   + QStringLiteral(" Descripción : ") + error.description() + QLatin1Char(' '),
                               QStringLiteral("Error"));
    }
    // The list reloads after both success and failure, and after a failure it shows the rows as
    // they are stored.
    CargaGrillaRegistro();
}

void FrmRegistroAnula::CmdSalir_Click()
{
    // Closes the dialog.
    reject();
}

