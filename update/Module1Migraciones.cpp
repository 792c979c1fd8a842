// Older parts of a database brought to the structure the current programs
// use: payment means and reference documents become rows of their current
// tables, the voucher table is rebuilt with its current rate codes, and the
// service-export tables are created.

#include "Module1.h"
#include "Module1Interno.h"

#include "CheckCode.h"
#include "db/Transaction.h"
#include "values/Currency.h"
#include "values/Values.h"

#include <cstdlib>
#include <optional>

namespace Module1 {

namespace {

// Codes compared as text: 3 and 4 against ind_accion, 01 against tip_registro, 1 and 0 against
// ind_detracc, and 2 against the currency Get_Tipo_Moneda returns.
const QString Compra = QStringLiteral("3");
const QString Venta = QStringLiteral("4");
const QString Factura = QStringLiteral("01");
const QString ConDetraccion = QStringLiteral("1");
const QString SinDetraccion = QStringLiteral("0");
const QString EnDolares = QStringLiteral("2");
// Amounts are stored as text with two decimals and rates with three, through vb::Format.
const QString FormatoMonto = QStringLiteral("#########0.00");
const QString FormatoTasa = QStringLiteral("##0.000");

// A value that the conversion cannot read: the conversion stops and its
// tables stay as they were.
struct Rechazo {
    QString motivo;
};

// ---- Layouts ----

DefinicionTabla formaPago(const char* nombre)
{
    // The layout of FORMA_PAGO and of FORMA_PAGO1; Num_corr_pago in the key lets one voucher hold
    // several payments, and cNumero comes last because inserta writes the check code into the last
    // field.
    return {nombre,
            {{"Tip_doc_d", "BYTE"}, {"Doc_id_d", "TEXT(15)"}, {"Periodo", "TEXT(6)"}, {"Num_correl", "LONG"},
             {"Num_corr_pago", "LONG"}, {"Cod_pago", "TEXT(3)"}, {"Cod_banco", "TEXT(2)"}, {"Num_operac", "TEXT(30)"},
             {"Fec_operac", "DATETIME"}, {"Mto_operac", "TEXT(15)"}, {"cNumero", "TEXT(6)"}},
            "PrimaryKey",
            {"Tip_doc_d", "Doc_id_d", "Periodo", "Num_correl", "Num_corr_pago"},
            {}};
}

// The legacy layout, one row per grid cell named by Casilla; convierte uses it to make MEDIOS_PAGO
// again, empty, after its rows are converted.
const DefinicionTabla MediosPago = {
    "MEDIOS_PAGO",
    {{"Tip_doc_d", "BYTE"}, {"Doc_id_d", "TEXT(15)"}, {"Periodo", "TEXT(6)"}, {"num_correl", "LONG"},
     {"Casilla", "TEXT(3)"}, {"i_valor", "TEXT(30)"}, {"cNumero", "TEXT(6)"}},
    "PK_MEDIOS_PAGO",
    {"Tip_doc_d", "Doc_id_d", "Periodo", "num_correl", "Casilla"},
    {}};

// The copy for the submissions holds a two-character detraction mark.
DefinicionTabla compVta(const char* nombre, const char* clave, const char* tipoDetraccion)
{
    return {nombre,
            {{"Tip_doc_d", "BYTE"},        {"Doc_id_d", "TEXT(15)"},       {"Periodo", "TEXT(6)"},
             {"ind_accion", "TEXT(1)"},    {"tip_registro", "TEXT(2)"},    {"tip_pago", "TEXT(2)"},
             {"num_serie_cdp", "TEXT(20)"}, {"num_cdp", "TEXT(20)"},       {"fec_emision", "DATETIME"},
             {"tip_persona", "TEXT(2)"},   {"tip_docsel", "TEXT(2)"},      {"num_docsel", "TEXT(15)"},
             {"num_correl", "LONG"},       {"ind_estado", "TEXT(1)"},      {"ind_FueraPlazo", "TEXT(1)"},
             {"ind_detracc", tipoDetraccion}, {"tip_tasa", "TEXT(5)"},     {"num_const_det", "TEXT(15)"},
             {"ind_retencion", "TEXT(2)"}, {"cNumero", "TEXT(6)"}},
            clave,
            {"Doc_id_d", "Periodo", "ind_accion", "tip_pago", "num_serie_cdp", "num_cdp", "tip_persona", "tip_docsel",
             "num_docsel"},
            {{"ForeignKey", {"Doc_id_d", "Periodo", "num_correl", "ind_accion"}}}};
}

// The eight columns both reference layouts start with; the key is the first seven, and the check
// code of CDP_REFERENC rows covers the same seven.
const std::vector<Columna> ClaveReferencia = {
    {"Tip_doc_d", "BYTE"},          {"Doc_id_d", "TEXT(15)"},       {"Periodo", "TEXT(6)"},
    {"Num_Correl", "LONG"},         {"tip_doc_origen", "TEXT(2)"}, {"num_serie_cdp", "TEXT(20)"},
    {"num_doc_origen", "TEXT(20)"}, {"fec_emision", "DATETIME"}};
const std::vector<const char*> ColumnasClaveReferencia = {
    "Tip_doc_d", "Doc_id_d", "Periodo", "Num_Correl", "tip_doc_origen", "num_serie_cdp", "num_doc_origen"};

DefinicionTabla referencia(const char* nombre, const char* clave, const std::vector<Columna>& montos)
{
    // Shared columns, then the table's amounts, then cNumero, which must stay last for inserta.
    std::vector<Columna> columnas = ClaveReferencia;
    columnas.insert(columnas.end(), montos.begin(), montos.end());
    columnas.push_back({"cNumero", "TEXT(6)"});
    return {nombre, columnas, clave, ColumnasClaveReferencia, {}};
}

DefinicionTabla cdpReferenc(const char* nombre, const char* clave)
{
    return referencia(nombre, clave,
                      {{"mto_base_dolares", "TEXT(15)"},
                       {"mto_igv_dolares", "TEXT(15)"},
                       {"mto_tip_cambio", "TEXT(7)"},
                       {"mto_base_soles", "TEXT(15)"},
                       {"mto_igv_soles", "TEXT(15)"}});
}

const DefinicionTabla DocReferencia =
    referencia("DOC_REFERENCIA", "PK_DOC_REFERENCIA", {{"mto_cdp", "TEXT(15)"}, {"mto_igv", "TEXT(15)"}});

// The declarant's document type follows the key columns it belongs to.
DefinicionTabla expSer(const char* nombre)
{
    return {nombre,
            {{"num_doc_id_d", "TEXT(11)"}, {"per_declaracion", "TEXT(6)"}, {"cod_formulario", "TEXT(4)"},
             {"per_cdp", "TEXT(6)"},       {"num_correl", "LONG"},         {"cod_tip_doc_d", "SHORT"},
             {"cod_det_serv", "TEXT(2)"},  {"cod_pais", "TEXT(2)"},        {"nom_nodom", "TEXT(100)"},
             {"mto_pagado", "CURRENCY"},   {"cod_forma_pag", "TEXT(3)"},   {"num_operacion", "TEXT(30)"},
             {"cod_banco", "TEXT(2)"},     {"fec_pago", "TEXT(10)"},       {"cod_usuario", "TEXT(8)"},
             {"fec_act", "DATETIME"},      {"num_control", "TEXT(6)"}},
            "PrimaryKey",
            {"cod_tip_doc_d", "num_doc_id_d", "per_declaracion", "cod_formulario", "per_cdp", "num_correl"},
            {}};
}

// The CREATE TABLE comes before its indexes, which need the table to exist.
QStringList sentencias(const DefinicionTabla& tabla)
{
    return QStringList{Sentencia_Tabla(tabla)} + Sentencias_Indices(tabla);
}

// A table created when it is missing: through the executor, as every
// change of structure outside a conversion.
void crea(ProgramContext& context, const DefinicionTabla& tabla)
{
    for (const QString& sentencia : sentencias(tabla))
        Ejecuta_SQL(context, sentencia);
}

int cuenta(ProgramContext& context, const QString& tabla)
{
    return context.Conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + Nombre(tabla)).toInt();
}

// Runs a conversion into an empty table in one transaction, the legacy
// table made again empty at its end; a failure leaves both as they were.
void convierte(ProgramContext& context, const DefinicionTabla& legado, const std::function<void()>& conversion)
{
    // Statements run inside the transaction, so a DbError or Rechazo thrown by the conversion or
    // by the drop unwinds it before the catch and nothing is kept; either failure ends in one
    // message and the run goes on.
    const QString tabla = QString::fromLatin1(legado.nombre);
    QString fallo;
    try {
        db::Transaction transaccion(context.Conexion);
        conversion();
        // Only after every row is in the new table is the legacy table dropped and created again
        // from its layout, empty.
        context.Conexion.execute(QStringLiteral("DROP TABLE ") + Nombre(tabla));
        for (const QString& sentencia : sentencias(legado))
            context.Conexion.execute(sentencia);
        transaccion.commit();
    } catch (const db::DbError& error) {
        fallo = QStringLiteral("Error Número : ") + QString::number(error.number()) + QLatin1Char('\n')
                + error.description();
    } catch (const Rechazo& rechazo) {
        fallo = rechazo.motivo;
    }
    if (!fallo.isEmpty())
        Muestra_Error_Actualizacion(QStringLiteral("Las filas de ") + tabla
                                    + QStringLiteral(" no se convirtieron y las tablas quedan como estaban.")
                                    + QLatin1Char('\n') + fallo);
}

// The row's check code over its first k columns, then the row stored.
void inserta(ProgramContext& context, const QString& tabla, db::Recordset& fila, int k)
{
    // Genera_cNumero reads the row's first k fields; its result goes into the last field, which is
    // cNumero in every layout passed here.
    fila.setValue(fila.fieldCount() - 1, ModFuncionesGenerales::Genera_cNumero(fila, k));
    context.Conexion.insert(tabla, fila);
}

// ---- Payment means ----

// One row of the old payment grid, gathered from its cells.
struct Pago {
    // Voucher identity; a change in it starts a new payment and restarts the numbering.
    QVariantList comprobante;   // Tip_doc_d, Doc_id_d, Periodo, num_correl
    double filaGrilla = 0;
    QString valores[5];         // cells A to E: means, bank, operation, date, amount
};

QVector<Pago> pagosDeLaGrilla(ProgramContext& context)
{
    // Ordering by voucher and then Casilla keeps the cells of one grid row together. A Casilla
    // such as "02C" is read as grid row 2 from its first two characters and cell C from its last,
    // here Num_operac.
    const db::Recordset celdas = context.Conexion.query(
        QStringLiteral("SELECT Tip_doc_d, Doc_id_d, Periodo, num_correl, Casilla, i_valor FROM MEDIOS_PAGO "
                       "ORDER BY Tip_doc_d, Doc_id_d, Periodo, num_correl, Casilla"));
    QVector<Pago> pagos;
    for (int i = 0; i < celdas.recordCount(); ++i) {
        const QVariantList comprobante{celdas.valueAt(i, 0), celdas.valueAt(i, 1), celdas.valueAt(i, 2),
                                       celdas.valueAt(i, 3)};
        const QString casilla = celdas.valueAt(i, 4).toString();
        const double filaGrilla = vb::Val(casilla.left(2));
        // A new Pago starts when the voucher or the grid row differs from the previous cell's.
        if (pagos.isEmpty() || pagos.last().comprobante != comprobante || pagos.last().filaGrilla != filaGrilla)
            pagos.append(Pago{comprobante, filaGrilla, {}});
        // Letters outside A to E, and an empty Casilla, give no value and are dropped.
        const int letra = casilla.isEmpty() ? -1 : casilla.back().unicode() - 'A';
        if (letra >= 0 && letra < 5)
            pagos.last().valores[letra] = celdas.valueAt(i, 5).toString();
    }
    return pagos;
}

void insertaPago(ProgramContext& context, const Pago& pago, int numero)
{
    const QString tabla = QStringLiteral("FORMA_PAGO");
    db::Recordset fila = context.Conexion.newRecord(tabla);
    // The new record's first four fields are Tip_doc_d, Doc_id_d, Periodo and Num_correl, the
    // order of comprobante.
    for (int i = 0; i < 4; ++i)
        fila.setValue(i, pago.comprobante[i]);
    fila.setValue(QStringLiteral("Num_corr_pago"), numero);
    fila.setValue(QStringLiteral("Cod_pago"), pago.valores[0]);
    fila.setValue(QStringLiteral("Cod_banco"), pago.valores[1]);
    fila.setValue(QStringLiteral("Num_operac"), pago.valores[2]);
    const QString fecha = pago.valores[3];
    if (!fecha.isEmpty()) {
        // Day and month may have one or two digits, the year four; an unreadable date throws
        // Rechazo and stops the whole conversion. A blank date leaves Fec_operac unset.
        const QDate dia = QDate::fromString(fecha.trimmed(), QStringLiteral("d/M/yyyy"));
        if (!dia.isValid())
            throw Rechazo{QStringLiteral("La fecha de operación \"") + fecha + QStringLiteral("\" del comprobante ")
                          + pago.comprobante[3].toString() + QStringLiteral(" del periodo ")
                          + pago.comprobante[2].toString() + QStringLiteral(" no es válida.")};
        fila.setValue(QStringLiteral("Fec_operac"), dia);
    }
    fila.setValue(QStringLiteral("Mto_operac"), pago.valores[4]);
    inserta(context, tabla, fila, 5);
}

// Payments are numbered from 1 within each voucher, whatever their rows
// in the grid.
void convierteMediosPago(ProgramContext& context)
{
    const QVector<Pago> pagos = pagosDeLaGrilla(context);
    int numero = 0;
    for (int i = 0; i < pagos.size(); ++i) {
        // Example: grid rows 1 and 3 of one voucher become payments 1 and 2, and the next
        // voucher's first row is payment 1 again.
        numero = (i > 0 && pagos[i - 1].comprobante == pagos[i].comprobante) ? numero + 1 : 1;
        insertaPago(context, pagos[i], numero);
    }
}

void migraMediosPago(ProgramContext& context)
{
    // FORMA_PAGO1 is made only together with FORMA_PAGO, when FORMA_PAGO is missing.
    if (!Existe_Tabla(context, QStringLiteral("FORMA_PAGO"))) {
        crea(context, formaPago("FORMA_PAGO1"));
        crea(context, formaPago("FORMA_PAGO"));
    }
    // A FORMA_PAGO that already has rows is taken as converted and MEDIOS_PAGO is not read.
    if (cuenta(context, QStringLiteral("FORMA_PAGO")) > 0)
        return;
    convierte(context, MediosPago, [&context] { convierteMediosPago(context); });
}

// ---- Voucher table ----

void devuelveComprobantes(ProgramContext& context)
{
    const QString tabla = QStringLiteral("COMP_VTA");
    const db::Recordset copia = context.Conexion.query(QStringLiteral("SELECT * FROM COMP_VTA1"));
    for (int i = 0; i < copia.recordCount(); ++i) {
        db::Recordset fila = context.Conexion.newRecord(tabla);
        // Every field but the last, cNumero, is copied by name from the copy, so the two layouts
        // may order their columns differently.
        for (int columna = 0; columna < fila.fieldCount() - 1; ++columna)
            fila.setValue(columna, copia.valueAt(i, copia.indexOf(fila.columns()[columna].name)));
        const auto valor = [&](const char* columna) { return copia.valueAt(i, copia.indexOf(QString::fromLatin1(columna))); };
        // tip_tasa is replaced by what Tasa_Detraccion makes of the old row's codes.
        fila.setValue(QStringLiteral("tip_tasa"),
                      Tasa_Detraccion(valor("ind_accion"), valor("tip_registro"), valor("ind_detracc"), valor("tip_tasa")));
        inserta(context, tabla, fila, 9);
    }
}

void migraComprobantes(ProgramContext& context)
{
    const DefinicionTabla tabla = compVta("COMP_VTA", "PK_COMP_VTA", "TEXT(1)");
    const DefinicionTabla copia = compVta("COMP_VTA1", "PK_COMP_VTA1", "TEXT(2)");
    Reconstruccion r;
    r.tabla = QStringLiteral("COMP_VTA");
    r.copia = QStringLiteral("COMP_VTA1");
    // An earlier copy is dropped first, so the copy is created afresh with the two-character
    // detraction column.
    if (Existe_Tabla(context, r.copia))
        r.creaCopia << QStringLiteral("DROP TABLE ") + Nombre(r.copia);
    r.creaCopia << sentencias(copia);
    // Only COMP_VTA's current columns are copied, so the old table must already have each of them
    // or the copy statement is refused and reported.
    r.columnasCopia = Columnas_De(tabla);
    r.creaTabla = sentencias(tabla);
    r.devuelveFilas = [&context] { devuelveComprobantes(context); };
    // The submission preparer fills the copy again when it needs it.
    r.eliminaCopia = false;
    // The result is not used: Reconstruye shows its own message on failure.
    Reconstruye(context, r);
}

// ---- Reference documents ----

std::optional<Currency> monto(const QVariant& valor)
{
    // A blank amount counts as the default Currency rather than a failure; other text that does
    // not parse gives no value and makes the caller throw Rechazo.
    const QString texto = valor.toString().trimmed();
    if (texto.isEmpty())
        return Currency();
    return Currency::parse(texto);
}

// Soles over the rate, rounded once to cents, halves away from zero. The
// amounts are texts of at most 15 characters, far from the limit.
QString enDolares(Currency soles, Currency tasa)
{
    // soles and tasa share Currency's scale, so scaled(soles) * 100 / scaled(tasa) is the quotient
    // in cents. Example: 100.00 over 3.000 gives 3333 with a remainder of a third of the divisor,
    // so 33.33; 1.00 over 8.000 gives 12 with a remainder of half, rounded to 13, so 0.13.
    std::int64_t numerador = 0;
    if (__builtin_mul_overflow(soles.scaled(), std::int64_t(100), &numerador))
        throw Rechazo{QStringLiteral("El monto ") + soles.toFixed(2) + QStringLiteral(" es demasiado grande.")};
    const std::int64_t divisor = tasa.scaled();
    // Integer division truncates toward zero, so a remainder of at least half the divisor moves
    // the result one cent away from zero, the direction set by the signs of the two operands.
    std::int64_t centavos = numerador / divisor;
    const std::int64_t resto = numerador % divisor;
    if (resto != 0 && std::abs(resto) * 2 >= std::abs(divisor))
        centavos += ((numerador < 0) != (divisor < 0)) ? -1 : 1;
    return vb::Format(Currency::fromScaled(centavos * 100), FormatoMonto);
}

void convierteReferencias(ProgramContext& context)
{
    const QString tabla = QStringLiteral("CDP_REFERENC");
    // Rows are read in key order, so the new table is filled in that order too.
    db::Recordset notas = context.Conexion.query(QStringLiteral(
        "SELECT * FROM DOC_REFERENCIA ORDER BY Tip_doc_d, Doc_id_d, Periodo, Num_Correl, tip_doc_origen, "
        "num_serie_cdp, num_doc_origen"));
    for (notas.moveFirst(); !notas.eof(); notas.moveNext()) {
        db::Recordset fila = context.Conexion.newRecord(tabla);
        for (const char* columna : ColumnasClaveReferencia)
            fila.setValue(QString::fromLatin1(columna), notas.value(QString::fromLatin1(columna)));
        const QVariant emision = notas.value(QStringLiteral("fec_emision"));
        fila.setValue(QStringLiteral("fec_emision"), emision);
        // The legacy amounts are taken as soles and copied unchanged into the soles columns.
        fila.setValue(QStringLiteral("mto_base_soles"), notas.value(QStringLiteral("mto_cdp")));
        fila.setValue(QStringLiteral("mto_igv_soles"), notas.value(QStringLiteral("mto_igv")));

        const QString tipDocD = notas.text(QStringLiteral("Tip_doc_d"));
        const QString docIdD = notas.text(QStringLiteral("Doc_id_d"));
        const QString moneda = Get_Tipo_Moneda(context, tipDocD, docIdD, notas.text(QStringLiteral("Periodo")),
                                               notas.value(QStringLiteral("Num_Correl")).toInt());
        // fec_emision may arrive as a date-time or a date; only the day is used to look up the
        // rate.
        const QDate dia = emision.typeId() == QMetaType::QDateTime ? emision.toDateTime().date() : emision.toDate();
        const QString textoTasa = Get_Tipo_Cambio(context, tipDocD, docIdD, dia);
        const std::optional<Currency> tasa = Currency::parse(textoTasa);
        const std::optional<Currency> base = monto(notas.value(QStringLiteral("mto_cdp")));
        const std::optional<Currency> igv = monto(notas.value(QStringLiteral("mto_igv")));
        if (!tasa || !base || !igv)
            throw Rechazo{QStringLiteral("La nota ") + notas.text(QStringLiteral("Num_Correl"))
                          + QStringLiteral(" del periodo ") + notas.text(QStringLiteral("Periodo"))
                          + QStringLiteral(" tiene un monto o un tipo de cambio que no es un número.")};
        // A note that is neither in dollars nor has a rate falls to the else branch and gets zero,
        // formatted, in both dollar columns.
        const bool sinTasa = *tasa == Currency();
        if (moneda == EnDolares || !sinTasa) {
            // A note in dollars without a rate keeps its amounts as they are;
            // other notes get theirs as the register's reference window
            // gives them, soles over the rate.
            const Currency divisor = sinTasa ? Currency::fromInt(1) : *tasa;
            fila.setValue(QStringLiteral("mto_base_dolares"), enDolares(*base, divisor));
            fila.setValue(QStringLiteral("mto_igv_dolares"), enDolares(*igv, divisor));
        } else {
            fila.setValue(QStringLiteral("mto_base_dolares"), vb::Format(Currency(), FormatoMonto));
            fila.setValue(QStringLiteral("mto_igv_dolares"), vb::Format(Currency(), FormatoMonto));
        }
        // The rate, zero included, is stored with three decimals.
        fila.setValue(QStringLiteral("mto_tip_cambio"), vb::Format(*tasa, FormatoTasa));
        // The check code covers the seven key columns.
        inserta(context, tabla, fila, 7);
    }
}

void migraReferencias(ProgramContext& context)
{
    if (!Existe_Tabla(context, QStringLiteral("CDP_REFERENC"))) {
        crea(context, cdpReferenc("CDP_REFERENC1", "PK_CDP_REFERENC1"));
        crea(context, cdpReferenc("CDP_REFERENC", "PK_CDP_REFERENC"));
    }
    if (cuenta(context, QStringLiteral("CDP_REFERENC")) > 0)
        return;
    convierte(context, DocReferencia, [&context] { convierteReferencias(context); });
}

// ---- Service exports ----

void migraServicios(ProgramContext& context)
{
    // When F0463EXPSER exists nothing is made, whether or not TMP_F0463EXPSER does.
    if (Existe_Tabla(context, QStringLiteral("F0463EXPSER")))
        return;
    crea(context, expSer("F0463EXPSER"));
    crea(context, expSer("TMP_F0463EXPSER"));
}

} // namespace

// Only invoices (tip_registro 01) with ind_accion 3 or 4 are changed; every other row keeps its
// tip_tasa. A null QVariant means a NULL column, while QStringLiteral("") means an empty text.
QVariant Tasa_Detraccion(const QVariant& indAccion, const QVariant& tipRegistro, const QVariant& indDetracc,
                         const QVariant& tipTasa)
{
    const QString accion = indAccion.toString();
    if (tipRegistro.toString() != Factura || (accion != Compra && accion != Venta))
        return tipTasa;
    const QString detraccion = indDetracc.toString();
    const QString tasa = tipTasa.toString().trimmed();
    // For ind_accion 3: detraction 0 gives empty text, anything but 1 or a NULL rate gives NULL, a
    // five-character rate is kept, and otherwise its first three characters go through
    // Completa_Derecha with width 3 and "0", then "01" is added.
    if (accion == Compra) {
        if (detraccion == SinDetraccion)
            return QStringLiteral("");
        if (detraccion != ConDetraccion || tipTasa.isNull())
            return {};
        if (tasa.size() == 5)
            return tipTasa;
        return Completa_Derecha(tasa.left(3).trimmed(), 3, QStringLiteral("0")) + QStringLiteral("01");
    }
    // For ind_accion 4: a NULL rate stays NULL, detraction other than 1 gives empty text, a
    // two-character rate is kept, a three-character one keeps its last two, such as "037" to "37",
    // and any other length gives NULL.
    if (tipTasa.isNull())
        return {};
    if (detraccion != ConDetraccion)
        return QStringLiteral("");
    if (tasa.size() == 2)
        return tipTasa;
    if (tasa.size() == 3)
        return tasa.right(2);
    return {};
}

void Migra_Tabla(ProgramContext& context, const QString& tabla)
{
    // Each name picks one conversion; any other table name does nothing.
    if (tabla == QLatin1String("MEDIOS_PAGO"))
        migraMediosPago(context);
    else if (tabla == QLatin1String("COMP_VTA"))
        migraComprobantes(context);
    else if (tabla == QLatin1String("DOC_REFERENCIA"))
        migraReferencias(context);
    else if (tabla == QLatin1String("F0463EXPSER"))
        migraServicios(context);
}

} // namespace Module1
