// The declaration window's voucher lists, their counts and totals, and the
// existence tests asked before acting on them.

#include "FrmTipoExp.h"
#include "ModuloExp.h"
#include "controls/DataControl.h"
#include "db/DbError.h"
#include "db/PreparedStatement.h"
#include "db/Recordset.h"
#include "frm463.h"
#include "ui/Dialogs.h"
#include "values/Currency.h"
#include "values/Values.h"

#include <QApplication>
#include <QLabel>
#include <QTableView>

namespace {

// Marker text for a work row whose voucher has left the register. Both loaders place it in the
// third column of the rows that Borrados finds, and the export list repeats it in its 34th column.
const QString Eliminado = QStringLiteral("*****ELIMINADO*****");
// Prefix of every count label. The empty-list loaders leave a label blank instead of showing a
// count of 0.
const QString Cantidad = QStringLiteral("Cantidad de registros: ");
const QString PatronMonto = QStringLiteral("###,###,###,##0.#0");
// Pattern for positive totals in TextoTotal. A negative total gets the same digits inside
// parentheses.
const QString PatronIGV = QStringLiteral("##,###,###,##0.00");

// The work tables a voucher list may join; any other name is refused.
QString TablaLista(const QString& tabla, const QString& esperada)
{
    // The name is matched without regard to case, but the expected spelling is what gets returned.
    // The SQL therefore never carries the caller's text: "tmp_f0463compra" yields
    // "TMP_F0463COMPRA", and "COMP_VTA" throws TableNotFound.
    if (tabla.compare(esperada, Qt::CaseInsensitive) != 0)
        throw db::DbError(db::DbError::TableNotFound, tabla);
    return esperada;
}

// A sum over the voucher's amount lines that meet `condicion`; null when
// none does, as the sum of no line is.
QString Sumas(const QString& expresion, const QString& condicion)
{
    // The CASE has no ELSE, so lines that fail the condition give NULL, and SUM skips them. For a
    // voucher with lines of 100 in soles and 50 in dollars, the soles sum is 100. The dollar sum
    // of a soles-only voucher is NULL, not 0, so that cell shows empty.
    return QStringLiteral("SUM(CASE WHEN ") + condicion + QStringLiteral(" THEN ") + expresion + QStringLiteral(" END)");
}

// The average currency code of the lines that meet `condicion`.
QString Promedio(const QString& condicion)
{
    // With all lines in code 2, the average is 2.0 and matches a name in Moneda. Lines in codes 1
    // and 2 average to 1.5, which matches no name, so the number itself is shown. When no line
    // qualifies, the result is NULL.
    return QStringLiteral("AVG(CASE WHEN ") + condicion + QStringLiteral(" THEN CAST(v.tip_moneda AS REAL) END)");
}

// The amounts and codes are stored as text, so they are cast to REAL before they are compared or
// summed.
const QString Venta = QStringLiteral("CAST(v.mto_venta AS REAL)");
const QString Igv = QStringLiteral("CAST(v.mto_igv AS REAL)");
// Codes 1 and 9 both count as soles here, as in EnSoles and in SumaCompras' filter.
const QString Soles = QStringLiteral("v.tip_moneda IN ('1', '9')");
const QString Dolares = QStringLiteral("v.tip_moneda = '2'");

// Catalogue text of PARAM `numero` for the argument `argumento`.
QString Catalogo(const char* numero, const QString& argumento, const QString& texto = QStringLiteral("Funcion"))
{
    // A scalar subquery that yields NULL when PARAM has no such row. The number is quoted as a
    // text literal. The argument is spliced in bare, so it must be an SQL expression, such as a
    // column of `c` or `t`.
    return QStringLiteral("(SELECT ") + texto + QStringLiteral(" FROM PARAM WHERE Numero = '") + QLatin1String(numero)
        + QStringLiteral("' AND Argumento = ") + argumento + QStringLiteral(")");
}

// The export list shows a voucher's currency by name when it has one code.
struct NombreMoneda {
    const char* codigo;
    const char* nombre;
};
// Shared by both directions of the mapping: Moneda turns codes into names inside the SQL, and
// Codigo_Moneda turns a shown name back into its code.
const NombreMoneda NombresMoneda[] = {
    {"1", "Nuevos Soles"}, {"2", "Dólares"}, {"9", "Otra Moneda( Nuevo Soles )"}};

QString Moneda(const QString& promedio)
{
    // The codes go into the WHEN clauses unquoted, so they are compared as numbers against the
    // average. An average of 1.0 therefore matches WHEN 1. The average expression is written out
    // twice, once here and once in the ELSE.
    QString sql = QStringLiteral("CASE ") + promedio;
    for (const NombreMoneda& m : NombresMoneda)
        sql += QStringLiteral(" WHEN %1 THEN '%2'").arg(QLatin1String(m.codigo), QString::fromUtf8(m.nombre));
    return sql + QStringLiteral(" ELSE ") + promedio + QStringLiteral(" END");
}

// The register's no-series marker shows blank.
const QString Serie = QStringLiteral(
    "CASE WHEN c.num_serie_cdp = 'XXXXXXXXXXXXXXXXXXXX' THEN '' ELSE c.num_serie_cdp END");

// Maps the register's '1'/'0' flags to SI/NO and shows any other value unchanged.
QString SiNo(const QString& columna)
{
    return QStringLiteral("CASE ") + columna + QStringLiteral(" WHEN '1' THEN 'SI' WHEN '0' THEN 'NO' ELSE ") + columna
        + QStringLiteral(" END");
}

// The loaded vouchers still in the register, each once with its amount
// lines (declarant's RUC, period and correlative of the work row `t`, the
// register row `c` carrying the correlative); a voucher is listed when it has
// a positive base in soles, other currency or dollars. CROSS JOIN keeps the
// work table outermost, so the lines come grouped in key order and no
// voucher's group needs sorting.
QString Listado()
{
    // Returns a fragment with a %1 placeholder, which each loader fills with the validated table
    // name. There is one output row per work row and register row. MAX of the 1/0 test keeps a
    // voucher when at least one line has a positive base in a listed currency. The bare columns of
    // the select lists come from `t` or `c`, whose rows the group keys fix.
    return QStringLiteral(" FROM %1 t CROSS JOIN COMP_VTA c ON c.Doc_id_d = t.Doc_id_d AND c.Periodo = t.PeriodoCDP "
                          "AND c.num_correl = t.Num_Correl CROSS JOIN VAL_OPE_IMP v ON v.Tip_doc_d = 6 "
                          "AND v.Doc_id_d = t.Doc_id_d AND v.Periodo = t.PeriodoCDP AND v.num_correl = c.num_correl "
                          "GROUP BY t.rowid, c.ind_accion, c.rowid HAVING MAX(")
        + Venta + QStringLiteral(" > 0 AND v.tip_moneda IN ('1', '9', '2'))");
}

// Work rows whose voucher is no longer in the register.
QString Borrados(const QString& tabla)
{
    // Used in the UNION ALL branch, so a work row whose voucher was deleted still appears, as a
    // marker row.
    return QStringLiteral(" FROM ") + tabla
        + QStringLiteral(" t WHERE NOT EXISTS (SELECT 1 FROM COMP_VTA c WHERE c.Doc_id_d = t.Doc_id_d "
                         "AND c.Periodo = t.PeriodoCDP AND c.num_correl = t.Num_Correl)");
}

// Pads a marker row to the select's column count: 3 gives '', '', ''. The counts passed in must
// keep both branches of the UNION ALL the same width. In purchases, 3 + 19 = 22 columns; in
// exports, 3 + 30 + 1 + 3 = 37.
QString Vacios(int cuantos)
{
    QStringList v;
    for (int i = 0; i < cuantos; ++i)
        v << QStringLiteral("''");
    return v.join(QStringLiteral(", "));
}

// Shows the wait cursor for a scope and restores it in the destructor, which also runs when a
// query throws. Copying is deleted, so each set is undone exactly once.
struct Cursor {
    Cursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Cursor() { QApplication::restoreOverrideCursor(); }
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;
};

// Walks the chosen purchases' amount lines of `columna` that meet `filtro`,
// handing each line's currency code and its amount, negative for credit
// notes. Walked, not held: a year of purchases has as many lines.
template <typename Cada>
void RecorreCompras(db::Connection& conexion, const QString& columna, const QString& filtro, Cada&& cada)
{
    // Only the amount columns of the register's lines are summed.
    static const QStringList Columnas = {QStringLiteral("mto_venta"), QStringLiteral("mto_isc"),
                                         QStringLiteral("mto_igv"), QStringLiteral("mto_otros")};
    // Only a listed column name is spliced into the SQL, lower-cased. The check ignores case,
    // which is why Suma_ComprasIGV's "Mto_Igv" passes.
    if (!Columnas.contains(columna, Qt::CaseInsensitive))
        throw db::DbError(db::DbError::UnknownField, columna);
    // The filter is appended to the last join's ON clause, so it must start with " AND". For these
    // inner joins that acts like a WHERE. An empty filter walks every line. The second column is 1
    // or 0 by the voucher's payment type.
    db::PreparedStatement filas(
        conexion, QStringLiteral("SELECT v.") + columna.toLower()
                      + QStringLiteral(", c.tip_pago IN ('07', '97', '87'), v.tip_moneda "
                                       "FROM TMP_F0463COMPRA t JOIN COMP_VTA c ON c.Doc_id_d = t.Doc_id_d "
                                       "AND c.Periodo = t.PeriodoCDP AND c.num_correl = t.Num_Correl "
                                       "JOIN VAL_OPE_IMP v ON v.Tip_doc_d = 6 AND v.Doc_id_d = c.Doc_id_d "
                                       "AND v.Periodo = c.Periodo AND v.num_correl = c.num_correl")
                      + filtro);
    for (filas.start(); filas.next();) {
        // Column 1 is the payment-type test from the query. A nonzero value turns a line of 250
        // into -250 before it reaches the callback.
        const Currency monto = ModuloExp::Monto(filas.value(0));
        cada(db::Recordset::textOf(filas.value(2)), filas.value(1).toInt() != 0 ? -monto : monto);
    }
}

// Codes 1 and 9 are soles. Every other code, including 2, goes to the dollar total in
// Suma_ComprasIGV.
bool EnSoles(const QString& moneda)
{
    return moneda == QLatin1String("1") || moneda == QLatin1String("9");
}

// The chosen purchases' amounts of `columna` on lines of `moneda`, credit
// notes subtracted; summed as money, so lines that cancel out give 0.
Currency SumaCompras(db::Connection& conexion, const QString& columna, const QString& moneda)
{
    // Matched without regard to case: "soles" filters codes 1 and 9, and "dolares" filters code 2.
    // Any other text leaves the filter empty, so lines of every currency are summed.
    QString filtro;
    if (moneda.toUpper() == QStringLiteral("SOLES"))
        filtro = QStringLiteral(" AND v.tip_moneda IN ('1', '9')");
    else if (moneda.toUpper() == QStringLiteral("DOLARES"))
        filtro = QStringLiteral(" AND v.tip_moneda = '2'");
    // Starts at Currency(), the zero that the other totals here compare against.
    Currency suma;
    RecorreCompras(conexion, columna, filtro, [&suma](const QString&, Currency monto) { suma += monto; });
    return suma;
}

// The column's amounts over the rows of a query, as money.
Currency Suma(db::Connection& conexion, const QString& sql, const QVariantList& parametros = {})
{
    // The parameters are bound to the query's placeholders. Each row's first column is read
    // through ModuloExp::Monto and added up. An empty result returns zero.
    const db::Recordset filas = conexion.query(sql, parametros);
    Currency suma;
    for (int fila = 0; fila < filas.recordCount(); ++fila)
        suma += ModuloExp::Monto(filas.valueAt(fila, 0));
    return suma;
}

// The column's amounts over the whole table, as money; 0 when negative.
Currency SumaMontos(db::Connection& conexion, const QString& tabla, const QString& columna)
{
    // The table must exist before its quoted name is spliced in. A missing one throws
    // TableNotFound instead of running the query.
    if (!conexion.hasTable(tabla))
        throw db::DbError(db::DbError::TableNotFound, tabla);
    const Currency suma = Suma(conexion, QStringLiteral("SELECT ") + db::Connection::quoteIdentifier(columna)
                                             + QStringLiteral(" FROM ") + db::Connection::quoteIdentifier(tabla));
    // A negative column total is clamped: -50 gives 0, so the DUA total label goes blank.
    return suma < Currency() ? Currency() : suma;
}

// "##,###,###,##0.00", a negative total in parentheses, and nothing for 0.
QString TextoTotal(Currency total)
{
    // Blank for exact zero, and also for amounts that round to 0.00 at two decimals, such as
    // 0.004. A -1234.5 is formatted by its absolute value inside the pattern's parentheses.
    if (total == Currency() || vb::Format(total, QStringLiteral("0.00")) == QStringLiteral("0.00"))
        return QString();
    return total < Currency() ? vb::Format(-total, QStringLiteral("(##,###,###,##0.00)")) : vb::Format(total, PatronIGV);
}

} // namespace

// The lists' grids as designed: each column's caption and the field it
// shows by name, so a list bound to its bare work table keeps its headers
// and shows only the fields that table has.
void frm463::Disena_Grillas()
{
    using Columnas = QList<controls::RecordsetModel::Column>;
    // Builds columns whose caption is the field name itself.
    const auto nombres = [](std::initializer_list<const char*> campos) {
        Columnas columnas;
        for (const char* campo : campos)
            columnas.append({QLatin1String(campo), QLatin1String(campo)});
        return columnas;
    };
    // 22 columns, in the order and with the aliases of Carga_Compras' select.
    DatCompras_->model()->setColumns({
        {QStringLiteral("Tipo de Registro"), QStringLiteral("Tip_Registro")},
        {QStringLiteral("Periodo del CDP"), QStringLiteral("PeriodoCDP")},
        {QStringLiteral("Tipo de Operación"), QStringLiteral("Des_Registro")},
        {QStringLiteral("Tipo de pago"), QStringLiteral("Tip_pago")},
        {QStringLiteral("Comprobante de pago"), QStringLiteral("Des_pago")},
        {QStringLiteral("Serie / Año de la Poliza"), QStringLiteral("num_serie_cdp")},
        {QStringLiteral("Nº de comprobantes de pago / Nº Poliza-Aduana"), QStringLiteral("Num_CDP")},
        {QStringLiteral("Fecha de emisión / pago"), QStringLiteral("Fecha_CDP")},
        {QStringLiteral("Tipo de Persona"), QStringLiteral("Des_persona")},
        {QStringLiteral("Tipo de Documento del Proveedor"), QStringLiteral("Des_Documento")},
        {QStringLiteral("Número de Documento del Proveedor"), QStringLiteral("num_docsel")},
        {QStringLiteral("¿El Comprobante de pago está sujeto a Detracción?"), QStringLiteral("ind_detracc")},
        {QStringLiteral("Tipo de Tasa"), QStringLiteral("Des_tasaDET")},
        {QStringLiteral("Constancia de Detracción"), QStringLiteral("num_const_det")},
        {QStringLiteral("¿El Comprobante de Pago está sujeto a Retención?"), QStringLiteral("ind_retencion")},
        {QStringLiteral("Moneda"), QStringLiteral("Moneda")},
        {QStringLiteral("Base Imponible en Nuevos Soles"), QStringLiteral("Base_Soles")},
        {QStringLiteral("IGV en Nuevos Soles"), QStringLiteral("IGV_Soles")},
        {QStringLiteral("Base Imponible en Dólares"), QStringLiteral("Base_Dolares")},
        {QStringLiteral("IGV en Dólares"), QStringLiteral("IGV_Dolares")},
        {QStringLiteral("Valor Total del CDP"), QStringLiteral("Valor_Total")},
        {QStringLiteral("Correlativo"), QStringLiteral("Num_correl")},
    });

    // The export detail columns (15 on) are captioned by their fields,
    // except the swap ones and the agency RUC, which shows no field.
    Columnas exportaciones = {
        {QStringLiteral("Tipo de pago"), QStringLiteral("Tip_pago")},
        {QStringLiteral("Periodo del CDP"), QStringLiteral("PeriodoCDP")},
        {QStringLiteral("Comprobante de pago"), QStringLiteral("Des_pago")},
        {QStringLiteral("Serie"), QStringLiteral("num_serie_cdp")},
        {QStringLiteral("Nº del comprobante de pago"), QStringLiteral("Num_CDP")},
        {QStringLiteral("Fecha de emisión"), QStringLiteral("Fecha_CDP")},
        {QStringLiteral("Correlativo"), QStringLiteral("Num_correl")},
        {QStringLiteral("Tipo de Persona"), QStringLiteral("Des_persona")},
        {QStringLiteral("Tipo de Documento del Cliente"), QStringLiteral("Des_Documento")},
        {QStringLiteral("Número de Documento del Cliente"), QStringLiteral("num_docsel")},
        {QStringLiteral("Moneda"), QStringLiteral("Moneda")},
        {QStringLiteral("Base Imponible en Nuevos Soles"), QStringLiteral("Base_Soles")},
        {QStringLiteral("Base Imponible en Dólares"), QStringLiteral("Base_Dolares")},
        {QStringLiteral("Tipo de Exportacion"), QStringLiteral("Tip_Exportacion")},
        {QStringLiteral("Tipo de Exportacion"), QStringLiteral("Des_Exportacion")},
    };
    // These start at index 15, the first column that Muestra_Exporta hides.
    exportaciones += nombres({"Num_dua", "Mto_Fob_Fact", "Mto_Fob_parte", "Por_Particip", "Num_Ruc_Oper"});
    // Captioned by their fields, but bound to different names. The date binds to Fec_Ejec_Swap1,
    // the select's formatted alias.
    exportaciones += Columnas{{QStringLiteral("Num_Const_swap"), QStringLiteral("Num_Const_Swap")},
                              {QStringLiteral("Cod_Banco_swap"), QStringLiteral("Cod_Banco_Swap")},
                              {QStringLiteral("Fec_Ejec_Swap"), QStringLiteral("Fec_Ejec_Swap1")}};
    exportaciones += nombres({"Ctd_metal_Swap", "Cod_Unid_Swap", "Num_Ruc_Swap"});
    // Bound to Num_correl_CDP, which Carga_Exporta's select fills with NULL.
    exportaciones += Columnas{{QStringLiteral("Num_Ruc_agencia"), QStringLiteral("Num_correl_CDP")}};
    exportaciones += nombres({"Tip_Cambio", "Num_dua_def", "Mto_Fob_fact_def", "fec_regulariz_def", "fec_embarque_def",
                              "Num_dua_tem", "Mto_Fob_fact_tem", "fec_regulariz_tem"});
    // 35 columns. The select's Est_Ruc_Oper and Est_Ruc_Swap have none.
    DatExporta_->model()->setColumns(exportaciones);

    // The three date fields bind to the "2" aliases that only Carga_RT's select makes.
    DatRT_->model()->setColumns({
        {QStringLiteral("Número Paspte"), QStringLiteral("num_id_turista")},
        {QStringLiteral("Apellido Pat."), QStringLiteral("des_ape_pat")},
        {QStringLiteral("Apellido Mat."), QStringLiteral("des_ape_mat")},
        {QStringLiteral("Primer Nom."), QStringLiteral("des_pri_nom")},
        {QStringLiteral("Segundo Nombre"), QStringLiteral("des_seg_nom")},
        {QStringLiteral("País Res"), QStringLiteral("cod_pais_res")},
        {QStringLiteral("Fecha Ingreso País"), QStringLiteral("fec_ing_pais2")},
        {QStringLiteral("Fecha Inicio Paquete"), QStringLiteral("fec_ini_paq2")},
        {QStringLiteral("Fecha Fin Paquete"), QStringLiteral("fec_fin_paq2")},
        {QStringLiteral("Precio Unitario (S/.)"), QStringLiteral("mto_unit")},
        {QStringLiteral("Factura Referenciada"), QStringLiteral("facturareferenciada")},
        {QStringLiteral("DP"), QStringLiteral("val_dp")},
        {QStringLiteral("TP"), QStringLiteral("val_tp")},
        {QStringLiteral("Considerado Exportado"), QStringLiteral("val_exportado")},
        {QStringLiteral("num_correl"), QStringLiteral("num_correl")},
        {QStringLiteral("per_cdp"), QStringLiteral("per_cdp")},
    });

    DatDUAS_->model()->setColumns({
        {QStringLiteral("Cod_aduana"), QStringLiteral("Cod_aduana")},
        {QStringLiteral("Aduana"), QStringLiteral("Aduana")},
        {QStringLiteral("Año de la DUA"), QStringLiteral("Anho_Dua")},
        {QStringLiteral("Nº correlativo de la DUA"), QStringLiteral("Corr_dua")},
        {QStringLiteral("Fecha de regularización"), QStringLiteral("Fec_DUA")},
        {QStringLiteral("Fecha de embarque"), QStringLiteral("Fec_Embarque")},
        {QStringLiteral("Valor FOB en US$"), QStringLiteral("Mto_FOB")},
    });
}

// Looks up a label by object name. Qt returns null when none matches, and every caller here calls
// setText at once, so each name passed must name a label in the window.
QLabel* frm463::Etiqueta(const char* nombre) const
{
    return findChild<QLabel*>(QLatin1String(nombre));
}

void frm463::Carga_Compras(const QString& tabla)
{
    // Held until return, so the wait cursor also covers the refresh and the IGV walk.
    const Cursor cursor;
    const QString t = TablaLista(tabla, QStringLiteral("TMP_F0463COMPRA"));
    // Every amount column counts only lines with positive IGV, while Listado keeps a voucher on a
    // positive base. A voucher with a base but no positive IGV line is listed with empty amounts
    // and currency.
    const QString igvPositivo = Igv + QStringLiteral(" > 0");
    // Both branches of the UNION ALL have 22 columns. ORDER BY goes by position: period, then the
    // description descending, then payment type, description, series and number.
    const QString sql =
        QStringLiteral("SELECT NULL AS Tip_Registro, t.PeriodoCDP AS PeriodoCDP, ")
        + Catalogo("500", QStringLiteral("c.tip_registro")) + QStringLiteral(" AS Des_Registro, c.tip_pago AS Tip_pago, ")
        + Catalogo("233", QStringLiteral("c.tip_pago"), QStringLiteral("substr(Funcion, 1, 79)"))
        + QStringLiteral(" AS Des_pago, ") + Serie + QStringLiteral(" AS num_serie_cdp, c.num_cdp AS Num_CDP, ")
        + QStringLiteral("strftime('%d/%m/%Y', c.fec_emision) AS Fecha_CDP, ")
        + Catalogo("502", QStringLiteral("c.tip_persona")) + QStringLiteral(" AS Des_persona, ")
        + Catalogo("044", QStringLiteral("c.tip_docsel"), QStringLiteral("substr(Funcion, 32, 12)"))
        + QStringLiteral(" AS Des_Documento, c.num_docsel AS num_docsel, ") + SiNo(QStringLiteral("c.ind_detracc"))
        + QStringLiteral(" AS ind_detracc, (SELECT trim(substr(Funcion, 1, 79)) FROM PARAM WHERE Numero = '512' "
                         "AND substr(Argumento, 1, 5) = c.tip_tasa) AS Des_tasaDET, c.num_const_det AS num_const_det, ")
        + SiNo(QStringLiteral("c.ind_retencion")) + QStringLiteral(" AS ind_retencion, ")
        + Moneda(Promedio(igvPositivo)) + QStringLiteral(" AS Moneda, ") + Sumas(Venta, igvPositivo + QStringLiteral(" AND ") + Soles)
        + QStringLiteral(" AS Base_Soles, ") + Sumas(Igv, igvPositivo + QStringLiteral(" AND ") + Soles)
        + QStringLiteral(" AS IGV_Soles, ") + Sumas(Venta, igvPositivo + QStringLiteral(" AND ") + Dolares)
        + QStringLiteral(" AS Base_Dolares, ") + Sumas(Igv, igvPositivo + QStringLiteral(" AND ") + Dolares)
        + QStringLiteral(" AS IGV_Dolares, ") + Sumas(Venta + QStringLiteral(" + ") + Igv, igvPositivo)
        + QStringLiteral(" AS Valor_Total, c.num_correl AS Num_correl")
        + Listado().arg(t) + QStringLiteral(" UNION ALL SELECT '', '', '") + Eliminado + QStringLiteral("', ")
        + Vacios(19) + Borrados(t) + QStringLiteral(" ORDER BY 2, 3 DESC, 4, 5, 6, 7");
    // The data control is pointed at the shared connection before the query is set and refreshed.
    // Only then is it attached to the grid, so the grid's columns see the new rows.
    DatCompras_->setConnection(&contexto_.Conexion);
    DatCompras_->setRecordSource(sql);
    DatCompras_->refresh();
    DatCompras_->attach(GrdRegistroC_);
    GrdRegistroC_->resizeColumnsToContents();
    // The count includes the deleted-voucher marker rows.
    Etiqueta("LblReg_Compras")->setText(Cantidad + QString::number(DatCompras_->recordset().recordCount()));
    // The IGV totals walk the work table's lines again instead of reading the grid. They therefore
    // follow the same joins, but they are not cut by Listado's HAVING.
    Suma_ComprasIGV();
}

// Shows the work table as is. Unlike Carga_Compras, it leaves the count blank at zero rows and
// does not refresh the IGV totals.
void frm463::Carga_Compras_Vacio()
{
    DatCompras_->setConnection(&contexto_.Conexion);
    DatCompras_->setRecordSource(QStringLiteral("SELECT * FROM TMP_F0463COMPRA "));
    DatCompras_->refresh();
    DatCompras_->attach(GrdRegistroC_);
    GrdRegistroC_->resizeColumnsToContents();
    const int filas = DatCompras_->recordset().recordCount();
    Etiqueta("LblReg_Compras")->setText(filas == 0 ? QString() : Cantidad + QString::number(filas));
}

void frm463::Carga_Exporta(const QString& tabla)
{
    const Cursor cursor;
    const QString t = TablaLista(tabla, QStringLiteral("TMP_F0463EXPORTA"));
    // Exports count only lines with a positive base, the same test Listado's HAVING applies.
    const QString ventaPositiva = Venta + QStringLiteral(" > 0");
    // Both branches of the UNION ALL have 37 columns. The date of the swap is formatted when
    // strftime can read it, and shown raw otherwise.
    const QString sql =
        QStringLiteral("SELECT c.tip_pago AS Tip_pago, t.PeriodoCDP AS PeriodoCDP, ")
        + Catalogo("233", QStringLiteral("c.tip_pago"), QStringLiteral("substr(Funcion, 1, 79)"))
        + QStringLiteral(" AS Des_pago, ") + Serie + QStringLiteral(" AS num_serie_cdp, c.num_cdp AS Num_CDP, ")
        + QStringLiteral("strftime('%d/%m/%Y', c.fec_emision) AS Fecha_CDP, c.num_correl AS Num_correl, ")
        + Catalogo("502", QStringLiteral("c.tip_persona")) + QStringLiteral(" AS Des_persona, ")
        + Catalogo("044", QStringLiteral("c.tip_docsel"), QStringLiteral("substr(Funcion, 32, 12)"))
        + QStringLiteral(" AS Des_Documento, c.num_docsel AS num_docsel, ")
        + Moneda(Promedio(ventaPositiva)) + QStringLiteral(" AS Moneda, ") + Sumas(Venta, ventaPositiva + QStringLiteral(" AND ") + Soles)
        + QStringLiteral(" AS Base_Soles, ") + Sumas(Venta, ventaPositiva + QStringLiteral(" AND ") + Dolares)
        + QStringLiteral(" AS Base_Dolares, t.Tip_Exportacion AS Tip_Exportacion, ")
        + Catalogo("507", QStringLiteral("t.Tip_Exportacion"))
        + QStringLiteral(" AS Des_Exportacion, t.Num_Dua, t.Mto_Fob_Fact, t.Mto_Fob_Parte, t.Por_Particip, "
                         "t.Num_Ruc_Oper, t.Num_const_Swap, t.Cod_Banco_Swap, "
                         "COALESCE(strftime('%d/%m/%Y', t.Fec_Ejec_Swap), t.Fec_Ejec_Swap) AS Fec_Ejec_Swap1, "
                         "t.Ctd_Metal_Swap, t.Cod_Unid_Swap, t.Num_Ruc_Swap, NULL AS Num_correl_CDP, t.Tip_Cambio, "
                         "t.Num_dua_def, t.Mto_Fob_fact_def, t.fec_regulariz_def, t.fec_embarque_def, t.Num_dua_tem, "
                         "t.Mto_Fob_fact_tem, t.fec_regulariz_tem, t.Est_Ruc_Oper, t.Est_Ruc_Swap")
        + Listado().arg(t) + QStringLiteral(" UNION ALL SELECT '', '', '") + Eliminado + QStringLiteral("', ")
        + Vacios(30) + QStringLiteral(", '") + Eliminado + QStringLiteral("', ") + Vacios(3) + Borrados(t)
        + QStringLiteral(" ORDER BY 2, 1, 3, 4, 5");
    DatExporta_->setConnection(&contexto_.Conexion);
    DatExporta_->setRecordSource(sql);
    DatExporta_->refresh();
    // Attaching, sizing and hiding the detail columns are shared with the empty loader.
    Muestra_Exporta();
    Etiqueta("LblReg_Exportacion")->setText(Cantidad + QString::number(DatExporta_->recordset().recordCount()));
}

// Leaves LblReg_Exportacion as it was.
void frm463::Carga_Exporta_Vacio()
{
    DatExporta_->setConnection(&contexto_.Conexion);
    DatExporta_->setRecordSource(QStringLiteral("SELECT * FROM TMP_F0463EXPORTA "));
    DatExporta_->refresh();
    Muestra_Exporta();
}

void frm463::Muestra_Exporta()
{
    DatExporta_->attach(GrdRegistroV_);
    GrdRegistroV_->resizeColumnsToContents();
    // The per-type detail columns stay out of sight.
    const int columnas = DatExporta_->model()->columnCount();
    // Indexes start at 0, so columns 0 to 14 stay visible and all later ones, from Num_Dua on, are
    // hidden.
    for (int columna = 0; columna < columnas; ++columna)
        GrdRegistroV_->setColumnHidden(columna, columna >= 15);
}

// Reverses Moneda: " Dólares " gives "2". A name not in the table comes back trimmed, so a code,
// or an average that Moneda showed as a number, passes through unchanged.
QString frm463::Codigo_Moneda(const QString& nombre)
{
    for (const NombreMoneda& m : NombresMoneda)
        if (nombre.trimmed() == QString::fromUtf8(m.nombre))
            return QLatin1String(m.codigo);
    return nombre.trimmed();
}

// Returns a null QVariant when the cursor is before the first row, past the last, or the column is
// out of range. Callers therefore never read a cell that is not there.
QVariant frm463::Celda_Exporta(int columna) const
{
    const db::Recordset& filas = DatExporta_->recordset();
    if (filas.eof() || filas.bof() || columna < 0 || columna >= filas.fieldCount())
        return {};
    return filas.value(columna);
}

// The shared context is marked MODIFICA before the dialog is built from it. Form_Load runs before
// the dialog is shown modally, with this window passed in.
void frm463::Abre_TipoExp()
{
    contexto_.sAccion = QStringLiteral("MODIFICA");
    FrmTipoExp ventana(contexto_, *this, this);
    ventana.Form_Load();
    ui::showModal(ventana);
}

void frm463::Carga_RT()
{
    DatRT_->setConnection(&contexto_.Conexion);
    DatRT_->setRecordSource(QStringLiteral(
        "SELECT strftime('%d/%m/%Y', fec_ini_paq) AS fec_ini_paq2, strftime('%d/%m/%Y', fec_fin_paq) AS fec_fin_paq2, "
        "strftime('%d/%m/%Y', fec_ing_pais) AS fec_ing_pais2, "
        "COALESCE(num_serie_ref, '') || COALESCE(num_doc_ref, '') AS facturareferenciada, * FROM TMP_F0463TURISTA"));
    DatRT_->refresh();
    DatRT_->attach(GrdRegistroRT_);
    GrdRegistroRT_->resizeColumnsToContents();
    // Period first, then RUC, in the order of the placeholders in `donde`.
    const QVariantList clave = {contexto_.sPeriodo, contexto_.sRuc};
    const QString donde = QStringLiteral(" FROM TMP_F0463PAQTURIST WHERE per_declaracion = ? AND num_doc_id_d = ?");
    // A sum over every package row of the declaration, done as money.
    const Currency monto = Suma(contexto_.Conexion, QStringLiteral("SELECT mto_cons_exp") + donde, clave);
    Etiqueta("lblMontoExportado")
        ->setText(monto < Currency() ? vb::Format(-monto, QStringLiteral("(###,###,###,##0.#0)"))
                                     : vb::Format(monto, PatronMonto));
    // COALESCE gives 0 instead of NULL when no package row matches.
    Etiqueta("lblNumeroRegistrosNo")
        ->setText(QString::number(
            contexto_.Conexion.scalar(QStringLiteral("SELECT COALESCE(SUM(cnt_noexporta), 0)") + donde, clave).toLongLong()));
}

// The select has no formatted date aliases, so those three grid columns find no field. The amount
// and count labels are left untouched.
void frm463::Carga_RT_Vacio()
{
    DatRT_->setConnection(&contexto_.Conexion);
    DatRT_->setRecordSource(QStringLiteral("SELECT COALESCE(num_serie_ref, '') || COALESCE(num_doc_ref, '') AS "
                                           "facturareferenciada, * FROM TMP_F0463TURISTA "));
    DatRT_->refresh();
    DatRT_->attach(GrdRegistroRT_);
    GrdRegistroRT_->resizeColumnsToContents();
}

void frm463::Suma_ComprasIGV()
{
    // Both totals from one walk of the lines.
    Currency soles, dolares;
    // One query fills both totals. Lines in codes other than 1, 9 and 2 are filtered out, so they
    // count toward neither.
    RecorreCompras(contexto_.Conexion, QStringLiteral("Mto_Igv"), QStringLiteral(" AND v.tip_moneda IN ('1', '9', '2')"),
                   [&](const QString& moneda, Currency monto) { (EnSoles(moneda) ? soles : dolares) += monto; });
    Etiqueta("LblIGVSoles")->setText(TextoTotal(soles));
    Etiqueta("LblIGVDolares")->setText(TextoTotal(dolares));
}

QString frm463::Suma_Compras(const QString& columna, const QString& moneda)
{
    // The money sum is returned as text. A currency word other than soles or dolares sums every
    // line.
    return vb::numberText(SumaCompras(contexto_.Conexion, columna, moneda));
}

void frm463::Cuenta_Suma_DUAS()
{
    // The DUA count label is blank at zero rows, like Carga_Compras_Vacio's count.
    const int filas = ModuloExp::Cuenta_Registros(contexto_, QStringLiteral("TMP_F0463DUA"), QString());
    Etiqueta("LblCuenta_DUA")->setText(filas == 0 ? QString() : Cantidad + QString::number(filas));
    Etiqueta("lblTotal_DUAS")
        ->setText(TextoTotal(SumaMontos(contexto_.Conexion, QStringLiteral("TMP_F0463DUA"), QStringLiteral("mto_fob"))));
}

QString frm463::Suma_Montos(const QString& tabla, const QString& columna)
{
    return vb::numberText(SumaMontos(contexto_.Conexion, tabla, columna));
}

// Any positive count is true. A failing query is shown to the user and returns false, so the
// callers cannot tell a failure from "none".
bool frm463::Existe(const QString& sql, const QVariantList& parametros)
{
    try {
        return contexto_.Conexion.scalar(sql, parametros).toLongLong() > 0;
    } catch (const db::DbError& error) {
        ModuloExp::Muestra_Error_Consulta(error);
        return false;
    }
}

bool frm463::Faltan_Exportaciones()
{
    // A missing type and an empty one both count as missing.
    return Existe(QStringLiteral("SELECT count(*) FROM TMP_F0463EXPORTA WHERE COALESCE(Tip_Exportacion, '') = ''"));
}

bool frm463::Existe_DUAS_EN_EXPORTACIONES(const QString& dua)
{
    // The DUA number is bound as a parameter, not spliced in.
    return Existe(QStringLiteral("SELECT count(*) FROM TMP_F0463EXPORTA WHERE Num_Dua = ?"), {dua});
}

bool frm463::Existe_ALGUNA_DUA_EXPORTACIONES()
{
    // True when at least one listed DUA is referenced by an export row.
    return Existe(QStringLiteral("SELECT count(*) FROM TMP_F0463DUA WHERE num_dua IN "
                                 "(SELECT Num_Dua FROM TMP_F0463EXPORTA)"));
}

bool frm463::Existe_EXPORTACIONES()
{
    // Checks the permanent table, not the work table, by the context's RUC and period, in the
    // order of the placeholders.
    return Existe(QStringLiteral("SELECT count(*) FROM F0463EXPORTA WHERE DOC_ID_D = ? AND PERIODO = ? "
                                 "AND FORMULARIO = '0463'"),
                  {contexto_.sRuc, contexto_.sPeriodo});
}

bool frm463::Existe_RT()
{
    // By the declaration's period: a package may belong to an earlier voucher period.
    return Existe(QStringLiteral("SELECT count(*) FROM F0463TURISTA WHERE NUM_DOC_ID_D = ? AND PER_DECLARACION = ? "
                                 "AND COD_FORMULARIO = '0463'"),
                  {contexto_.sRuc, contexto_.sPeriodo});
}
