// The summaries of the proof's two tables, read from the declaration's
// voucher lists and the vouchers the submission preparer staged for the run
// (COMP_VTA1, VAL_OPE_IMP1), in soles.

#include "Module1.h"

#include "values/Values.h"

#include <QDate>
#include <QDateTime>

namespace Module1 {

namespace {

// A 128-bit intermediate holds the product of two scaled 64-bit amounts before rounding, so the
// multiplication itself cannot overflow.
__extension__ using Int128 = __int128;

// The amount lines of the voucher in the current row that count: ?1 is the
// declarant's RUC; the list names the voucher's period.
QString filtroLineas(const QString& lista)
{
    // The filter is spliced into correlated subqueries. It ties each line to the outer row's
    // COMP_VTA1.num_correl and to the list's PeriodoCDP, and ?1 must be bound to the RUC.
    return QStringLiteral("VAL_OPE_IMP1.tip_doc_d = 6 AND VAL_OPE_IMP1.Doc_id_d = ?1 AND VAL_OPE_IMP1.Periodo = ")
           + lista + QStringLiteral(".PeriodoCDP AND VAL_OPE_IMP1.num_correl = COMP_VTA1.num_correl");
}

QString sumaLineas(const QString& columna, const QString& filtro, const QString& moneda, const QString& positiva)
{
    // The "*1" makes the columns compare and add as numbers. Only lines that match the currency
    // condition and have a positive `positiva` column are summed. With no such line, SQL SUM gives
    // NULL, which monto reads as no value.
    return QStringLiteral("(SELECT SUM(") + columna + QStringLiteral("*1) FROM VAL_OPE_IMP1 WHERE ") + filtro
           + QStringLiteral(" AND ") + moneda + QStringLiteral(" AND VAL_OPE_IMP1.") + positiva + QStringLiteral("*1 > 0)");
}

// Lines with currency code '1' or '9' count as soles and code '2' as dollars. Lines with any other
// code fall into neither sum.
const QString Soles = QStringLiteral("(VAL_OPE_IMP1.tip_moneda = '1' OR VAL_OPE_IMP1.tip_moneda = '9')");
const QString Dolares = QStringLiteral("VAL_OPE_IMP1.tip_moneda = '2'");

// A voucher is read when it has a line with a positive base.
QString condicionMontos(const QString& filtro)
{
    // A NULL sum fails ">= 0". A voucher therefore qualifies only when it has at least one soles
    // or dollar line with a positive mto_venta.
    return QStringLiteral(" AND (") + sumaLineas(QStringLiteral("mto_venta"), filtro, Soles, QStringLiteral("mto_venta"))
           + QStringLiteral(" >= 0 OR ") + sumaLineas(QStringLiteral("mto_venta"), filtro, Dolares, QStringLiteral("mto_venta"))
           + QStringLiteral(" >= 0)");
}

QString sentenciaCompras()
{
    const QString l = filtroLineas(QStringLiteral("F0463COMPRAS"));
    const QString igv = QStringLiteral("mto_igv");
    // In purchases, the base sums also filter on positive mto_igv, so a line without IGV adds
    // nothing to the base. Moneda averages the codes of those lines. For example, one '1' line and
    // one '2' line give 1.5, which esDolares treats as soles.
    return QStringLiteral("SELECT F0463COMPRAS.PeriodoCDP AS PeriodoCDP, COMP_VTA1.Tip_Registro, COMP_VTA1.Tip_pago, "
                          "COMP_VTA1.num_correl, COMP_VTA1.Fec_emision AS Fecha_CDP, COMP_VTA1.ind_detracc, "
                          "COMP_VTA1.num_const_det, COMP_VTA1.ind_retencion, "
                          "(SELECT AVG(tip_moneda) FROM VAL_OPE_IMP1 WHERE ")
           + l + QStringLiteral(" AND VAL_OPE_IMP1.mto_igv*1 > 0) AS Moneda, ")
           + sumaLineas(QStringLiteral("mto_venta"), l, Soles, igv) + QStringLiteral(" AS Base_Soles, ")
           + sumaLineas(igv, l, Soles, igv) + QStringLiteral(" AS IGV_Soles, ")
           + sumaLineas(QStringLiteral("mto_venta"), l, Dolares, igv) + QStringLiteral(" AS Base_Dolares, ")
           + sumaLineas(igv, l, Dolares, igv) + QStringLiteral(" AS IGV_Dolares ")
           + QStringLiteral("FROM F0463COMPRAS, COMP_VTA1 WHERE F0463COMPRAS.Doc_id_d = ?1 AND F0463COMPRAS.Periodo = ?2 "
                            "AND F0463COMPRAS.Formulario = '0463' AND F0463COMPRAS.Doc_id_d = COMP_VTA1.Doc_id_d "
                            "AND F0463COMPRAS.PeriodoCDP = COMP_VTA1.Periodo AND F0463COMPRAS.num_correl = COMP_VTA1.Num_correl")
           + condicionMontos(l) + QStringLiteral(" ORDER BY PeriodoCDP");
}

QString sentenciaExportaciones()
{
    const QString l = filtroLineas(QStringLiteral("F0463EXPORTA"));
    const QString base = QStringLiteral("mto_venta");
    // Export lines are filtered on positive mto_venta. The row also brings the FOB columns and
    // Tip_Cambio, which invoices use instead of the line amounts.
    return QStringLiteral("SELECT F0463EXPORTA.PeriodoCDP AS PeriodoCDP, COMP_VTA1.Tip_pago, COMP_VTA1.num_correl, "
                          "COMP_VTA1.Fec_emision AS Fecha_CDP, "
                          "(SELECT AVG(tip_moneda) FROM VAL_OPE_IMP1 WHERE ")
           + l + QStringLiteral(" AND VAL_OPE_IMP1.mto_venta*1 > 0) AS Moneda, ")
           + sumaLineas(base, l, Soles, base) + QStringLiteral(" AS Base_Soles, ")
           + sumaLineas(base, l, Dolares, base) + QStringLiteral(" AS Base_Dolares, ")
           + QStringLiteral("Tip_Exportacion, Mto_Fob_Fact, Mto_Fob_parte, Tip_Cambio, Mto_Fob_fact_def "
                            "FROM F0463EXPORTA, COMP_VTA1 WHERE F0463EXPORTA.Doc_id_d = ?1 AND F0463EXPORTA.Periodo = ?2 "
                            "AND F0463EXPORTA.Formulario = '0463' AND F0463EXPORTA.Doc_id_d = COMP_VTA1.Doc_id_d "
                            "AND F0463EXPORTA.PeriodoCDP = COMP_VTA1.Periodo AND F0463EXPORTA.num_correl = COMP_VTA1.Num_correl")
           + condicionMontos(l) + QStringLiteral(" ORDER BY PeriodoCDP");
}

// The base in soles of the lines of the declaration's type 13 vouchers of
// one voucher type, from the register's own tables: lines in "1" as they
// stand, the others at the selling rate of the issue date (a line without
// that rate drops out).
const QString SentenciaNotasPaquete = QStringLiteral(
    "SELECT COALESCE(SUM(VAL_OPE_IMP.mto_venta * CASE WHEN VAL_OPE_IMP.tip_moneda = '1' THEN 1 ELSE "
    "(SELECT T.mto_venta FROM TIPOCAMBIO T WHERE T.doc_id_d = COMP_VTA.doc_id_d "
    "AND date(T.fec_cambio) = date(COMP_VTA.fec_emision)) END), 0) AS suma "
    "FROM F0463PAQTURISTI, F0463EXPORTA, COMP_VTA, VAL_OPE_IMP "
    "WHERE F0463PAQTURISTI.num_correl = F0463EXPORTA.num_correl AND F0463PAQTURISTI.per_cdp = F0463EXPORTA.periodoCDP "
    "AND F0463PAQTURISTI.num_doc_id_d = F0463EXPORTA.doc_id_d AND F0463PAQTURISTI.num_correl = COMP_VTA.num_correl "
    "AND F0463PAQTURISTI.per_cdp = COMP_VTA.periodo AND F0463PAQTURISTI.num_doc_id_d = COMP_VTA.doc_id_d "
    "AND F0463PAQTURISTI.num_correl = VAL_OPE_IMP.num_correl AND F0463PAQTURISTI.per_cdp = VAL_OPE_IMP.periodo "
    "AND F0463PAQTURISTI.num_doc_id_d = VAL_OPE_IMP.doc_id_d AND F0463EXPORTA.Tip_Exportacion = '13' "
    "AND COMP_VTA.tip_pago = ?1 AND F0463PAQTURISTI.per_declaracion = ?2 AND F0463PAQTURISTI.num_doc_id_d = ?3 "
    "AND F0463PAQTURISTI.cod_formulario = '0463'");

// A sum as read: Null (or an empty text) has no value; numbers are taken
// to four decimals.
std::optional<Currency> monto(const db::Recordset& fila, const QString& columna)
{
    // A Null or invalid value means no value. Other types go through different conversions:
    // floating values via fromDouble, text via vb::Val (blank text means no value), a stored
    // Currency as is, and any other type as a whole number via toLongLong.
    const QVariant valor = fila.value(columna);
    if (valor.isNull() || !valor.isValid())
        return std::nullopt;
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Currency::fromDouble(valor.toDouble());
    case QMetaType::QString:
        if (valor.toString().trimmed().isEmpty())
            return std::nullopt;
        return Currency::fromDouble(vb::Val(valor.toString()));
    default:
        if (valor.typeId() == qMetaTypeId<Currency>())
            return valor.value<Currency>();
        return Currency::fromInt(valor.toLongLong());
    }
}

Currency montoOCero(const db::Recordset& fila, const QString& columna)
{
    return monto(fila, columna).value_or(Currency());
}

// A number typed as text, exactly; a text that is no number cannot be
// converted (type mismatch).
Currency numeroDeTexto(const QString& texto)
{
    // A non-numeric text throws error 13. Commas, '$' and spaces are removed, and a trailing sign
    // moves to the front, so "12.50-" becomes "-12.50". An exact parse is tried before falling
    // back to vb::Val.
    if (!vb::IsNumeric(texto))
        throw ErrorEjecucion(ErrTiposNoCoinciden);
    QString limpio = texto.trimmed();
    limpio.remove(QLatin1Char(',')).remove(QLatin1Char('$')).remove(QLatin1Char(' '));
    if (limpio.endsWith(QLatin1Char('-')) || limpio.endsWith(QLatin1Char('+')))
        limpio = limpio.right(1) + limpio.chopped(1);
    if (const std::optional<Currency> exacto = Currency::parse(limpio))
        return *exacto;
    return Currency::fromDouble(vb::Val(limpio));
}

// The product of two amounts to four decimals, halves to even, as the
// programs' conversion to the amount type rounds.
Currency producto(Currency a, Currency b)
{
    // The halving is checked on the remainder. At four decimals, 3.5 × 2.0001 = 7.00035 leaves a
    // remainder of exactly half a unit over the odd 70003, so it rounds up to 7.0004.
    const Int128 exacto = Int128(a.scaled()) * b.scaled();
    Int128 cociente = exacto / Currency::Scale;
    const Int128 resto = exacto % Currency::Scale;
    const Int128 doble = 2 * (resto < 0 ? -resto : resto);
    if (doble > Currency::Scale || (doble == Currency::Scale && cociente % 2 != 0))
        cociente += exacto < 0 ? -1 : 1;
    // A result outside 64 bits throws std::overflow_error, not ErrorEjecucion, so it carries no
    // run-time error number.
    if (cociente > INT64_MAX || cociente < INT64_MIN)
        throw std::overflow_error("Overflow");
    return Currency::fromScaled(std::int64_t(cociente));
}

// The issue date as "yyyy/mm/dd", empty when the row has none.
QString fechaEmision(const db::Recordset& fila)
{
    // Accepts a QDate, a QDateTime, or text whose first ten characters are yyyy-MM-dd. Anything
    // else yields "", for which Lee_Tipo_Cambio finds no rate.
    const QVariant valor = fila.value(QStringLiteral("Fecha_CDP"));
    QDate fecha;
    if (valor.typeId() == QMetaType::QDate)
        fecha = valor.toDate();
    else if (valor.typeId() == QMetaType::QDateTime)
        fecha = valor.toDateTime().date();
    else if (valor.typeId() == QMetaType::QString)
        fecha = QDate::fromString(valor.toString().left(10), QStringLiteral("yyyy-MM-dd"));
    return fecha.isValid() ? fecha.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

// The selling rate of the voucher's issue date; 1 without a usable one.
Currency tasaDelDia(ContextoReporte& c, const db::Recordset& fila)
{
    const QString tasa = Lee_Tipo_Cambio(c, fechaEmision(fila));
    // With no usable rate the factor is 1, so a dollar voucher is added at its dollar amount.
    return tasa.isEmpty() ? Currency::fromInt(1) : numeroDeTexto(tasa);
}

bool esDolares(const db::Recordset& fila)
{
    const QVariant moneda = fila.value(QStringLiteral("Moneda"));
    // Only an average of exactly 2 marks the voucher as dollars. A Null Moneda, from a voucher
    // with no qualifying line, is read as soles.
    return !moneda.isNull() && moneda.isValid() && moneda.toDouble() == 2.0;
}

bool entre(const QString& codigo, std::initializer_list<const char*> codigos)
{
    for (const char* uno : codigos)
        if (codigo == QLatin1String(uno))
            return true;
    return false;
}

// Tip_Cambio times a FOB column; nothing when the FOB value is missing.
std::optional<Currency> fobPorCambio(const db::Recordset& fila, const QString& columna)
{
    // An absent or empty FOB value adds nothing. Tip_Cambio and the FOB text both go through
    // numeroDeTexto, which throws error 13 on text that is not a number.
    const QVariant fob = fila.value(columna);
    if (fob.isNull() || !fob.isValid() || fob.toString().isEmpty())
        return std::nullopt;
    const QVariant cambio = fila.value(QStringLiteral("Tip_Cambio"));
    return producto(numeroDeTexto(cambio.toString()), numeroDeTexto(fob.toString()));
}

// The first row's suma, when there is one with a value.
std::optional<Currency> suma(db::Connection& conexion, const QString& sentencia, const QVariantList& valores)
{
    // Only the first row is read. An empty result and a Null suma both give no value.
    db::Recordset filas = conexion.query(sentencia, valores);
    if (filas.isEmpty())
        return std::nullopt;
    filas.moveFirst();
    return monto(filas, QStringLiteral("suma"));
}

} // namespace

QString Lee_Tipo_Cambio(ContextoReporte& c, const QString& fecha)
{
    // The date must be given as yyyy/MM/dd. It is bound as a QDate and compared with the day part
    // of fec_cambio, and only the first matching row counts.
    const QDate dia = QDate::fromString(fecha, QStringLiteral("yyyy/MM/dd"));
    if (!dia.isValid())
        return QString();
    db::Recordset filas = c.Conexion.query(
        QStringLiteral("SELECT mto_venta AS monto FROM TIPOCAMBIO WHERE tip_doc_d = 6 AND doc_id_d = ? "
                       "AND date(fec_cambio) = ?"),
        {c.RUC, dia});
    if (filas.isEmpty())
        return QString();
    filas.moveFirst();
    const QVariant monto = filas.value(QStringLiteral("monto"));
    if (monto.isNull() || !monto.isValid())
        return QString();
    // A rate that is zero, or no number at all, is no rate.
    const QString texto = monto.toString();
    // The stored text is returned unconverted. Callers convert it again with numeroDeTexto.
    if (!vb::IsNumeric(texto) || numeroDeTexto(texto) == Currency())
        return QString();
    return texto;
}

void Get_Monto_Referencia(ContextoReporte& c, const QString& periodo, qint32 num_correl, Currency& base,
                          Currency& igv)
{
    // Both outputs are zeroed first, so the caller's values are always replaced, with zero when no
    // reference rows exist.
    base = Currency();
    igv = Currency();
    db::Recordset filas = c.Conexion.query(
        QStringLiteral("SELECT SUM(mto_base_soles*1) AS cBase, SUM(mto_igv_soles*1) AS cIGV FROM CDP_REFERENC "
                       "WHERE CDP_REFERENC.Tip_doc_d = 6 AND CDP_REFERENC.Doc_id_d = ? AND CDP_REFERENC.Periodo = ? "
                       "AND CDP_REFERENC.Num_Correl = ?"),
        {c.RUC, periodo, num_correl});
    if (filas.isEmpty())
        return;
    filas.moveFirst();
    // A negative sum leaves its output at zero. Base and IGV are judged separately.
    if (const auto sumaBase = monto(filas, QStringLiteral("cBase")); sumaBase && *sumaBase >= Currency())
        base = *sumaBase;
    if (const auto sumaIgv = monto(filas, QStringLiteral("cIGV")); sumaIgv && *sumaIgv >= Currency())
        igv = *sumaIgv;
}

// Purchases of the declaration: base and IGV by kind of purchase, and the
// credit notes.
bool Resumen_Compras(ContextoReporte& c)
{
    db::Recordset filas = c.Conexion.query(sentenciaCompras(), {c.RUC, c.Periodo});
    // This return comes before the totals are zeroed, so with no rows the context keeps whatever
    // totals it held before.
    if (filas.isEmpty())
        return false;

    for (Currency* total : {&c.Base_Internas, &c.IGV_Internas, &c.Base_Importaciones, &c.IGV_Importaciones,
                            &c.Base_NoDomiciliados, &c.IGV_NoDomiciliados, &c.Base_NotasCredito, &c.IGV_NotasCredito})
        *total = Currency();

    for (filas.moveFirst(); !filas.eof(); filas.moveNext()) {
        Currency base, igv;
        // For dollar vouchers, a missing Base_Dolares leaves both base and IGV at zero. A missing
        // IGV_Dolares counts as zero IGV.
        if (esDolares(filas)) {
            const Currency tasa = tasaDelDia(c, filas);
            if (const auto dolares = monto(filas, QStringLiteral("Base_Dolares"))) {
                base = producto(tasa, *dolares);
                igv = producto(tasa, montoOCero(filas, QStringLiteral("IGV_Dolares")));
            }
        } else if (const auto soles = monto(filas, QStringLiteral("Base_Soles"))) {
            base = *soles;
            igv = montoOCero(filas, QStringLiteral("IGV_Soles"));
        }

        const QString periodoCDP = filas.text(QStringLiteral("PeriodoCDP"));
        const qint32 correlativo = filas.value(QStringLiteral("num_correl")).toInt();
        const QString tipoPago = filas.text(QStringLiteral("Tip_pago"));
        // For payment types 07 and 87, the line amounts are discarded and replaced by the
        // referenced vouchers' sums, which are zero when there are none.
        if (entre(tipoPago, {"07", "87"}))
            Get_Monto_Referencia(c, periodoCDP, correlativo, base, igv);

        const QString operacion = filas.text(QStringLiteral("Tip_Registro"));
        // In Tip_Registro 01 rows, type 03 is skipped, 07 and 87 go to the credit notes, and every
        // other type goes to the internal purchases.
        if (operacion == QLatin1String("01")) {
            if (tipoPago == QLatin1String("03"))
                continue;
            if (entre(tipoPago, {"07", "87"})) {
                c.Base_NotasCredito += base;
                c.IGV_NotasCredito += igv;
            } else {
                c.Base_Internas += base;
                c.IGV_Internas += igv;
            }
        } else if (operacion == QLatin1String("02")) {
            if (entre(tipoPago, {"91", "98"})) {
                c.Base_NoDomiciliados += base;
                c.IGV_NoDomiciliados += igv;
            } else if (tipoPago == QLatin1String("97")) {
                Currency baseNota, igvNota;
                Get_Monto_Referencia(c, periodoCDP, correlativo, baseNota, igvNota);
                c.Base_NoDomiciliados -= baseNota;
                c.IGV_NoDomiciliados -= igvNota;
            } else if (entre(tipoPago, {"50", "52", "53", "54"})) {
                c.Base_Importaciones += base;
                c.IGV_Importaciones += igv;
            }
        }
    }
    return true;
}

// Exports of the declaration by kind of export, the tourist packages and
// the credit notes.
bool Resumen_Exportaciones(ContextoReporte& c)
{
    db::Recordset filas = c.Conexion.query(sentenciaExportaciones(), {c.RUC, c.Periodo});
    if (filas.isEmpty())
        return false;

    for (Currency* total : {&c.Tot_ExpDefinitiva, &c.Tot_Swap, &c.Tot_Servicios, &c.Tot_Hospedaje,
                            &c.Tot_ZonaInternacional, &c.Tot_NotasCredito, &c.Tot_TemporalDefinitiva,
                            &c.Tot_PaqueteTuristico, &c.Tot_Otros})
        *total = Currency();

    // Tourist packages and their notes come from their own rows, not from
    // the loop below.
    c.Tot_PaqueteTuristico =
        suma(c.Conexion,
             QStringLiteral("SELECT SUM(MTO_CONS_EXP) AS suma FROM F0463PAQTURISTI WHERE num_doc_id_d = ? "
                            "AND per_declaracion = ? AND cod_formulario = '0463'"),
             {c.RUC, c.Periodo})
            .value_or(Currency());
    c.Tot_NotasCredito =
        suma(c.Conexion, SentenciaNotasPaquete, {QStringLiteral("07"), c.Periodo, c.RUC}).value_or(Currency());
    if (const auto debito = suma(c.Conexion, SentenciaNotasPaquete, {QStringLiteral("08"), c.Periodo, c.RUC}))
        c.Tot_PaqueteTuristico += *debito;

    for (filas.moveFirst(); !filas.eof(); filas.moveNext()) {
        Currency importe;
        if (esDolares(filas)) {
            const Currency tasa = tasaDelDia(c, filas);
            if (const auto dolares = monto(filas, QStringLiteral("Base_Dolares")))
                importe = producto(tasa, *dolares);
        } else {
            // Unlike purchases, a soles voucher without a Base_Soles value counts as zero here.
            importe = montoOCero(filas, QStringLiteral("Base_Soles"));
        }

        const QString tipoPago = filas.text(QStringLiteral("Tip_pago"));
        // For type 07, the amount becomes the referenced base, and the referenced IGV is
        // discarded.
        if (tipoPago == QLatin1String("07")) {
            Currency igv;
            Get_Monto_Referencia(c, filas.text(QStringLiteral("PeriodoCDP")),
                                 filas.value(QStringLiteral("num_correl")).toInt(), importe, igv);
        }

        // Invoices (01, 35, 34) of the FOB kinds add Tip_Cambio times their FOB column, not the
        // line amount. For example, a rate of 3.7 and a FOB of 100 add 370. Debit notes (08) add
        // the line amount.
        const bool factura = entre(tipoPago, {"01", "35", "34"});
        const bool debito = tipoPago == QLatin1String("08");
        const QString tipo = filas.text(QStringLiteral("Tip_Exportacion"));
        const auto fob = [&](const char* columna, Currency& total) {
            if (const auto valor = fobPorCambio(filas, QString::fromLatin1(columna)))
                total += *valor;
        };

        if (entre(tipo, {"01", "02", "05"})) {
            if (factura)
                fob("Mto_Fob_Fact", c.Tot_ExpDefinitiva);
            else if (debito)
                c.Tot_ExpDefinitiva += importe;
        } else if (entre(tipo, {"03", "04"})) {
            if (factura)
                fob("Mto_Fob_parte", c.Tot_ExpDefinitiva);
            else if (debito)
                c.Tot_ExpDefinitiva += importe;
        } else if (tipo == QLatin1String("06")) {
            // Kinds 06, 07 and 08 take only type 01 and debit notes. Kind 10 below also takes
            // types 03 and 12.
            if (tipoPago == QLatin1String("01") || debito)
                c.Tot_Swap += importe;
        } else if (tipo == QLatin1String("07")) {
            if (tipoPago == QLatin1String("01") || debito)
                c.Tot_Servicios += importe;
        } else if (tipo == QLatin1String("08")) {
            if (tipoPago == QLatin1String("01") || debito)
                c.Tot_Hospedaje += importe;
        } else if (tipo == QLatin1String("10")) {
            if (entre(tipoPago, {"01", "03", "08", "12"}))
                c.Tot_ZonaInternacional += importe;
        } else if (tipo == QLatin1String("12")) {
            if (debito)
                c.Tot_TemporalDefinitiva += importe;
            else if (factura)
                fob("Mto_Fob_fact_def", c.Tot_TemporalDefinitiva);
        } else if (tipo == QLatin1String("13")) {
            // Kind 13 rows skip the rest of the loop, including the credit-note addition below,
            // because the packages and their notes were summed above.
            continue;
        } else if (tipoPago == QLatin1String("01") || debito) {
            c.Tot_Otros += importe;
        }

        // A type 07 row adds to no export kind. Its amount goes only to the credit notes, whatever
        // its export kind (13 excepted).
        if (tipoPago == QLatin1String("07"))
            c.Tot_NotasCredito += importe;
    }
    return true;
}

} // namespace Module1
