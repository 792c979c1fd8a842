/*
 * Database helpers for the exporters' declaration: reading a day's sale exchange rate, listing and
 * dating the vouchers' DUA rows, counting rows, checking an import file's field count, and
 * validating amounts against a DUA or against what was paid on an invoice. Text amounts from the
 * database go through monto, so empty or unreadable values count as zero in every sum.
 * TipoDeCambio prepares its query once and caches each day's answer, so one instance serves
 * repeated lookups for the same declarant. The tourist-package removal runs its statements in one
 * transaction and reports a failure through the shared database error display.
 */
#include "ModuloExp.h"

#include "Catalogos.h"
#include "ModGen01.h"
#include "ModImportacion.h"
#include "Utilidades.h"
#include "db/PreparedStatement.h"
#include "db/Transaction.h"
#include "text/Ansi.h"
#include "ui/MsgBox.h"
#include "values/Values.h"

#include <QListWidget>

#include <stdexcept>

namespace ModuloExp {

namespace {

// Payment-type codes for credit and debit notes. The literal '07' in Valida_Monto_Pagado's query
// is the same credit-note code.
const QString NotaCredito = QStringLiteral("07");
const QString NotaDebito = QStringLiteral("08");
// Document type passed as tip_doc_d alongside the declarant's number in the exchange-rate and
// reference queries.
constexpr int TipoRuc = 6;

QString texto(const QVariant& valor)
{
    return db::Recordset::textOf(valor);
}

// A text amount; empty or unreadable counts 0.
Currency monto(const QVariant& valor)
{
    return Currency::parse(texto(valor).trimmed()).value_or(Currency());
}

} // namespace

// Public entry to the same parsing that the sums here use.
Currency Monto(const QVariant& valor)
{
    return monto(valor);
}

void Carga_Lista_DUAS(ContextoExp& context, const ComprobanteExp& comprobante, QListWidget& lista)
{
    lista.clear();
    // Note vouchers get a heading line before their DUA rows.
    if (comprobante.tipoPago == NotaCredito || comprobante.tipoPago == NotaDebito)
        lista.addItem(QStringLiteral("DUA - Notas de débito y crédito vinculadas a exportaciones de periodos anteriores"));
    const db::Recordset filas = context.Conexion.query(QStringLiteral("SELECT num_dua FROM TMP_F0463DUA"));
    for (int r = 0; r < filas.recordCount(); ++r) {
        const QString dua = texto(filas.valueAt(r, 0)).trimmed();
        // The first three characters of the number are the key into catalogue 508 for the customs
        // name.
        const QString aduana = ModFuncionesGenerales::Get_Funcion_Param(context, QStringLiteral("508"), dua.left(3), 50, 1);
        // The DUA number is cut 3-4-6. For example, "1234567890123" lists as "123  : " plus the
        // name padded to 40, then "  -  4567  -  890123".
        lista.addItem(dua.left(3) + QStringLiteral("  : ")
                      + Utilidades::Rellena_Derecha(aduana.trimmed(), 40, QStringLiteral(" ")) + QStringLiteral("  -  ")
                      + dua.mid(3, 4) + QStringLiteral("  -  ") + dua.mid(7, 6));
    }
}

QString Get_Tipo_de_cambio(ContextoExp& context, const QString& fecha)
{
    // Expects dd/MM/yyyy; any other text returns empty. A fresh TipoDeCambio per call means its
    // cache lasts only this lookup.
    const QDate dia = QDate::fromString(fecha, QStringLiteral("dd/MM/yyyy"));
    if (!dia.isValid())
        return {};
    // venta caches each day looked up.
    return TipoDeCambio(context).venta(dia);
}

// Dates are stored as ISO text, so the day's rows lie between the day and
// the next one: the range lets the key find them, date() keeps the match.
TipoDeCambio::TipoDeCambio(ContextoExp& context)
    : ruc_(context.sRuc)
    , consulta_(std::make_unique<db::PreparedStatement>(
          context.Conexion, QStringLiteral("SELECT mto_venta FROM TIPOCAMBIO WHERE tip_doc_d = ? AND doc_id_d = ? "
                                           "AND fec_cambio >= ? AND fec_cambio < ? AND date(fec_cambio) = ? "
                                           "ORDER BY fec_cambio")))
{
}

TipoDeCambio::~TipoDeCambio() = default;

QString TipoDeCambio::venta(const QDate& dia)
{
    // The cache also holds empty answers, so a day with no rate is queried only once per instance.
    const auto leido = leidos_.constFind(dia);
    if (leido != leidos_.constEnd())
        return *leido;
    const QString iso = dia.toString(Qt::ISODate);
    // Parameters follow the placeholders: type, RUC, day D, day D+1, then D again for the date()
    // check. ORDER BY means the earliest row of the day is read.
    const QString monto =
        texto(consulta_->scalar({TipoRuc, ruc_, iso, dia.addDays(1).toString(Qt::ISODate), iso})).trimmed();
    // An empty amount or one whose value is 0 (e.g. "0.000") yields an empty rate, so callers see
    // no rate rather than zero.
    const QString tasa = monto.isEmpty() || vb::Val(monto) == 0 ? QString() : monto;
    leidos_.insert(dia, tasa);
    return tasa;
}

QString Get_Fecha_DUA(ContextoExp& context, const QString& numeroDua)
{
    // strftime turns the stored date into dd/mm/yyyy, matching the form that Get_Tipo_de_cambio
    // expects.
    return texto(context.Conexion.scalar(
        QStringLiteral("SELECT strftime('%d/%m/%Y', fec_dua) FROM TMP_F0463DUA WHERE num_dua = ?"), {numeroDua}));
}

void Muestra_Error_Consulta(const db::DbError& error)
{
    Muestra_Error_Consulta(error.number(), error.description());
}

void Muestra_Error_Consulta(int numero, const QString& descripcion)
{
    // The message reads "Error : <number> Descripción : <text> " under the title Error.
    ui::MsgBox(QStringLiteral("Error : ") + QString::number(numero) + QStringLiteral(" Descripción : ") + descripcion
                   + QStringLiteral(" "),
               ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Error"));
}

int Cuenta_Registros(ContextoExp& context, const QString& tabla, const QString& tipo, const ComprobanteExp& comprobante)
{
    try {
        // A missing table is raised as error 3078, so it takes the same reporting path as a failed
        // query.
        if (!context.Conexion.hasTable(tabla))
            throw db::DbError(3078, QStringLiteral("No se encuentra la tabla '%1'.").arg(tabla));
        // The table name is quoted as an identifier, since it comes from the caller.
        QString sql = QStringLiteral("SELECT count(*) FROM ") + db::Connection::quoteIdentifier(tabla);
        QVariantList parametros;
        // Only HOSPEDAJE limits the count to the given voucher; any other type counts the whole
        // table.
        if (tipo == QLatin1String("HOSPEDAJE")) {
            sql += QStringLiteral(" WHERE PeriodoCDP = ? AND Num_Correl = ?");
            parametros << comprobante.periodoCDP << comprobante.correlativo;
        }
        const qint64 filas = context.Conexion.scalar(sql, parametros).toLongLong();
        // A failure is shown to the user and counts as 0, as does a non-positive count.
        return filas > 0 ? int(filas) : 0;
    } catch (const db::DbError& error) {
        Muestra_Error_Consulta(error);
        return 0;
    }
}

bool Valida_Formato_Archivo(const QString& ruta, int campos)
{
    bool leido = false;
    const QStringList lineas = ansi::readLines(ruta, &leido);
    // An unreadable file raises an exception rather than returning false, so callers must catch
    // it.
    if (!leido)
        throw std::runtime_error("No se ha encontrado el archivo");
    return ModImportacion::Lineas_Bien_Formadas(lineas, campos);
}

QString Get_Tipo_Pago(ContextoExp& context, const QString& periodo, qint64 correlativo)
{
    // Looks the voucher up under the declarant in the context.
    return texto(context.Conexion.scalar(
        QStringLiteral("SELECT tip_pago FROM COMP_VTA WHERE Doc_id_d = ? AND Periodo = ? AND Num_Correl = ?"),
        {context.sRuc, periodo, correlativo}));
}

QString Get_Monto_DUA(ContextoExp& context, const QString& numeroDua)
{
    return texto(context.Conexion.scalar(QStringLiteral("SELECT Mto_FOB FROM TMP_F0463DUA WHERE num_dua = ?"), {numeroDua}))
        .trimmed();
}

void Get_Tipo_de_cambio_menor(ContextoExp& context, const QString& sPeriodo, qint64 lCorrel, const QString& sTipoCDP)
{
    // Cleared first, so any voucher other than a credit note leaves the field empty.
    context.sFechaCambioNota.clear();
    if (sTipoCDP != NotaCredito)
        return;
    // The earliest issue date among the note's references, as dd/mm/yyyy.
    context.sFechaCambioNota = texto(context.Conexion.scalar(
        QStringLiteral("SELECT strftime('%d/%m/%Y', MIN(fec_emision)) FROM CDP_REFERENC"
                       " WHERE Tip_doc_d = ? AND Doc_id_d = ? AND Periodo = ? AND Num_Correl = ?"),
        {TipoRuc, context.sRuc, sPeriodo, lCorrel}));
}

bool Valida_Monto_DUA(ContextoExp& context, const ComprobanteExp& comprobante, const QString& importe,
                      const QString& fobDua, const QString& numeroDua, Currency& total)
{
    // total is reset on entry and returns the signed sum that was compared, so callers can show
    // it.
    total = Currency();
    const db::Recordset filas = context.Conexion.query(
        QStringLiteral("SELECT PeriodoCDP, Num_correl, Mto_Fob_Fact FROM TMP_F0463EXPORTA WHERE Num_Dua = ?"), {numeroDua});
    // Sums the FOB of the other vouchers on this DUA, subtracting credit notes, then adds the own
    // amount with its sign. For example, with a DUA FOB of 1000, another invoice of 600, a credit
    // note of 100 and an own invoice of 450, the sum is 950, which passes.
    for (int r = 0; r < filas.recordCount(); ++r) {
        const QString periodo = texto(filas.valueAt(r, 0));
        const qint64 correlativo = filas.valueAt(r, 1).toLongLong();
        // The voucher's own amount is the one passed in, not the stored one.
        if (correlativo == comprobante.correlativo && periodo == comprobante.periodoCDP)
            continue;
        // Rows with a blank amount are skipped before the payment-type lookup, which costs one
        // query per remaining row.
        if (texto(filas.valueAt(r, 2)).trimmed().isEmpty())
            continue;
        const Currency fob = monto(filas.valueAt(r, 2));
        if (Get_Tipo_Pago(context, periodo, correlativo) == NotaCredito)
            total -= fob;
        else
            total += fob;
    }
    const Currency propio = monto(importe);
    if (comprobante.tipoPago == NotaCredito)
        total -= propio;
    else
        total += propio;
    return total <= monto(fobDua);
}

bool Valida_Monto_Pagado(ContextoExp& context, const QString& ruc, const QString& periodo, const QString& correlativo,
                         Currency pagado, const QString& serie, const QString& numero)
{
    // The correlative comes as text and is turned into an integer for the join keys.
    const QVariantList factura{qint64(vb::Val(correlativo)), ruc, periodo};
    const QString lineas = QStringLiteral(
        " FROM COMP_VTA, VAL_OPE_IMP WHERE COMP_VTA.num_correl = VAL_OPE_IMP.num_correl"
        " AND COMP_VTA.Periodo = VAL_OPE_IMP.Periodo AND COMP_VTA.Doc_id_d = VAL_OPE_IMP.Doc_id_d"
        " AND VAL_OPE_IMP.num_correl = ? AND VAL_OPE_IMP.Doc_id_d = ? AND VAL_OPE_IMP.Periodo = ?");

    Currency base;
    // The invoice's base is the sum of its sale lines.
    const db::Recordset montos = context.Conexion.query(QStringLiteral("SELECT VAL_OPE_IMP.mto_venta") + lineas, factura);
    for (int r = 0; r < montos.recordCount(); ++r)
        base += monto(montos.valueAt(r, 0));

    const db::Recordset monedas = context.Conexion.query(QStringLiteral("SELECT VAL_OPE_IMP.tip_moneda") + lineas, factura);
    // The currency is taken from the first line; no lines or code "1" selects the soles column.
    const bool enSoles = monedas.recordCount() == 0 || texto(monedas.valueAt(0, 0)) == QLatin1String("1");

    // A reference counts once for each amount line of its note.
    const QString columna = enSoles ? QStringLiteral("CDP_REFERENC.mto_base_soles") : QStringLiteral("CDP_REFERENC.mto_base_dolares");
    const db::Recordset notas = context.Conexion.query(
        QStringLiteral("SELECT ") + columna
            + QStringLiteral(
                " FROM COMP_VTA, CDP_REFERENC, VAL_OPE_IMP"
                " WHERE COMP_VTA.num_correl = CDP_REFERENC.num_correl AND COMP_VTA.Doc_id_d = CDP_REFERENC.Doc_id_d"
                " AND COMP_VTA.Periodo = CDP_REFERENC.Periodo AND COMP_VTA.tip_pago = '07'"
                " AND COMP_VTA.num_correl = VAL_OPE_IMP.num_correl AND COMP_VTA.Doc_id_d = VAL_OPE_IMP.Doc_id_d"
                " AND COMP_VTA.Periodo = VAL_OPE_IMP.Periodo"
                " AND substr(CDP_REFERENC.num_serie_cdp, -4) = ? AND CDP_REFERENC.num_doc_origen = ?"
                " AND CDP_REFERENC.Doc_id_d = ? AND CDP_REFERENC.Periodo = ?"),
        {serie, numero, ruc, periodo});
    Currency notasCredito;
    for (int r = 0; r < notas.recordCount(); ++r)
        notasCredito += monto(notas.valueAt(r, 0));

    // Passes when the base less its credit notes does not exceed what was paid; for example, 500 -
    // 80 against 420 paid passes.
    return base - notasCredito <= pagado;
}

void Quita_Paquete_Turistico(ContextoExp& context, const ComprobanteExp& comprobante)
{
    // The voucher's own keys clear its export type and remove its tourist and package rows.
    const QVariantList propio{comprobante.correlativo, comprobante.periodoCDP};
    const QVariantList referencia{comprobante.serie, comprobante.numero};
    db::Connection& cn = context.Conexion;
    cn.execute(QStringLiteral("UPDATE TMP_F0463EXPORTA SET Tip_Exportacion = '' WHERE Num_correl = ? AND PeriodoCDP = ?"),
               propio);
    cn.execute(QStringLiteral("DELETE FROM TMP_F0463TURISTA WHERE num_correl = ? AND per_cdp = ?"), propio);
    cn.execute(QStringLiteral("DELETE FROM TMP_F0463PAQTURIST WHERE num_correl = ? AND per_cdp = ?"), propio);
    // The payments that name this voucher as their invoice lose their type
    // and package row; their tourists stay.
    cn.execute(QStringLiteral("UPDATE TMP_F0463EXPORTA SET Tip_Exportacion = '' WHERE EXISTS ("
                              "SELECT 1 FROM TMP_F0463PAQTURIST p WHERE p.num_serie_ref = ? AND p.num_doc_ref = ?"
                              " AND p.num_correl = TMP_F0463EXPORTA.Num_correl AND p.per_cdp = TMP_F0463EXPORTA.PeriodoCDP)"),
               referencia);
    cn.execute(QStringLiteral("DELETE FROM TMP_F0463PAQTURIST WHERE num_serie_ref = ? AND num_doc_ref = ?"), referencia);
    // Resets the approval flag for the context's period, since the summary no longer reflects the
    // data.
    cn.execute(QStringLiteral("UPDATE TMP_RESUMEN1 SET Ind_VistoBueno = '0' WHERE Periodo = ?"), {context.sPeriodo});
}

bool Elimina_Paquete_Turistico(ContextoExp& context, const ComprobanteExp& comprobante)
{
    try {
        // The flag is true while the transaction is open, so the error display knows a transaction
        // was under way.
        db::Transaction transaccion(context.Conexion);
        context.EnTransaccion = true;
        Quita_Paquete_Turistico(context, comprobante);
        transaccion.commit();
        context.EnTransaccion = false;
        return true;
    } catch (const db::DbError& error) {
        // On failure the error is shown with the flag still set, then the flag is cleared and
        // false returned.
        ModGen01::Muestra_Error_BD(context.EnTransaccion, error);
        context.EnTransaccion = false;
        return false;
    }
}

} // namespace ModuloExp
