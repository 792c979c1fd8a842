// The foreign-key indexes of the voucher tables and the primary keys of the
// lodging tables. The engine cannot add a key to an existing table, so a
// table whose key is not the one wanted is rebuilt with it.

#include "Module1.h"
#include "Module1Interno.h"
#include "db/Transaction.h"

#include <QStringList>
#include <sqlite3.h>

namespace Module1 {

namespace {

// Columns of the index named after "ForeignKey" that creaForeignKey adds to each voucher table, in
// index order.
const QStringList ColumnasForeignKey = {QStringLiteral("Doc_id_d"), QStringLiteral("Periodo"),
                                        QStringLiteral("num_correl"), QStringLiteral("ind_accion")};

struct ColumnaExistente {
    QString nombre;
    QString tipo;
    QString porDefecto;   // the default's SQL text, empty when none
    bool requerida = false;
    int posicionClave = 0;   // 1-based place in the primary key, 0 outside it
};

// Columns come ordered by cid, their order of declaration, so the rebuilt table keeps them in
// place; notnull is quoted because it is an SQL keyword, and a NULL dflt_value becomes an empty
// porDefecto.
QVector<ColumnaExistente> columnasDe(ProgramContext& context, const QString& tabla)
{
    const db::Recordset filas = context.Conexion.query(
        QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?) ORDER BY cid"), {tabla});
    QVector<ColumnaExistente> columnas;
    for (int fila = 0; fila < filas.recordCount(); ++fila) {
        ColumnaExistente columna;
        columna.nombre = filas.valueAt(fila, 0).toString();
        columna.tipo = filas.valueAt(fila, 1).toString();
        columna.requerida = filas.valueAt(fila, 2).toInt() != 0;
        columna.porDefecto = filas.valueAt(fila, 3).toString();
        columna.posicionClave = filas.valueAt(fila, 4).toInt();
        columnas << columna;
    }
    return columnas;
}

// Each key column is put at its pk position minus one; the list is sized to the column count
// because no position can exceed it, then cut after the highest position. Example: a with pk 2, b
// with 0, c with 1 gives ["c", "a", ""], cut to ["c", "a"]; a table with no key gives an empty
// list.
QStringList claveActual(const QVector<ColumnaExistente>& columnas)
{
    QStringList clave(columnas.size());
    int largo = 0;
    for (const ColumnaExistente& columna : columnas) {
        if (columna.posicionClave > 0) {
            clave[columna.posicionClave - 1] = columna.nombre;
            largo = std::max(largo, columna.posicionClave);
        }
    }
    return clave.mid(0, largo);
}

// Order counts and case does not: ["doc_id_d"] matches ["Doc_id_d"], but the same columns in
// another order differ and cause a rebuild.
bool mismaClave(const QStringList& actual, const QStringList& deseada)
{
    if (actual.size() != deseada.size())
        return false;
    for (int i = 0; i < actual.size(); ++i) {
        if (actual[i].compare(deseada[i], Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

// The declared type alone does not carry a column's collation.
QString intercalacion(ProgramContext& context, const QString& tabla, const QString& columna)
{
    const char* secuencia = nullptr;
    const QByteArray nombreTabla = tabla.toUtf8();
    const QByteArray nombreColumna = columna.toUtf8();
    // A failed lookup and a column with no collation both give an empty text, which
    // definicionColumna treats as the default.
    if (sqlite3_table_column_metadata(context.Conexion.handle(), "main", nombreTabla.constData(),
                                      nombreColumna.constData(), nullptr, &secuencia, nullptr, nullptr, nullptr)
            != SQLITE_OK
        || !secuencia)
        return {};
    return QString::fromUtf8(secuencia);
}

QString definicionColumna(ProgramContext& context, const QString& tabla, const ColumnaExistente& columna,
                          bool enClave)
{
    QString texto = Nombre(columna.nombre);
    if (!columna.tipo.isEmpty())
        texto += QLatin1Char(' ') + columna.tipo;
    const QString secuencia = intercalacion(context, tabla, columna.nombre);
    // BINARY is SQLite's default collation, so it is not written out.
    if (!secuencia.isEmpty() && secuencia.compare(QLatin1String("BINARY"), Qt::CaseInsensitive) != 0)
        texto += QStringLiteral(" COLLATE ") + secuencia;
    // Key columns are made NOT NULL even where the old column allowed nulls.
    if (columna.requerida || enClave)
        texto += QStringLiteral(" NOT NULL");
    if (!columna.porDefecto.isEmpty())
        texto += QStringLiteral(" DEFAULT ") + columna.porDefecto;
    return texto;
}

// Rebuilds the table with the wanted key in one transaction: the columns
// keep their types, collations, defaults and rows, and the table's other
// indexes are made again. Rows that break the key leave the table as it was.
void rehaceTabla(ProgramContext& context, const QString& tabla, const QVector<ColumnaExistente>& columnas,
                 const QStringList& clave, const QString& nombreClave)
{
    // The new table is built under this name and renamed to the old one once the old one is
    // dropped.
    const QString nueva = tabla + QStringLiteral("_ClaveNueva");
    QStringList definiciones;
    QStringList nombres;
    for (const ColumnaExistente& columna : columnas) {
        const bool enClave = clave.contains(columna.nombre, Qt::CaseInsensitive);
        definiciones << definicionColumna(context, tabla, columna, enClave);
        nombres << Nombre(columna.nombre);
    }
    definiciones << QStringLiteral("CONSTRAINT ") + Nombre(nombreClave) + QStringLiteral(" PRIMARY KEY ")
                        + Lista_Columnas(clave);

    // The index statements are read before the DROP, which removes a table's indexes with it; rows
    // with a NULL sql are SQLite's own automatic indexes and are left out.
    const db::Recordset indices = context.Conexion.query(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL"),
        {tabla});

    db::Transaction transaccion(context.Conexion);
    context.Conexion.execute(QStringLiteral("CREATE TABLE ") + Nombre(nueva) + QStringLiteral(" (")
                             + definiciones.join(QStringLiteral(", ")) + QStringLiteral(")"));
    const QString lista = nombres.join(QStringLiteral(", "));
    // Both lists name the columns in the same order, so each value goes to its own column.
    context.Conexion.execute(QStringLiteral("INSERT INTO ") + Nombre(nueva) + QStringLiteral(" (") + lista
                             + QStringLiteral(") SELECT ") + lista + QStringLiteral(" FROM ") + Nombre(tabla));
    context.Conexion.execute(QStringLiteral("DROP TABLE ") + Nombre(tabla));
    context.Conexion.execute(QStringLiteral("ALTER TABLE ") + Nombre(nueva) + QStringLiteral(" RENAME TO ")
                             + Nombre(tabla));
    // Each index is made again from its stored statement, under its old name, which the DROP has
    // freed.
    for (int fila = 0; fila < indices.recordCount(); ++fila)
        context.Conexion.execute(indices.valueAt(fila, 0).toString());
    transaccion.commit();
}

void creaForeignKey(ProgramContext& context, const QString& tabla)
{
    // A missing table is skipped; the CREATE INDEX goes through Ejecuta_SQL, so a refusal is dealt
    // with as its policy says.
    if (!Existe_Tabla(context, tabla))
        return;
    Ejecuta_SQL(context, QStringLiteral("CREATE INDEX ") + Nombre(Nombre_Indice(tabla, QStringLiteral("ForeignKey")))
                             + QStringLiteral(" ON ") + Nombre(tabla) + QLatin1Char(' ')
                             + Lista_Columnas(ColumnasForeignKey));
}

} // namespace

void Rehace_Clave_Primaria(ProgramContext& context, const QString& tabla, const QStringList& clave,
                           const QString& nombreClave)
{
    if (!Existe_Tabla(context, tabla))
        return;
    const QVector<ColumnaExistente> columnas = columnasDe(context, tabla);
    // A table already carrying the wanted key is left untouched, so running the update again does
    // no rebuild.
    if (mismaClave(claveActual(columnas), clave))
        return;
    try {
        rehaceTabla(context, tabla, columnas, clave, nombreClave);
    } catch (const db::DbError& error) {
        Aplica_Politica(error);
    }
}

void Crea_Indices(ProgramContext& context)
{
    creaForeignKey(context, QStringLiteral("COMP_VTA1"));
    creaForeignKey(context, QStringLiteral("COMP_VTA"));
    Rehace_Clave_Primaria(context, QStringLiteral("F0463HOSPED"),
                          {QStringLiteral("Doc_id_d"), QStringLiteral("Periodo"), QStringLiteral("Formulario"),
                           QStringLiteral("PeriodoCDP"), QStringLiteral("num_correl"), QStringLiteral("Num_Pasaporte"),
                           QStringLiteral("Fec_Ingreso")});
    Rehace_Clave_Primaria(context, QStringLiteral("TMP_F0463HOSPEDAJE"),
                          {QStringLiteral("PeriodoCDP"), QStringLiteral("num_correl"), QStringLiteral("Num_Pasaporte"),
                           QStringLiteral("Fec_Ingreso")});
}

} // namespace Module1
