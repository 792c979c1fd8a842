// The annex queries and the two value routines the annexes use.
//
// A sum over no rows stays null (SUM, never TOTAL), so the condition that
// lists a voucher only with a positive base in soles or dollars fails for
// it. Amounts are stored as text and read as numbers through "*1".

#include "ImpRepAnexos.h"

#include "Utilidades.h"
#include "values/Values.h"

#include <QDate>

namespace ImpRep {

namespace {

// The form number bound as the third parameter of every query, after the taxpayer and the period.
const QString Formulario = QStringLiteral("0463");
const QString FechaMinima = QStringLiteral("01/01/1850");
const QString FechaMaxima = QStringLiteral("01/01/2500");
// Longest stay, in days, that Valida_Rango_Fechas still returns; a longer stay gives an empty
// text.
constexpr int DiasMaximos = 60;
// Error number thrown by Get_Importe when an amount text is not a number.
constexpr int TiposNoCoinciden = 13;

// Currency filters appended inside the amount subqueries: codes '1' and '9' count as soles and '2'
// as dollars, so rows of any other code fall in neither base.
const QString Soles = QStringLiteral(" AND V.tip_moneda IN ('1', '9')");
const QString Dolares = QStringLiteral(" AND V.tip_moneda = '2'");

// `expresion` summed (or averaged) over the voucher's amount rows of the
// currencies given whose column `positivo` is above 0.
QString Sobre_Importes(const QString& funcion, const QString& expresion, const QString& monedas,
                       const QString& positivo)
{
    // The subquery refers to the aliases W and C, so it is valid only inside a statement whose
    // FROM names them, as Desde's does. For example, Suma("V.mto_venta*1", Soles, "mto_venta")
    // sums only the rows with code '1' or '9' whose mto_venta is above 0. An empty `monedas` takes
    // every currency.
    return QStringLiteral("(SELECT ") + funcion + QLatin1Char('(') + expresion
        + QStringLiteral(") FROM VAL_OPE_IMP V WHERE V.tip_doc_d = 6 AND V.Doc_id_d = W.Doc_id_d "
                         "AND V.Periodo = W.PeriodoCDP AND V.num_correl = C.num_correl")
        + monedas + QStringLiteral(" AND V.") + positivo + QStringLiteral("*1 > 0)");
}

QString Suma(const QString& expresion, const QString& monedas, const QString& positivo)
{
    return Sobre_Importes(QStringLiteral("SUM"), expresion, monedas, positivo);
}

// Select list shared by the purchase, export and lodging queries; the issue date comes out as a
// dd/mm/yyyy text.
const QString Comprobante = QStringLiteral(
    "SELECT W.PeriodoCDP AS PeriodoCDP, C.tip_registro AS tip_registro, C.tip_pago AS tip_pago, "
    "C.num_serie_cdp AS num_serie_cdp, C.num_cdp AS num_cdp, C.num_correl AS num_correl, "
    "strftime('%d/%m/%Y', C.fec_emision) AS fecha_CDP, C.tip_persona AS tip_persona, "
    "C.tip_docsel AS tip_docsel, C.num_docsel AS num_docsel");

// The voucher's currency and bases over its rows with a positive base.
QString Bases_Venta()
{
    // Moneda is the average of the currency codes of the rows with a positive sale. A voucher
    // whose rows share one code gets that code; rows with mixed codes give a value between them.
    const QString venta = QStringLiteral("V.mto_venta*1");
    return QStringLiteral(", ") + Sobre_Importes(QStringLiteral("AVG"), QStringLiteral("V.tip_moneda"), QString(),
                                                 QStringLiteral("mto_venta"))
        + QStringLiteral(" AS Moneda, ") + Suma(venta, Soles, QStringLiteral("mto_venta"))
        + QStringLiteral(" AS Base_Soles, ") + Suma(venta, Dolares, QStringLiteral("mto_venta"))
        + QStringLiteral(" AS Base_Dolares");
}

// W joined with its vouchers; the declaration's rows, of the export types
// given, with a positive base in soles or dollars.
SentenciaSQL Desde(const ContextoExp& contexto, const QString& tabla, const QStringList& tipos)
{
    // Only the FROM and WHERE part is built here; callers put their select list in front. Their
    // select lists hold no placeholders, so the order of the bound values (taxpayer, period, form,
    // then each export type) still matches the question marks.
    SentenciaSQL sentencia;
    sentencia.texto = QStringLiteral(" FROM ") + tabla
        + QStringLiteral(" W INNER JOIN COMP_VTA C ON W.Doc_id_d = C.Doc_id_d AND W.PeriodoCDP = C.Periodo "
                         "AND W.num_correl = C.num_correl "
                         "WHERE W.Doc_id_d = ? AND W.Periodo = ? AND W.Formulario = ?");
    sentencia.parametros = {contexto.sRuc, contexto.sPeriodo, Formulario};
    // An empty list adds no type filter. A kind that Tipos_Exportacion does not map therefore
    // reads every export type of the declaration.
    if (!tipos.isEmpty()) {
        QStringList marcas;
        for (const QString& tipo : tipos) {
            marcas << QStringLiteral("?");
            sentencia.parametros << tipo;
        }
        sentencia.texto += QStringLiteral(" AND W.Tip_Exportacion IN (") + marcas.join(QStringLiteral(", ")) + u')';
    }
    const QString venta = QStringLiteral("V.mto_venta*1");
    // Each sum adds only amounts above 0, so a non-null sum is already positive. The test keeps a
    // voucher only when it has at least one positive sale row in soles or in dollars; a voucher
    // with only other currency codes gives two nulls and is left out.
    sentencia.texto += QStringLiteral(" AND (") + Suma(venta, Soles, QStringLiteral("mto_venta"))
        + QStringLiteral(" >= 0 OR ") + Suma(venta, Dolares, QStringLiteral("mto_venta")) + QStringLiteral(" >= 0)");
    return sentencia;
}

// The leading blank is needed because callers append this right after "ORDER BY W.PeriodoCDP,".
const QString OrdenComprobante =
    QStringLiteral(" C.tip_registro, C.tip_pago, C.num_serie_cdp, C.num_cdp");

// Guards each query builder so that it can run only against its own stored-declaration table.
void Exige_Tabla(const QString& tabla, const QString& propia)
{
    if (tabla != propia)
        throw ErrorImpresion(ArgumentoNoValido, ArgumentoNoValidoTexto);
}

// Keeps the statement text in the context as well, so the caller can still read it after the query
// has run.
SentenciaSQL Deja(ContextoExp& contexto, SentenciaSQL sentencia)
{
    contexto.TextoSQL = sentencia.texto;
    return sentencia;
}

// Export type codes for each annex kind: the general annex takes 01, 02 and 05, and the annex
// without detail takes 07, 09, 10 and 11.
QStringList Tipos_Exportacion(const QString& tipo)
{
    if (tipo == AnexoSwap)
        return {QStringLiteral("06")};
    if (tipo == AnexoTemporal)
        return {QStringLiteral("12")};
    if (tipo == AnexoTipos125)
        return {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("05")};
    if (tipo == AnexoComisionistas)
        return {QStringLiteral("03")};
    if (tipo == AnexoContratos)
        return {QStringLiteral("04")};
    if (tipo == AnexoSinDetalle)
        return {QStringLiteral("07"), QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("11")};
    return {};
}

} // namespace

// The amount columns here count only rows whose IGV is above 0, while the listing condition taken
// from Desde still tests the sale amount. A voucher can therefore be listed even though all of its
// amount columns are null.
SentenciaSQL SQL_Adquisiciones(ContextoExp& contexto, const QString& tabla)
{
    Exige_Tabla(tabla, TablaCompras);
    const QString igv = QStringLiteral("mto_igv");
    const QString venta = QStringLiteral("V.mto_venta*1");
    const QString impuesto = QStringLiteral("V.mto_igv*1");
    // Desde is called first only for its bound values and its FROM/WHERE text; the next statement
    // rebuilds the text around it.
    SentenciaSQL desde = Desde(contexto, tabla, {});
    desde.texto = Comprobante + QStringLiteral(", ")
        + Sobre_Importes(QStringLiteral("AVG"), QStringLiteral("V.tip_moneda"), QString(), igv)
        + QStringLiteral(" AS Moneda, ") + Suma(venta, Soles, igv) + QStringLiteral(" AS Base_Soles, ")
        + Suma(impuesto, Soles, igv) + QStringLiteral(" AS IGV_Soles, ") + Suma(venta, Dolares, igv)
        + QStringLiteral(" AS Base_Dolares, ") + Suma(impuesto, Dolares, igv) + QStringLiteral(" AS IGV_Dolares, ")
        + Suma(QStringLiteral("(V.mto_venta*1)+(V.mto_igv*1)"), QString(), igv) + QStringLiteral(" AS Valor_Total")
        + desde.texto + QStringLiteral(" ORDER BY W.PeriodoCDP,") + OrdenComprobante;
    return Deja(contexto, desde);
}

SentenciaSQL SQL_Exportaciones(ContextoExp& contexto, const QString& tabla, const QString& tipo)
{
    Exige_Tabla(tabla, TablaExporta);
    // des_Exportacion is the first PARAM row of number 507 for the type. The swap execution date
    // falls back to the stored text when strftime cannot read it and returns null.
    SentenciaSQL desde = Desde(contexto, tabla, Tipos_Exportacion(tipo));
    desde.texto = Comprobante + Bases_Venta()
        + QStringLiteral(", W.Tip_Exportacion AS Tip_Exportacion, (SELECT P.Funcion FROM PARAM P "
                         "WHERE P.Numero = '507' AND P.Argumento = W.Tip_Exportacion LIMIT 1) AS des_Exportacion, "
                         "W.Num_Dua AS Num_Dua, W.Mto_Fob_Fact AS Mto_Fob_Fact, W.Mto_Fob_Parte AS Mto_Fob_Parte, "
                         "W.Por_Particip AS Por_Particip, W.Num_Ruc_Oper AS Num_Ruc_Oper, "
                         "W.Est_Ruc_Oper AS Est_Ruc_Oper, W.Tip_Cambio AS Tip_Cambio, "
                         "W.Num_const_Swap AS Num_const_Swap, W.Cod_Banco_Swap AS Cod_Banco_Swap, "
                         "COALESCE(strftime('%d/%m/%Y', W.Fec_Ejec_Swap), W.Fec_Ejec_Swap) AS Fec_Ejec_Swap1, "
                         "W.Ctd_Metal_Swap AS Ctd_Metal_Swap, W.Cod_Unid_Swap AS Cod_Unid_Swap, "
                         "W.Num_Ruc_Swap AS Num_Ruc_Swap, W.Est_Ruc_Swap AS Est_Ruc_Swap, "
                         "W.Num_dua_def AS Num_dua_def, W.Mto_Fob_fact_def AS Mto_Fob_fact_def, "
                         "W.fec_embarque_def AS fec_embarque_def, W.fec_regulariz_def AS fec_regulariz_def, "
                         "W.Num_dua_tem AS Num_dua_tem, W.Mto_Fob_fact_tem AS Mto_Fob_fact_tem, "
                         "W.fec_regulariz_tem AS fec_regulariz_tem")
        + desde.texto + QStringLiteral(" ORDER BY W.PeriodoCDP,")
        + (tipo == AnexoSinDetalle ? QStringLiteral(" W.Tip_Exportacion,") : QString()) + OrdenComprobante;
    return Deja(contexto, desde);
}

SentenciaSQL SQL_Hospedaje(ContextoExp& contexto, const QString& tabla)
{
    Exige_Tabla(tabla, TablaHospedaje);
    SentenciaSQL desde = Desde(contexto, tabla, {});
    desde.texto = Comprobante + Bases_Venta()
        + QStringLiteral(", W.Num_Ruc_Agencia AS Num_Ruc_Agencia, W.Des_Agencia AS Des_Agencia, "
                         "W.Num_Pasaporte AS Num_Pasaporte, W.Des_Ape_Pat AS Des_Ape_Pat, "
                         "W.Des_Ape_Mat AS Des_Ape_Mat, W.Des_Pri_Nom AS Des_Pri_Nom, W.Des_Seg_Nom AS Des_Seg_Nom, "
                         "W.Cod_Pais_Emi AS Cod_Pais_Emi, W.Cod_Pais_Res AS Cod_Pais_Res, "
                         "W.Fec_IngPais AS Fec_IngPais, W.Fec_Ingreso AS Fec_Ingreso, W.Fec_Salida AS Fec_Salida")
        + desde.texto + QStringLiteral(" ORDER BY W.PeriodoCDP,") + OrdenComprobante;
    return Deja(contexto, desde);
}

// The DUA number is split by position: three characters of customs office, four of year, then six
// of correlative. The kind's table is fixed here, so no table check is made.
SentenciaSQL SQL_DUA(ContextoExp& contexto)
{
    // Ordered by the number, as the key gave them.
    return Deja(contexto,
                {QStringLiteral("SELECT substr(num_dua, 1, 3) AS Cod_Aduana, substr(num_dua, 4, 4) AS Anho_dua, "
                                "substr(num_dua, 8, 6) AS Corr_dua, "
                                "strftime('%d/%m/%Y', fec_embarque) AS fec_embarque1, "
                                "strftime('%d/%m/%Y', fec_dua) AS fec_dua1, mto_fob AS mto_fob FROM F0463DUA "
                                "WHERE Doc_id_d = ? AND Periodo = ? AND Formulario = ? ORDER BY num_dua"),
                 {contexto.sRuc, contexto.sPeriodo, Formulario}});
}

// This query joins every amount row of the voucher with no currency filter, so a voucher with
// several amount rows comes out once per row. A sale in any code other than '1' is multiplied by
// the rate of its issue date; with no rate row the amount is null, and a payment type other than
// 01, 07 or 08 gives a null label.
SentenciaSQL SQL_Paquetes(ContextoExp& contexto, const QString& tabla)
{
    Exige_Tabla(tabla, TablaPaquetes);
    return Deja(
        contexto,
        {QStringLiteral("SELECT T.doc_id_d AS doc_id_d, T.nombre AS nombre, C.num_serie_cdp AS num_serie_cdp, "
                        "C.num_cdp AS num_cdp, "
                        "CASE WHEN C.tip_pago = '01' THEN 'Factura' WHEN C.tip_pago = '07' THEN 'NC' "
                        "WHEN C.tip_pago = '08' THEN 'ND' END AS tip_pago, "
                        "strftime('%d/%m/%Y', C.fec_emision) AS fec_emision, "
                        "CASE WHEN V.tip_moneda = '1' THEN V.mto_venta*1 ELSE V.mto_venta * (SELECT R.mto_venta "
                        "FROM TIPOCAMBIO R WHERE R.Doc_id_d = C.Doc_id_d AND R.fec_cambio = C.fec_emision LIMIT 1) "
                        "END AS mto_venta, "
                        "COALESCE(W.num_serie_ref, '') AS num_serie_ref, COALESCE(W.num_doc_ref, '') AS num_doc_ref, "
                        "W.per_declaracion AS per_declaracion, COALESCE(W.mto_cons_exp, '') AS SUMA, "
                        "COALESCE(W.cnt_paq_vendido, '') AS CANTIDAD, "
                        "(SELECT COUNT(U.mto_unit) FROM F0463TURISTA U WHERE U.num_correl = C.num_correl "
                        "AND U.per_cdp = C.Periodo AND U.num_doc_id_d = C.Doc_id_d AND U.val_exportado = 'SI') "
                        "AS CANTIDAD2 FROM ")
             + tabla
             + QStringLiteral(" W INNER JOIN COMP_VTA C ON C.num_correl = W.num_correl AND C.Periodo = W.per_cdp "
                              "AND C.Doc_id_d = W.num_doc_id_d "
                              "INNER JOIN CONT T ON T.Doc_id_d = C.Doc_id_d "
                              "INNER JOIN VAL_OPE_IMP V ON V.num_correl = C.num_correl AND V.Periodo = C.Periodo "
                              "AND V.Doc_id_d = C.Doc_id_d "
                              "WHERE W.num_doc_id_d = ? AND W.per_declaracion = ? AND W.cod_formulario = ? "
                              "ORDER BY C.tip_pago, C.num_serie_cdp, C.num_cdp"),
         {contexto.sRuc, contexto.sPeriodo, Formulario}});
}

// The numeric check runs on the trimmed text before commas and dollar signs are removed. A text
// that passes it, such as "1,234.50", is parsed as "1234.50"; when parse yields nothing, the value
// comes from vb::Val.
Currency Get_Importe(const QString& texto)
{
    QString limpio = vb::Trim(texto);
    if (limpio.isEmpty())
        return Currency();
    if (!vb::IsNumeric(limpio))
        throw ErrorImpresion(TiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    limpio.remove(QLatin1Char(',')).remove(QLatin1Char('$'));
    if (const auto importe = Currency::parse(limpio))
        return *importe;
    return Currency::fromDouble(vb::Val(limpio));
}

QString Valida_Rango_Fechas(const QString& desde, const QString& hasta)
{
    // Both dates are first tested against FechaMinima and FechaMaxima; a failed test gives an
    // empty text before any day count is made.
    if (!Utilidades::Fecha_En_Rango(desde, FechaMinima, FechaMaxima)
        || !Utilidades::Fecha_En_Rango(hasta, FechaMinima, FechaMaxima))
        return QString();
    const QString patron = QStringLiteral("dd/MM/yyyy");
    // Examples: the 1st to the 5th of a month gives 4. The same day gives 0, raised to 1, so it
    // prints like the next day. An exit before the entry is negative and gives an empty text.
    qint64 dias = QDate::fromString(desde, patron).daysTo(QDate::fromString(hasta, patron));
    if (dias == 0)
        dias = 1;
    if (dias < 1 || dias > DiasMaximos)
        return QString();
    return QString::number(dias);
}

} // namespace ImpRep
