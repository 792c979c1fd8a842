// Reading rows to write them back, and rebuilding a table through a copy.

#include "Module1.h"
#include "Module1Interno.h"
#include "db/Transaction.h"

namespace Module1 {

namespace {

// Counts a table's rows; Reconstruye compares these counts before and after each move of rows,
// which is how it detects that a row was lost.
int cuentaFilas(ProgramContext& context, const QString& tabla)
{
    return context.Conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + Nombre(tabla)).toInt();
}

// QString::arg fills the lowest-numbered placeholder first, so the failure sites put the table in
// %1, the rows that arrived in %2 and the rows expected in %3.
const QString FilasNoCopiadas = QStringLiteral("Se copiaron %2 de las %3 filas de %1.");
const QString FilasNoDevueltas = QStringLiteral("Volvieron a %1 %2 de sus %3 filas.");

} // namespace

// Lista_Columnas gives "(a, b)"; mid(1, size - 2) strips the brackets so the same quoted names
// serve as the SELECT list, and each value lands in the column of the same name whatever order the
// two tables declare.
QString Sentencia_Copia(const QString& destino, const QString& origen, const QStringList& columnas)
{
    const QString lista = Lista_Columnas(columnas);
    return QStringLiteral("INSERT INTO ") + Nombre(destino) + QLatin1Char(' ') + lista + QStringLiteral(" SELECT ")
           + lista.mid(1, lista.size() - 2) + QStringLiteral(" FROM ") + Nombre(origen);
}

FilasLeidas Lee_Filas(ProgramContext& context, const QString& tabla, const QString& resto,
                      const QVariantList& parametros)
{
    // The rowid is asked for last so it can be split off: it is dropped from the layout here and
    // read at index columnas.size() below, leaving the returned rows with the table's own columns
    // only.
    const db::Recordset leidas = context.Conexion.query(
        QStringLiteral("SELECT *, rowid FROM ") + Nombre(tabla) + QLatin1Char(' ') + resto, parametros);
    QVector<db::Field> columnas = leidas.columns();
    columnas.removeLast();
    QVector<QVector<QVariant>> filas;
    FilasLeidas resultado;
    for (int fila = 0; fila < leidas.recordCount(); ++fila) {
        QVector<QVariant> valores;
        for (int columna = 0; columna < columnas.size(); ++columna)
            valores << leidas.valueAt(fila, columna);
        filas << valores;
        resultado.ids << leidas.valueAt(fila, int(columnas.size()));
    }
    // ids[i] is the rowid of row i of filas, both in the order the query returned them.
    resultado.filas = db::Recordset(columnas, filas);
    return resultado;
}

bool Reconstruye(ProgramContext& context, const Reconstruccion& r)
{
    db::Connection& conexion = context.Conexion;
    // The reason it failed, empty when it did not; shown once the
    // transaction has been rolled back.
    const auto reconstruye = [&]() -> QString {
        // The early returns below skip commit(), so the statements already run are rolled back
        // with the transaction, as the failure message says.
        db::Transaction transaccion(conexion);
        for (const QString& sentencia : r.creaCopia)
            conexion.execute(sentencia);
        conexion.execute(Sentencia_Copia(r.copia, r.tabla, r.columnasCopia));
        const int filas = cuentaFilas(context, r.tabla);
        const int copiadas = cuentaFilas(context, r.copia);
        if (copiadas != filas)
            return FilasNoCopiadas.arg(r.tabla).arg(copiadas).arg(filas);
        // The table is dropped only once the copy holds as many rows as it did.
        conexion.execute(QStringLiteral("DROP TABLE ") + Nombre(r.tabla));
        for (const QString& sentencia : r.creaTabla)
            conexion.execute(sentencia);
        // The caller's function writes the rows back and may change them on the way; only their
        // count is checked.
        r.devuelveFilas();
        const int devueltas = cuentaFilas(context, r.tabla);
        if (devueltas != filas)
            return FilasNoDevueltas.arg(r.tabla).arg(devueltas).arg(filas);
        conexion.execute((r.eliminaCopia ? QStringLiteral("DROP TABLE ") : QStringLiteral("DELETE FROM "))
                         + Nombre(r.copia));
        transaccion.commit();
        return {};
    };
    QString fallo;
    try {
        fallo = reconstruye();
    } catch (const db::DbError& error) {
        fallo = QStringLiteral("Error Número : ") + QString::number(error.number()) + QLatin1Char('\n')
                + error.description();
    }
    if (fallo.isEmpty())
        return true;
    Muestra_Error_Actualizacion(QStringLiteral("La tabla ") + r.tabla + QStringLiteral(" no se reconstruyó y queda como estaba.")
                                + QLatin1Char('\n') + fallo);
    return false;
}

} // namespace Module1
