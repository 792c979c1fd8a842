/*
 * Shows the current declarant's vouchers of a period range summed per period and party, as a
 * sortable grid and a printable report. The constructor builds the range selector, the three order
 * options and the grid. Form_Load then uses sOpcion to choose customers or suppliers, which sets
 * the title, report code and help context. CmdVer_Click validates the range and calls
 * CargaGrillaRegistro, which rebuilds TMP_PROV inside one transaction; Muestra_Grilla then binds
 * TMP_PROV, in the chosen order, to the grid's data control. Any change of range or order goes
 * through Cambio, so printing is offered only after a fresh load that returned rows.
 */
#include "FrmRepProv.h"

#include "Catalogos.h"
#include "GrillaConsulta.h"
#include "ModCyV.h"
#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "ModObjetos.h"
#include "Module1.h"
#include "RangoPeriodos.h"
#include "Spool.h"
#include "Ventanas.h"
#include "controls/DataControl.h"
#include "db/DbError.h"
#include "values/Values.h"
#include "ui/ControlNames.h"
#include "ui/GridDelegate.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int TwipsPorPixel = ModFuncionesGenerales::TwipsPorPixel;
// Index of mto_operacion, the sixth column selected by Muestra_Grilla, which gets the amount
// delegate.
constexpr int ColumnaMonto = 5;

// One caption per column of Muestra_Grilla's SELECT, in the same order.
const QStringList Captions{QStringLiteral("Periodo"),
                           QStringLiteral("Tipo de documento del proveedor"),
                           QStringLiteral("Tipo de Documento"),
                           QString::fromUtf8("Número de Documento"),
                           QString::fromUtf8("Nombre / Razón Social"),
                           QString::fromUtf8("Monto de la operación con tercero")};

// Each order is led by the period; the amount sorts by its value.
const QString Ordenes[3] = {QStringLiteral(" Periodo, Des_documento, num_docsel"), QStringLiteral(" Periodo, Des_nomsel "),
                           QStringLiteral(" Periodo, CAST(mto_operacion AS REAL)")};
// Indexed like Ordenes and the OptOrden buttons, so one index picks both the SQL order and the
// text stored for the report.
const QString TextosOrden[3] = {QString::fromUtf8("Tipo y Nº de documento"), QString::fromUtf8("Nombre / razón social"),
                                QString::fromUtf8("Monto de la operación")};

// The caller checks the sixth voucher column, tip_pago, against these three codes; a match makes
// that voucher's total count negatively.
bool esNota(const QString& tipo)
{
    return tipo == QLatin1String("07") || tipo == QLatin1String("97") || tipo == QLatin1String("87");
}

// An exact Currency::parse result is used when there is one; otherwise the text is read through
// vb::Val and converted, so text that parse rejects still gives an amount instead of an error.
Currency importe(const QString& texto)
{
    if (const auto exacto = Currency::parse(texto))
        return *exacto;
    return Currency::fromDouble(vb::Val(texto));
}

class DelegadoMonto : public ui::GridDelegate {
public:
    using ui::GridDelegate::GridDelegate;
    // The model keeps the stored text of the amount, and only its display goes through
    // Formato_Monto.
    QString displayText(const QVariant& valor, const QLocale&) const override
    {
        return FrmRepProv::Formato_Monto(valor.toString());
    }
};

} // namespace

QString FrmRepProv::Formato_Monto(const QString& monto)
{
    // The text is trimmed before it is read, so padded stored values still parse; zero takes the
    // branch without parentheses.
    const Currency valor = importe(monto.trimmed());
    return valor < Currency() ? vb::Format(-valor, QStringLiteral("(#,###,###,##0.#0)"))
                              : vb::Format(valor, QStringLiteral("#,###,###,##0.#0"));
}

// CustomizeWindowHint with only WindowTitleHint gives a title bar with no system buttons, so
// CmdSalir is the way to close the dialog.
FrmRepProv::FrmRepProv(ContextoCyV& contexto, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), contexto_(contexto), owner_(owner)
{
    setObjectName(QStringLiteral("FrmRepProv"));

    rango_ = new RangoPeriodos(this);
    // A change of the range invalidates the grid shown.
    connect(rango_, &RangoPeriodos::cambiado, this, [this] { Cambio(); });

    auto* Frame2 = new QGroupBox(QStringLiteral("Ordenado por Periodo y "), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    // Clicks on the order options run inside ModCyV::Protegido, the same wrapper the buttons use.
    Crea_Opciones(*Frame2, Qt::Vertical, OptOrden_, "OptOrden", {TextosOrden[0], TextosOrden[1], TextosOrden[2]},
                  [this](int i) { ModCyV::Protegido(contexto_, [this, i] { OptOrden_Click(i); }); });

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(rango_, 1);
    arriba->addWidget(Frame2, 1);

    const GrillaConsulta g = Crea_GrillaConsulta(*this, arriba, "GrdRegistro", QStringLiteral("Vista &Previa"), 200);
    DtaRegistro_ = g.DtaRegistro;
    GrdRegistro_ = g.grilla;
    GrdRegistro_->horizontalHeader()->setStretchLastSection(true);
    GrdRegistro_->setItemDelegateForColumn(ColumnaMonto, new DelegadoMonto(GrdRegistro_));
    lblNumRec_ = g.lblNumRec;
    CmdVer_ = g.CmdVer;
    CmdImprimir_ = g.CmdImprimir;
    // Each button handler runs inside ModCyV::Protegido with this window's context.
    const auto conecta = [this](QPushButton* b, void (FrmRepProv::*m)()) {
        connect(b, &QPushButton::clicked, this, [this, m] { ModCyV::Protegido(contexto_, [this, m] { (this->*m)(); }); });
    };
    conecta(CmdVer_, &FrmRepProv::CmdVer_Click);
    conecta(CmdImprimir_, &FrmRepProv::CmdImprimir_Click);
    conecta(g.CmdSalir, &FrmRepProv::CmdSalir_Click);
    // The size is given in twips and divided by TwipsPorPixel; at 15 twips per pixel this gives
    // 617 x 419 pixels.
    setFixedSize(9255 / TwipsPorPixel, 6285 / TwipsPorPixel);
}

void FrmRepProv::Form_Load()
{
    const bool clientes = contexto_.sOpcion == QLatin1String("4");
    EstadoReporteCyV& reporte = contexto_.Reporte;
    // The writer's break chooses this report's header by its kind, not by this.
    reporte.Cabecera_Reporte.clear();
    ordenSql_ = Ordenes[0];
    reporte.sTextoOrden = TextosOrden[0];
    setWindowTitle(clientes ? QStringLiteral("Consultas y Reportes - Tipo de operaciones - Clientes")
                            : QStringLiteral("Consultas y Reportes - Tipo de operaciones - Proveedores"));
    ui::setFrameTitle(*findChild<QGroupBox*>(QStringLiteral("Frame_Registro")),
                      clientes ? QStringLiteral("Clientes") : QStringLiteral("Proveedores"));
    // The two report codes differ only by the party class.
    reporte.sCodigoReporte = clientes ? QStringLiteral("QMR007") : QStringLiteral("QMR008");
    helpContextId_ = clientes ? 1020 : 1021;
    rango_->Inicia(contexto_.sPeriodo);
    // The dialog is centred only when it has an owner.
    if (owner_)
        ModFuncionesGenerales::Centra_Formulario(*owner_, *this);
}

// After any change, Ver is offered again and Imprimir stays off until a new load produces rows.
void FrmRepProv::Cambio()
{
    CmdVer_->setEnabled(true);
    CmdImprimir_->setEnabled(false);
}

void FrmRepProv::OptOrden_Click(int indice)
{
    // The grid is not reloaded here; the new order applies at the next CmdVer_Click.
    ordenSql_ = Ordenes[indice];
    contexto_.Reporte.sTextoOrden = TextosOrden[indice];
    Cambio();
}

void FrmRepProv::CmdVer_Click()
{
    if (!rango_->Valida())
        return;
    EstadoReporteCyV& reporte = contexto_.Reporte;
    // The range is stored in the shared report state before loading, so it matches the rows that
    // are later printed.
    reporte.sPeriodoIni = rango_->PeriodoInicial();
    reporte.sPeriodoFin = rango_->PeriodoFinal();
    const bool cargo = CargaGrillaRegistro(reporte.sPeriodoIni, reporte.sPeriodoFin);
    // This also runs after a failure; the recordset was then emptied, so the label shows 0.
    Cuenta_Registros();
    // After a success Ver stays off until Cambio; after a failure it stays on so the user can
    // retry.
    CmdVer_->setEnabled(!cargo);
    CmdImprimir_->setEnabled(cargo && Registros() > 0);
}

QString FrmRepProv::Get_nombre(const QString& tipoPersona, const QString& tipoDocumento, const QString& numero)
{
    // A non-blank business name is preferred; otherwise the person's name is trimmed and cut to 50
    // characters.
    const QString razon = Mod_Reporte::Get_Razon_Social(contexto_, tipoPersona, tipoDocumento, numero);
    if (!razon.trimmed().isEmpty())
        return razon;
    return Mod_Reporte::Get_Nombre_Persona(contexto_, tipoPersona, tipoDocumento, numero).trimmed().left(50);
}

bool FrmRepProv::CargaGrillaRegistro(const QString& periodoIni, const QString& periodoFin)
{
    try {
        ModCyV::En_Transaccion(contexto_, [&] {
            db::Connection& base = contexto_.Conexion;
            // The table is emptied first, so each load starts from no rows.
            base.execute(QStringLiteral("DELETE FROM TMP_PROV"));
            // Both party classes come from COMP_VTA; ind_accion = sOpcion separates them, and only
            // vouchers with ind_estado '1' are kept. The period bounds are inclusive, and the date
            // is passed as dd/mm/yyyy text to Get_Total_Comprobante.
            const db::Recordset vouchers = base.query(
                QStringLiteral("SELECT num_correl, Periodo, tip_persona, tip_docsel, num_docsel, tip_pago, "
                               "strftime('%d/%m/%Y', fec_emision) AS fecha FROM COMP_VTA "
                               "WHERE Tip_doc_d = ? AND Doc_id_d = ? AND Periodo >= ? AND Periodo <= ? "
                               "AND ind_accion = ? AND ind_estado = '1' ORDER BY Periodo"),
                {ModCyV::TipoRuc, contexto_.sRuc, periodoIni, periodoFin, contexto_.sOpcion});
            for (int fila = 0; fila < vouchers.recordCount(); ++fila) {
                const auto texto = [&](int columna) { return db::Recordset::textOf(vouchers.valueAt(fila, columna)); };
                const qint32 correlativo = vouchers.valueAt(fila, 0).toInt();
                const QString periodo = texto(1);
                const QString tipoDoc = texto(3);
                const QString numero = texto(4);
                Currency total = importe(Module1::Get_Total_Comprobante(contexto_, periodo, correlativo, texto(6), false));
                if (esNota(texto(5)))
                    total = -total;
                // Rows are keyed by period, document type and number. For example, vouchers of 100
                // and of 30 with tip_pago "07" for one party in one period leave a single row of
                // 70.00.
                const db::Recordset existente = base.query(
                    QStringLiteral("SELECT mto_operacion FROM TMP_PROV WHERE Periodo = ? AND tip_docsel = ? AND num_docsel = ?"),
                    {periodo, tipoDoc, numero});
                if (existente.isEmpty()) {
                    // A blank document type is stored as "OTROS"; any other type is described from
                    // parameter table "044".
                    const QString documento =
                        tipoDoc.isEmpty() ? QStringLiteral("OTROS")
                                          : ModFuncionesGenerales::Get_Funcion_Param(contexto_, QStringLiteral("044"),
                                                                                     tipoDoc, 30, 1);
                    // The name is looked up only for the party's first voucher in a period, and
                    // the amount is stored as text with two decimals.
                    base.execute(QStringLiteral("INSERT INTO TMP_PROV (Periodo, tip_docsel, num_docsel, Des_documento, "
                                                "Des_nomsel, mto_operacion) VALUES (?, ?, ?, ?, ?, ?)"),
                                 {periodo, tipoDoc, numero, documento, Get_nombre(texto(2), tipoDoc, numero),
                                  total.toFixed(2)});
                } else {
                    // The stored text is read back through importe before the voucher's total is
                    // added.
                    const Currency suma = importe(existente.valueAt(0, 0).toString()) + total;
                    base.execute(QStringLiteral("UPDATE TMP_PROV SET mto_operacion = ? "
                                                "WHERE Periodo = ? AND tip_docsel = ? AND num_docsel = ?"),
                                 {suma.toFixed(2), periodo, tipoDoc, numero});
                }
            }
            return true;
        });
    } catch (const db::DbError& error) {
        ModGen01::Muestra_Error_BD(contexto_.EnTransaccion, error);
        DtaRegistro_->model()->setRecordset(db::Recordset());
        return false;
    }
    // The grid is rebound only when the transaction finished without a database error.
    Muestra_Grilla();
    return true;
}

void FrmRepProv::Muestra_Grilla()
{
    // ordenSql_ is appended straight after "ORDER BY", which is why every Ordenes entry begins
    // with a space.
    const SentenciaSQL filas{QStringLiteral("SELECT Periodo, tip_docsel, Des_documento, num_docsel, Des_nomsel, "
                                            "mto_operacion FROM TMP_PROV ORDER BY")
                                 + ordenSql_,
                             {}};
    ModFuncionesGenerales::Conecta_Adodc(contexto_, filas, *DtaRegistro_);
    DtaRegistro_->model()->setCaptions(Captions);
    // The columns are sized after the captions are set, so the captions' widths count.
    GrdRegistro_->resizeColumnsToContents();
}

int FrmRepProv::Registros() const { return DtaRegistro_->recordset().recordCount(); }

void FrmRepProv::Cuenta_Registros()
{
    const int n = Registros();
    // With no rows the text has a space on each side of 0; with 12 rows it reads "Cantidad de
    // registros :12".
    lblNumRec_->setText(n == 0 ? QStringLiteral("Cantidad de registros : 0 ")
                               : QStringLiteral("Cantidad de registros :") + QString::number(n));
}

QVector<Mod_Reporte::FilaOperacion> FrmRepProv::Filas() const
{
    QVector<Mod_Reporte::FilaOperacion> filas;
    const db::Recordset& registros = DtaRegistro_->recordset();
    for (int i = 0; i < registros.recordCount(); ++i) {
        const auto texto = [&](int columna) { return db::Recordset::textOf(registros.valueAt(i, columna)); };
        // The document-type code in column 1 is skipped; the report gets period, document
        // description, number, name and amount text.
        filas.append({texto(0), texto(2), texto(3), texto(4), texto(5)});
    }
    return filas;
}

void FrmRepProv::CmdImprimir_Click()
{
    if (Registros() < 1)
        return;
    EstadoReporteCyV& reporte = contexto_.Reporte;
    reporte.sRangoPeriodo = rango_->TextoRango();
    ModFuncionesGenerales::RegistroSpool registro =
        ModFuncionesGenerales::Get_ArchivoSpool(contexto_, reporte.sCodigoReporte, ModCyV::TipoRuc, contexto_.sRuc);
    // The file name is read before the spool record is moved into Imprime_Operaciones.
    const QString archivo = registro.archivo();
    const int hojas = Mod_Reporte::Imprime_Operaciones(contexto_, Filas(), std::move(registro));
    // Nothing is previewed when the writer reports no pages.
    if (hojas <= 0)
        return;
    ModObjetos::Presenta_Reporte(contexto_, contexto_.Rango, archivo, hojas, true, VariantePrevia::Registro);
}

void FrmRepProv::CmdSalir_Click() { close(); }
