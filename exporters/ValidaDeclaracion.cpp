// The consistency check of the open declaration and the checks it runs on
// the work tables and the register.

#include "ValidaDeclaracion.h"

#include "FrmConsist.h"
#include "ModuloExp.h"
#include "controls/DataControl.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "frm463.h"
#include "text/Ansi.h"
#include "ui/MsgBox.h"
#include "values/Currency.h"
#include "values/Values.h"

#include <QButtonGroup>
#include <QDir>
#include <QTableView>
#include <QTextStream>

namespace ValidaDeclaracion {

namespace {

// Marks a package row as a full invoice (FR) in val_factura_paq; any other value sends an invoice
// to the partial-payment check.
const QString Si = QStringLiteral("SI");

// A count that reports its own failure and then counts nothing.
qint64 cuenta(ContextoExp& context, const QString& sql, const QVariantList& parametros, bool& ok)
{
    // ok is set before the query, so it ends false only when the query throws. In that case the
    // error is shown and the count is 0.
    try {
        ok = true;
        return context.Conexion.scalar(sql, parametros).toLongLong();
    } catch (const db::DbError& error) {
        ModuloExp::Muestra_Error_Consulta(error);
        ok = false;
        return 0;
    }
}

// A failed count reads as 0 and so as "nothing found". The ok flag is ignored here, so a failing
// check never adds a finding.
bool hay(ContextoExp& context, const QString& sql, const QVariantList& parametros)
{
    bool ok = false;
    return cuenta(context, sql, parametros, ok) > 0;
}

// Null gives 0, and a Currency value is taken as is. Text is first read exactly. Only text that
// cannot be read that way goes through vb::Val and a double, which can lose exactness.
Currency monto(const QVariant& valor)
{
    if (valor.isNull())
        return {};
    if (valor.metaType() == QMetaType::fromType<Currency>())
        return valor.value<Currency>();
    if (const auto leido = Currency::parse(valor.toString()))
        return *leido;
    return Currency::fromDouble(vb::Val(valor.toString()));
}

// The yyyyMMdd key makes text order follow date order, so "20240105" < "20240210" compares the
// same way the dates do. A datetime is cut to its day first.
QString fechaClave(const QVariant& valor)
{
    const QDate fecha = valor.typeId() == QMetaType::QDateTime ? valor.toDateTime().date() : valor.toDate();
    return fecha.isValid() ? fecha.toString(QStringLiteral("yyyyMMdd")) : QString();
}

// The declarant's selling rate of the voucher's issue day, for amounts that
// are not in soles.
const QString Cambio = QStringLiteral(
    "(SELECT t.mto_venta FROM TIPOCAMBIO t WHERE t.Tip_doc_d = 6 AND t.Doc_id_d = ? "
    "AND date(t.fec_cambio) = date(c.fec_emision))");

// The taxable bases of the selected amount lines in soles; a line without
// its day's rate adds nothing.
Currency baseEnSoles(ContextoExp& context, const QString& desde, const QVariantList& parametros)
{
    // Cambio's one placeholder comes before those of `desde`, so the declarant's RUC is bound
    // first and the caller's parameters follow. `desde` must name the voucher table as c, because
    // Cambio reads c.fec_emision.
    const db::Recordset lineas = context.Conexion.query(
        QStringLiteral("SELECT v.tip_moneda, v.mto_venta, ") + Cambio + desde, QVariantList{context.sRuc} + parametros);
    Currency total;
    for (int r = 0; r < lineas.recordCount(); ++r) {
        const Currency base = monto(lineas.valueAt(r, 1));
        // Currency "1" is soles and is added as it stands. Any other currency is multiplied by its
        // day's rate; for example, a base of 100.00 at 3.271 adds 327.10. A line whose rate is
        // null is skipped.
        if (lineas.valueAt(r, 0).toString() == QLatin1String("1"))
            total += base;
        else if (!lineas.valueAt(r, 2).isNull())
            total += base.multipliedBy(monto(lineas.valueAt(r, 2)));
    }
    return total;
}

// One package invoice or note with its voucher.
struct Paquete {
    // validacionTotal13 fills these fields by position from its SELECT columns 0 to 13. Their
    // order must match that query's column order. pagado, paquetes and emision stay QVariant so
    // that a null can be told apart from zero.
    QString correlativo;
    QString periodoDeclaracion;
    QString tipoPago;
    QString factura;          // val_factura_paq
    QVariant pagado;
    QString serie;
    QString numero;
    QString formaPago;
    QString operacion;
    QVariant paquetes;
    QString serieReferida;
    QString numeroReferido;
    QVariant emision;
    QString periodo;          // the voucher's register period

    // Series and number trimmed and joined by a hyphen: " F001 " and "25" give "F001-25".
    QString comprobante() const { return serie.trimmed() + QLatin1Char('-') + numero.trimmed(); }
};

QString revisaNota(const Paquete& p)
{
    // A note passes only when its declaration period equals its register period. Type "07" is
    // named a credit note in the message; any other non-invoice type is named a debit note.
    if (p.periodoDeclaracion == p.periodo)
        return {};
    return (p.tipoPago == QLatin1String("07")
                ? QStringLiteral("En la exportación de paquetes turísticos, Nota de Crédito ")
                : QStringLiteral("En la exportación de paquetes turísticos, Nota de Débito "))
        + p.comprobante()
        + QStringLiteral(" deben corresponder al periodo por el cual se presenta la declaración del JXW Exportadores");
}

// A partial payment (FPP) must name a full invoice (FR) of the same
// declaration, issued on or before it.
QString revisaPagoParcial(ContextoExp& context, const Paquete& p)
{
    // Finds the FR by the series and number that the payment references, among the same
    // declarant's package rows of the same declaration marked "SI". Row 0 is the first in period
    // and correlative order, and its date is the one compared.
    const db::Recordset fr = context.Conexion.query(
        QStringLiteral("SELECT c.fec_emision FROM COMP_VTA c JOIN TMP_F0463PAQTURIST t ON c.num_correl = t.num_correl "
                       "AND c.Doc_id_d = t.num_doc_id_d AND c.Periodo = t.per_cdp "
                       "WHERE c.num_serie_cdp = ? AND c.num_cdp = ? AND c.Doc_id_d = ? AND t.per_declaracion = ? "
                       "AND t.val_factura_paq = 'SI' ORDER BY t.per_cdp, t.num_correl"),
        {p.serieReferida, p.numeroReferido, context.sRuc, p.periodoDeclaracion});
    if (fr.isEmpty())
        return QStringLiteral("La FPP número ") + p.comprobante() + QStringLiteral(" hace referencia a una FR que no existe.");
    // The payment's issue day must not come after the FR's. This is a text comparison of the date
    // keys.
    if (fechaClave(p.emision) > fechaClave(fr.valueAt(0, 0)))
        return QStringLiteral("Para el CDP ") + p.comprobante()
            + QStringLiteral(" la Fecha de Emisión debe ser menor o igual a la Fecha de la FR asociado");
    return {};
}

// A full invoice (FR): its packages cover its tourists, and its base with
// those of the payments that name it covers their unit prices.
QString revisaFactura(ContextoExp& context, const Paquete& p)
{
    // A null or negative package count stops this check before any tourist or amount is read.
    if (p.paquetes.isNull() || p.paquetes.toLongLong() < 0)
        return QStringLiteral("Para el CDP ") + p.comprobante()
            + QStringLiteral(" la cantidad de paquetes turísticos vendidos debe ser mayor o  igual a cero.");
    // RUC, register period and correlative as a number. This key selects both the invoice's
    // tourists and its own amount lines.
    const QVariantList propio = {context.sRuc, p.periodo, p.correlativo.toLongLong()};
    const db::Recordset turistas = context.Conexion.query(
        QStringLiteral("SELECT mto_unit FROM TMP_F0463TURISTA WHERE num_doc_id_d = ? AND per_cdp = ? AND num_correl = ?"),
        propio);
    Currency precios;
    for (int r = 0; r < turistas.recordCount(); ++r)
        precios += monto(turistas.valueAt(r, 0));

    const QString lineas = QStringLiteral(
        " JOIN VAL_OPE_IMP v ON v.Tip_doc_d = 6 AND v.Doc_id_d = c.Doc_id_d AND v.Periodo = c.Periodo "
        "AND v.num_correl = c.num_correl");
    // The invoice's own taxable base, converted to soles.
    const Currency factura = baseEnSoles(
        context, QStringLiteral(" FROM COMP_VTA c") + lineas + QStringLiteral(" WHERE c.Doc_id_d = ? AND c.Periodo = ? AND c.num_correl = ?"),
        propio);
    // The bases in soles of every package voucher whose referenced series and number equal this
    // invoice's, meaning the payments that name it.
    const Currency pagos = baseEnSoles(
        context,
        QStringLiteral(" FROM TMP_F0463PAQTURIST p JOIN COMP_VTA c ON c.Doc_id_d = p.num_doc_id_d AND c.Periodo = p.per_cdp "
                       "AND c.num_correl = p.num_correl")
            + lineas + QStringLiteral(" WHERE p.num_serie_ref = ? AND p.num_doc_ref = ?"),
        {p.serie, p.numero});

    // The number of tourist rows may not exceed the declared package count. For example, 3
    // tourists against 2 packages is a finding.
    if (turistas.recordCount() > p.paquetes.toLongLong())
        return QStringLiteral("En la exportación de paquetes turísticos, la cantidad de paquetes de la factura ")
            + p.comprobante()
            + QStringLiteral(" debe ser menor o igual a la cantidad de paquetes pendientes de imputarse");
    // Example: unit prices of 500 against an invoice base of 300 and payments of 150 give 450 <
    // 500, which is a finding.
    if (pagos + factura < precios)
        return QStringLiteral("Para el CDP ") + p.comprobante()
            + QStringLiteral(" la suma de los precios unitarios de la RT debe ser menor o igual a la suma de las bases "
                             "imponibles de la FR más la FPP");
    return {};
}

QString revisaPaquete(ContextoExp& context, const Paquete& p)
{
    // Checks run in order and the first message wins. Non-invoices get only the period check. An
    // invoice first needs a paid amount, a payment form and an operation number, then passes the
    // paid-amount check, and only then the FR or partial-payment check.
    if (p.tipoPago != QLatin1String("01"))
        return revisaNota(p);
    if (p.pagado.isNull() || p.formaPago.trimmed().isEmpty() || p.operacion.trimmed().isEmpty())
        return QStringLiteral("El CDP ") + p.comprobante()
            + QStringLiteral(" no tiene registrado el monto pagado y/o la forma de pago");
    if (!ModuloExp::Valida_Monto_Pagado(context, context.sRuc, p.periodo, p.correlativo, monto(p.pagado), p.serie,
                                        p.numero))
        return QStringLiteral("El monto pagado en el CDP ") + p.comprobante()
            + QStringLiteral(" debe ser mayor o igual a la base imponible de la factura menos las notas de crédito "
                             "asociada");
    return p.factura == Si ? revisaFactura(context, p) : revisaPagoParcial(context, p);
}

} // namespace

bool VALIDA_Periodo_COMPRAS(ContextoExp& context)
{
    // True means a finding: a loaded purchase of the declarant lies outside the declared period.
    return hay(context,
               QStringLiteral("SELECT count(*) AS nReg FROM TMP_F0463COMPRA WHERE Doc_id_d = ? AND PeriodoCDP <> ?"),
               {context.sRuc, context.sPeriodo});
}

bool VALIDA_Exportadores(ContextoExp& context)
{
    // True when an export of types 06 to 11 lies in a period other than the declaration's.
    return hay(context,
               QStringLiteral("SELECT count(*) AS nReg FROM TMP_F0463EXPORTA WHERE Doc_id_d = ? AND PeriodoCDP <> ? "
                              "AND Tip_Exportacion IN ('06', '07', '08', '09', '10', '11')"),
               {context.sRuc, context.sPeriodo});
}

bool VALIDA_ExpServicios(ContextoExp& context)
{
    const QVariantList clave = {context.sRuc, context.sPeriodo};
    bool ok = false;
    // Each count stops the check on failure. In that case the answer is false and no count message
    // is shown.
    const qint64 exportaciones = cuenta(
        context,
        QStringLiteral("SELECT count(*) AS nReg FROM TMP_F0463EXPORTA WHERE Doc_id_d = ? AND PeriodoCDP = ? "
                       "AND Tip_Exportacion IN ('07')"),
        clave, ok);
    if (!ok)
        return false;
    const qint64 servicios = cuenta(
        context,
        QStringLiteral("SELECT count(*) AS nReg FROM TMP_F0463EXPSER WHERE num_doc_id_d = ? AND per_declaracion = ?"),
        clave, ok);
    if (!ok)
        return false;
    // Both counts are shown in message boxes on every call, whatever the outcome.
    ui::MsgBox(QStringLiteral(" Cantidad Exportaciones : ") + QString::number(exportaciones));
    ui::MsgBox(QStringLiteral(" Cantidad Exportaciones Servicio : ") + QString::number(servicios));
    // A finding when the number of type-07 exports differs from the number of service-detail rows.
    return exportaciones != servicios;
}

// Returns the first finding as a message, or an empty string when there is none. It reviews the
// package rows in period and correlative order and stops at the first failing row. After that it
// looks for one package voucher with a non-soles line that has no rate for its issue day.
QString validacionTotal13(ContextoExp& context)
{
    db::Connection& conexion = context.Conexion;
    const db::Recordset filas = conexion.query(QStringLiteral(
        "SELECT p.num_correl, p.per_declaracion, c.tip_pago, p.val_factura_paq, p.mto_pagado_cdp, c.num_serie_cdp, "
        "c.num_cdp, p.cod_forma_pag, p.num_operacion, p.cnt_paq_vendido, p.num_serie_ref, p.num_doc_ref, "
        "c.fec_emision, c.Periodo "
        "FROM TMP_F0463PAQTURIST p JOIN COMP_VTA c ON c.Doc_id_d = p.num_doc_id_d AND c.Periodo = p.per_cdp "
        "AND c.num_correl = p.num_correl ORDER BY p.per_cdp, p.num_correl"));
    for (int r = 0; r < filas.recordCount(); ++r) {
        const auto texto = [&](int columna) { return db::Recordset::textOf(filas.valueAt(r, columna)); };
        // Positional fill: the column indexes must follow the SELECT above. Columns 4, 9 and 12
        // are kept raw so that nulls survive.
        const Paquete paquete = {texto(0),  texto(1),  texto(2),  texto(3),         filas.valueAt(r, 4),
                                 texto(5),  texto(6),  texto(7),  texto(8),         filas.valueAt(r, 9),
                                 texto(10), texto(11), filas.valueAt(r, 12), texto(13)};
        const QString hallazgo = revisaPaquete(context, paquete);
        if (!hallazgo.isEmpty())
            return hallazgo;
    }

    // Amounts in another currency need the declarant's rate of their day.
    const db::Recordset sinCambio = conexion.query(
        QStringLiteral("SELECT c.num_serie_cdp, c.num_cdp FROM VAL_OPE_IMP voi JOIN COMP_VTA c ON voi.Doc_id_d = c.Doc_id_d "
                       "AND voi.Periodo = c.Periodo AND voi.num_correl = c.num_correl "
                       "JOIN TMP_F0463PAQTURIST p ON c.Doc_id_d = p.num_doc_id_d AND c.Periodo = p.per_cdp "
                       "AND c.num_correl = p.num_correl "
                       "WHERE voi.tip_moneda <> '1' AND c.fec_emision IS NOT NULL AND NOT EXISTS ")
            + Cambio + QStringLiteral(" ORDER BY p.per_cdp, p.num_correl LIMIT 1"),
        {context.sRuc});
    // Only the first voucher without a rate is reported, because the query has LIMIT 1.
    if (!sinCambio.isEmpty())
        return QStringLiteral("Para el CDP ") + db::Recordset::textOf(sinCambio.valueAt(0, 0)).trimmed() + QLatin1Char('-')
            + db::Recordset::textOf(sinCambio.valueAt(0, 1)).trimmed()
            + QStringLiteral(" debe existir tipo de cambio para la fecha de emisión");
    return {};
}

} // namespace ValidaDeclaracion

// ---- The consistency check of the declaration window ----

namespace {

// The text that the lists show in a voucher's column when the voucher left the register. The grid
// is sorted so that such rows come first.
const QString Eliminado = QStringLiteral("*****ELIMINADO*****");
const QString EnAdquisiciones = QStringLiteral(" (opción ubicada en el rubro Comprobantes de Adquisiciones)");
const QString EnExportaciones =
    QStringLiteral(" (opción ubicada en el rubro Documentos de Exportaciones - Información de Exportaciones)");
const QString EnResumen = QStringLiteral(" (opción ubicada en el rubro Resumen de comprobantes)");

// The list's first row, where the rows of vouchers that left the register
// stand; the grid is left there. Null when the list has no such column.
QVariant primeraFila(controls::DataControl& datos, QTableView& grilla, int columna)
{
    // Side effects: the recordset moves to its first row, and the grid's current cell moves to row
    // 0.
    db::Recordset& filas = datos.recordset();
    filas.moveFirst();
    if (grilla.model())
        grilla.setCurrentIndex(grilla.model()->index(0, 0));
    // A column index past the list's width gives a null value, which never equals the marker.
    return columna < filas.fieldCount() ? filas.valueAt(0, columna) : QVariant();
}

} // namespace

// Tipo "2" runs silently: it skips the identification check, returns false at the first finding,
// returns true when there is none, and writes no file. Any other Tipo collects every finding,
// writes them to Mens.txt and shows either the list or a no-inconsistency message.
bool frm463::ValidaTodo(const QString& Tipo)
{
    using namespace ValidaDeclaracion;
    const bool silencioso = Tipo == QLatin1String("2");
    bool valido = true;
    QStringList lineas;
    if (!silencioso) {
        QString identificacion;
        QTextStream flujo(&identificacion);
        // ValIdent writes its own findings into the stream, and its answer is the starting
        // validity.
        valido = ValIdent(Tipo, &flujo);
        flujo.flush();
        // One finding per non-empty line, so the check's findings are appended after the
        // identification ones.
        lineas = identificacion.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // A finding: the silent check stops at it, the full one writes it down.
    const auto hallazgo = [&](const QString& linea) {
        valido = false;
        lineas << linea;
        return silencioso;
    };

    db::Recordset& compras = DatCompras_->recordset();
    db::Recordset& exportaciones = DatExporta_->recordset();
    if (optAdquis_->checkedId() == 1 && compras.isEmpty()
        && hallazgo(QStringLiteral(" Debe registrar su información de Comprobantes de Adquisiciones. ") + EnAdquisiciones))
        return false;
    // The deleted marker sits in column 2 of the purchase list and column 33 of the export list.
    if (!compras.isEmpty() && primeraFila(*DatCompras_, *GrdRegistroC_, 2).toString() == Eliminado
        && hallazgo(QStringLiteral(" Existen comprobantes de compras que han sido eliminados en el Hestral. Debe "
                                   "utilizar la opción refrescar para eliminarlas del JXW Exportadores")
                    + EnAdquisiciones))
        return false;
    if (optExporta_->checkedId() == 1 && exportaciones.isEmpty()
        && hallazgo(QStringLiteral(" Debe registrar su información de Comprobantes de Exportaciones. ") + EnExportaciones))
        return false;
    if (!exportaciones.isEmpty() && primeraFila(*DatExporta_, *GrdRegistroV_, 33).toString() == Eliminado
        && hallazgo(QStringLiteral(" Existen comprobantes de ventas externas que han sido eliminados en el Hestral. "
                                   "Debe utilizar la opción refrescar para eliminarlas del JXW Exportadores")
                    + EnExportaciones))
        return false;
    if (VALIDA_Periodo_COMPRAS(contexto_)
        && hallazgo(QStringLiteral(" Las adquisiciones deben informarse en el periodo de la declaración ")
                    + QStringLiteral(" (opción ubicada en el rubro Comprobantes de adquisiciones)")))
        return false;
    // Runs in both modes. A message that is only blank counts as no finding.
    const QString paquetes = validacionTotal13(contexto_);
    if (!paquetes.trimmed().isEmpty() && hallazgo(paquetes))
        return false;
    if (optDUAS_->checkedId() == 1 && DatDUAS_->recordset().isEmpty()
        && hallazgo(QStringLiteral(" Debe registrar su información de DUAS. ")
                    + QStringLiteral(" (opción ubicada en el rubro Documentos de Exportaciones - Información de DUAS)")))
        return false;
    if (!exportaciones.isEmpty() && Faltan_Exportaciones()
        && hallazgo(QStringLiteral(" Debe registrar el Tipo de Exportación en los Comprobantes de Venta Externa ")
                    + EnExportaciones))
        return false;
    if (VALIDA_Exportadores(contexto_)
        && hallazgo(QStringLiteral(" Los tipos de exportación 06, 07, 08, 09, 10, 11 no deben informarse en periodos "
                                   "de venta externa diferentes al periodo de la declaración.  ")
                    + EnExportaciones + QStringLiteral(" ")))
        return false;
    if (DatResumen_->recordset().isEmpty()
        && hallazgo(QStringLiteral(" Debe procesar el resumen de comprobantes. ") + EnResumen))
        return false;
    if (Cuenta_Visto_Bueno()
        && hallazgo(QStringLiteral(" Debe registrar la conformidad de los comprobantes mediante la opción de VºBº. ")
                    + EnResumen))
        return false;
    // This check runs in both modes and always shows its two count messages.
    if (VALIDA_ExpServicios(contexto_)
        && hallazgo(QStringLiteral(" Todos los Tipos de exportación 07 deben tener llenado su Detalle de Exportacion "
                                   "de Servicios. ")
                    + QStringLiteral(" (opción ubicada en el rubro Documentos de Exportaciones - Información de "
                                     "Exportaciones - Actualizar tipos de Exp. ) ")))
        return false;
    if (silencioso)
        return true;

    const QString ruta = QDir(contexto_.RutaSistema).filePath(QStringLiteral("Mens.txt"));
    // The path is stored in the context before writing, so it is set even when the write fails.
    contexto_.sArchivoInconsistencias = ruta;
    // A failed write reports the path and answers false, even when no finding was made.
    if (!ansi::writeLines(ruta, lineas)) {
        ui::MsgBox(QStringLiteral("No se pudo escribir el archivo de inconsistencias ") + ruta, ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("Error"));
        return false;
    }
    if (valido)
        ui::MsgBox(contexto_.nSemana == 9 ? QStringLiteral("La información de la boleta de pago no presenta inconsistencias.")
                                          : QStringLiteral("La información de la declaración no presenta inconsistencias."),
                   ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Mensaje"));
    else
        Muestra_Inconsistencias(contexto_, ruta, this);
    // False when either the identification check or any later check failed.
    return valido;
}
