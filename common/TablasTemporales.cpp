#include "TablasTemporales.h"

#include "Catalogos.h"
#include "db/DbError.h"
#include "db/Recordset.h"

#include <QStringList>

namespace ModGen01 {

namespace {

const QString Formulario = QStringLiteral("0463");
const QString PuntoCarga = QStringLiteral("carga_temporal");

// Table names come from the window's own list, but are still checked
// against the schema before they enter a statement.
QString nombreSeguro(db::Connection& conexion, const QString& tabla)
{
    if (!conexion.hasTable(tabla))
        throw db::DbError(db::DbError::TableNotFound, tabla);
    return db::Connection::quoteIdentifier(tabla);
}

// The stored table's key columns in key order, so that the work rows come
// in a fixed order; the row order of insertion when it has no key.
QString ordenClave(db::Connection& conexion, const QString& tabla)
{
    db::Recordset clave = conexion.query(
        QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"), {tabla});
    QStringList columnas;
    for (clave.moveFirst(); !clave.eof(); clave.moveNext())
        columnas << db::Connection::quoteIdentifier(clave.value(0).toString());
    return columnas.isEmpty() ? QStringLiteral("rowid") : columnas.join(QStringLiteral(", "));
}

enum class Clave { Antigua, Nueva };

void carga(ProgramContext& context, const QString& ruc, const QString& periodo, const QString& tablaDefinitiva,
           const QString& tablaTemporal, int primera, int ultima, Clave clave)
{
    db::Connection& conexion = context.Conexion;
    const QString definitiva = nombreSeguro(conexion, tablaDefinitiva);
    const QString temporal = nombreSeguro(conexion, tablaTemporal);
    const QString condicion = clave == Clave::Antigua
        ? QStringLiteral(" WHERE doc_id_d = ? AND periodo = ? AND formulario = ?")
        : QStringLiteral(" WHERE num_doc_id_d = ? AND per_declaracion = ? AND cod_formulario = ?");

    conexion.savepoint(PuntoCarga);
    try {
        db::Recordset filas = conexion.query(QStringLiteral("SELECT * FROM ") + definitiva + condicion
                                                 + QStringLiteral(" ORDER BY ") + ordenClave(conexion, tablaDefinitiva),
                                             {ruc, periodo, Formulario});
        const QString tmp = tablaTemporal.toUpper();
        const bool conDeclarante =
            clave == Clave::Antigua && (tmp == QLatin1String("TMP_F0463EXPORTA") || tmp == QLatin1String("TMP_F0463COMPRA"));
        const int desde = clave == Clave::Nueva ? primera : (conDeclarante ? 1 : 0);

        for (filas.moveFirst(); !filas.eof(); filas.moveNext()) {
            db::Recordset fila = conexion.newRecord(tablaTemporal);
            if (conDeclarante)
                fila.setValue(0, ruc);
            for (int posicion = primera; posicion <= ultima; ++posicion)
                fila.setValue(desde + posicion - primera, filas.value(posicion));
            if (clave == Clave::Antigua && tmp == QLatin1String("TMP_F0463DUA"))
                fila.setValue(QStringLiteral("Aduana"),
                              ModFuncionesGenerales::Get_Funcion_Param(
                                  context, QStringLiteral("508"), filas.text(QStringLiteral("num_dua")).left(3), 40, 1));
            if (clave == Clave::Antigua && tmp == QLatin1String("TMP_RESUMEN1"))
                fila.setValue(QStringLiteral("Mto_Cons_Exp"), filas.value(QStringLiteral("Mto_Cons_Exp")));
            conexion.insert(tablaTemporal, fila);
        }
    } catch (...) {
        conexion.rollbackToSavepoint(PuntoCarga);
        conexion.releaseSavepoint(PuntoCarga);
        throw;
    }
    conexion.releaseSavepoint(PuntoCarga);
}

} // namespace

void Carga_Tablas_Temporales(ProgramContext& context, const QString& ruc, const QString& periodo,
                             const QString& tablaDefinitiva, const QString& tablaTemporal, int primera, int ultima)
{
    carga(context, ruc, periodo, tablaDefinitiva, tablaTemporal, primera, ultima, Clave::Antigua);
}

void Carga_Tablas_Temporales13(ProgramContext& context, const QString& ruc, const QString& periodo,
                               const QString& tablaDefinitiva, const QString& tablaTemporal, int primera, int ultima)
{
    carga(context, ruc, periodo, tablaDefinitiva, tablaTemporal, primera, ultima, Clave::Nueva);
}

} // namespace ModGen01
