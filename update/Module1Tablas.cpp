// The work tables of the editing windows and imports, the staging copy of
// the parties, the stored benefit summary and the marker table ACTUALIZA,
// with the layouts the current programs use.

#include "Module1.h"
#include "Module1Interno.h"
#include "db/Transaction.h"

#include <QStringList>
#include <vector>

namespace Module1 {

namespace {

// Built once, on the first call. Each entry gives the name, the columns, the key name or null, the
// key columns and the indexes. Crea_Tablas follows this order.
const std::vector<DefinicionTabla>& Tablas()
{
    static const std::vector<DefinicionTabla> tablas = {
        {"TMPCAR",
         {{"tip_registro", "TEXT(2)"}, {"tip_pago", "TEXT(2)"}, {"fec_emision", "DATETIME"},
          {"num_serie_cdp", "TEXT(20)"}, {"num_cdp", "TEXT(20)"}, {"tip_persona", "TEXT(2)"},
          {"tip_docsel", "TEXT(2)"}, {"num_docsel", "TEXT(15)"}, {"num_correl", "LONG"},
          {"ap_paterno", "TEXT(20)"}, {"ap_materno", "TEXT(20)"}, {"nombre1", "TEXT(20)"},
          {"nombre2", "TEXT(20)"}, {"des_nomsel", "TEXT(40)"}, {"ind_FueraPlazo", "TEXT(1)"},
          {"mto_tipo_cambio", "TEXT(7)"}, {"ind_detracc", "TEXT(2)"}, {"tip_tasa", "TEXT(5)"},
          {"num_const_det", "TEXT(15)"}, {"ind_retencion", "TEXT(2)"}, {"cod_destino", "TEXT(2)"}},
         "PK_TMPCAR",
         {"tip_registro", "tip_pago", "num_serie_cdp", "num_cdp", "tip_persona", "tip_docsel", "num_docsel"},
         {{"Ind_Correl", {"num_correl"}}, {"Cod_destino", {"cod_destino"}}}},
        {"TMP_CV",
         {{"Tip_doc_d", "BYTE"}, {"Doc_id_d", "TEXT(11)"}, {"Periodo", "TEXT(6)"}, {"ind_accion", "TEXT(1)"},
          {"tip_registro", "TEXT(2)"}, {"tip_pago", "TEXT(2)"}, {"Fec_emision", "DATETIME"},
          {"num_serie_cdp", "TEXT(20)"}, {"num_cdp", "TEXT(20)"}, {"tip_persona", "TEXT(2)"},
          {"tip_docsel", "TEXT(2)"}, {"num_docsel", "TEXT(15)"}, {"num_correl", "LONG"},
          {"ind_estado", "TEXT(1)"}, {"ind_FueraPlazo", "TEXT(1)"}, {"mto_recibo", "TEXT(20)"},
          {"mto_tipo_cambio", "TEXT(20)"}, {"ind_detracc", "TEXT(2)"}, {"tip_tasa", "TEXT(5)"},
          {"num_const_det", "TEXT(15)"}, {"ind_retencion", "TEXT(2)"}, {"cnumero", "TEXT(6)"},
          {"des_registro", "TEXT(20)"}, {"des_pago", "TEXT(50)"}, {"des_persona", "TEXT(50)"},
          {"des_documento", "TEXT(35)"}},
         nullptr,
         {},
         {{"fec_emision", {"fec_emision"}},
          {"Monto", {"mto_recibo"}},
          {"Num_Docum_Pers", {"num_docsel"}},
          {"Tip_Docum_Pers", {"tip_docsel"}}}},
        {"ACTUALIZA", {{"Estado", "TEXT(1)"}}, nullptr, {}, {}},
        {"F0463RESUMEN1",
         {{"Tip_doc_d", "BYTE"}, {"Doc_id_d", "TEXT(11)"}, {"Periodo", "TEXT(6)"}, {"Formulario", "TEXT(4)"},
          {"PeriodoCDP", "TEXT(6)"}, {"Ctd_compras", "LONG"}, {"Mto_compras_igv", "CURRENCY"},
          {"Ctd_exporta", "LONG"}, {"Mto_FOB_FACT", "CURRENCY"}, {"Mto_FOB_PARTE", "CURRENCY"},
          {"Mto_BASE_IMP", "CURRENCY"}, {"Ind_VistoBueno", "TEXT(1)"}, {"cnumero", "TEXT(6)"}},
         "PK_F0463RESUMEN1",
         {"Tip_doc_d", "Doc_id_d", "Periodo", "Formulario", "PeriodoCDP"},
         {}},
        {"TMP_RESUMEN1",
         {{"Periodo", "TEXT(6)"}, {"Ctd_compras", "LONG"}, {"Mto_compras_igv", "CURRENCY"},
          {"Ctd_exporta", "LONG"}, {"Mto_FOB_FACT", "CURRENCY"}, {"Mto_FOB_PARTE", "CURRENCY"},
          {"Mto_BASE_IMP", "CURRENCY"}, {"Ind_VistoBueno", "TEXT(1)"}},
         "PK_TMP_RESUMEN1",
         {"Periodo"},
         {}},
        {"TMP_FORMA_PAGO",
         {{"Num_corr_pago", "LONG"}, {"Cod_pago", "TEXT(3)"}, {"Cod_banco", "TEXT(2)"},
          {"Num_operac", "TEXT(30)"}, {"Fec_operac", "DATETIME"}, {"Mto_operac", "TEXT(15)"}},
         "PrimaryKey",
         {"Num_corr_pago"},
         {}},
        {"TMP_REFERENCIA",
         {{"Num_correl", "LONG"}, {"tip_doc_origen", "TEXT(2)"}, {"num_serie_cdp", "TEXT(20)"},
          {"num_doc_origen", "TEXT(20)"}, {"fec_emision", "DATETIME"}, {"mto_base_dolares", "TEXT(15)"},
          {"mto_igv_dolares", "TEXT(15)"}, {"mto_tip_cambio", "TEXT(7)"}, {"mto_base_soles", "TEXT(15)"},
          {"mto_igv_soles", "TEXT(15)"}},
         "PrimaryKey",
         {"Num_correl", "tip_doc_origen", "num_serie_cdp", "num_doc_origen"},
         {}},
        {"PROVEEDOR1",
         {{"Tip_doc_d", "BYTE"}, {"Doc_id_d", "TEXT(11)"}, {"tip_persona", "TEXT(2)"},
          {"tip_documento", "TEXT(2)"}, {"num_docsel", "TEXT(15)"}, {"ap_paterno", "TEXT(20)"},
          {"ap_materno", "TEXT(20)"}, {"nombre1", "TEXT(20)"}, {"nombre2", "TEXT(20)"},
          {"Des_nomsel", "TEXT(50)"}, {"ind_incons", "TEXT(1)"}, {"cnumero", "TEXT(6)"}},
         "PrimaryKey",
         {"Tip_doc_d", "Doc_id_d", "tip_persona", "tip_documento", "num_docsel"},
         {}},
    };
    return tablas;
}

// A table is made whole (definition, indexes, first row) or not at all.
void creaTabla(ProgramContext& context, const DefinicionTabla& tabla)
{
    const QString nombre = QString::fromLatin1(tabla.nombre);
    db::Transaction transaccion(context.Conexion);
    // The && chain stops running index statements after the first failure. The transaction is
    // committed only when the table, all its indexes and, for ACTUALIZA, its row succeeded.
    bool hecha = Ejecuta_SQL(context, Sentencia_Tabla(tabla));
    for (const QString& indice : Sentencias_Indices(tabla))
        hecha = hecha && Ejecuta_SQL(context, indice);
    // ACTUALIZA starts with a single row holding Estado "0".
    if (hecha && nombre == QLatin1String("ACTUALIZA"))
        hecha = Ejecuta_SQL(context, QStringLiteral("INSERT INTO ACTUALIZA (Estado) VALUES (?)"), {QStringLiteral("0")});
    if (hecha)
        transaccion.commit();
}

} // namespace

bool Existe_Tabla(ProgramContext& context, const QString& tabla)
{
    const QStringList tablas = context.Conexion.tables();
    for (const QString& nombre : tablas) {
        // Only the stored names are upper-cased, so the argument must already be upper case. For
        // example, "tmpcar" never matches, while "TMPCAR" matches a stored "TmpCar".
        if (nombre.toUpper() == tabla)
            return true;
    }
    return false;
}

void Elimina_Temporales(ProgramContext& context)
{
    // Only these four work tables are dropped. TMP_FORMA_PAGO, PROVEEDOR1 and the other tables
    // stay.
    for (const char* nombre : {"TMPCAR", "TMP_CV", "TMP_RESUMEN1", "TMP_REFERENCIA"}) {
        const QString tabla = QString::fromLatin1(nombre);
        if (Existe_Tabla(context, tabla))
            Ejecuta_SQL(context, QStringLiteral("DROP TABLE ") + Nombre(tabla));
    }
}

void Crea_Tablas(ProgramContext& context)
{
    // Only missing tables are created. A table already present keeps its layout, even if it
    // differs from the one listed.
    for (const DefinicionTabla& tabla : Tablas()) {
        if (!Existe_Tabla(context, QString::fromLatin1(tabla.nombre)))
            creaTabla(context, tabla);
    }
}

QString Lista_Columnas(const QStringList& columnas)
{
    QStringList nombres;
    for (const QString& columna : columnas)
        nombres << Nombre(columna);
    // For example, {"a", "b"} gives "(" + Nombre(a) + ", " + Nombre(b) + ")".
    return QStringLiteral("(") + nombres.join(QStringLiteral(", ")) + QStringLiteral(")");
}

QStringList Columnas_De(const DefinicionTabla& tabla)
{
    QStringList nombres;
    for (const Columna& columna : tabla.columnas)
        nombres << QString::fromLatin1(columna.nombre);
    return nombres;
}

namespace {

QStringList nombres(const std::vector<const char*>& columnas)
{
    QStringList lista;
    for (const char* columna : columnas)
        lista << QString::fromLatin1(columna);
    return lista;
}

bool esColumnaClave(const DefinicionTabla& tabla, const char* columna)
{
    // qstrcmp compares exactly, so a key column must be spelled with the same case as in the
    // column list.
    for (const char* clave : tabla.columnasClave) {
        if (qstrcmp(clave, columna) == 0)
            return true;
    }
    return false;
}

} // namespace

// Text columns compare without case, as the rest of the database does; the
// key's columns are required, as the engine the programs were written for
// required them.
QString Sentencia_Tabla(const DefinicionTabla& tabla)
{
    QStringList partes;
    for (const Columna& columna : tabla.columnas) {
        QString parte = Nombre(QString::fromLatin1(columna.nombre)) + QLatin1Char(' ') + QString::fromLatin1(columna.tipo);
        // "TEXT(11)" starts with TEXT and gets NOCASE. BYTE, LONG, CURRENCY and DATETIME do not.
        if (QByteArray(columna.tipo).startsWith("TEXT"))
            parte += QStringLiteral(" COLLATE NOCASE");
        if (esColumnaClave(tabla, columna.nombre))
            parte += QStringLiteral(" NOT NULL");
        partes << parte;
    }
    // Tables without a key name, such as TMP_CV and ACTUALIZA, get no primary-key constraint, and
    // their columns get no NOT NULL.
    if (tabla.clave)
        partes << QStringLiteral("CONSTRAINT ") + Nombre(QString::fromLatin1(tabla.clave)) + QStringLiteral(" PRIMARY KEY ")
                      + Lista_Columnas(nombres(tabla.columnasClave));
    // For example, ACTUALIZA gives CREATE TABLE Nombre(ACTUALIZA) (Nombre(Estado) TEXT(1) COLLATE
    // NOCASE).
    return QStringLiteral("CREATE TABLE ") + Nombre(QString::fromLatin1(tabla.nombre)) + QStringLiteral(" (")
           + partes.join(QStringLiteral(", ")) + QStringLiteral(")");
}

QStringList Sentencias_Indices(const DefinicionTabla& tabla)
{
    const QString nombre = QString::fromLatin1(tabla.nombre);
    QStringList sentencias;
    for (const Indice& indice : tabla.indices) {
        // Each index is named after its table, so TMPCAR's Ind_Correl becomes TMPCAR_Ind_Correl.
        // Tables without indexes give an empty list.
        sentencias << QStringLiteral("CREATE INDEX ") + Nombre(Nombre_Indice(nombre, QString::fromLatin1(indice.nombre)))
                          + QStringLiteral(" ON ") + Nombre(nombre) + QLatin1Char(' ')
                          + Lista_Columnas(nombres(indice.columnas));
    }
    return sentencias;
}

QString Nombre_Indice(const QString& tabla, const QString& indice)
{
    // The table name, an underscore, then the index name, with no quoting. Nombre is applied by
    // the caller.
    return tabla + QLatin1Char('_') + indice;
}

} // namespace Module1
