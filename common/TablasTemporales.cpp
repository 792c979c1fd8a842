#include "TablasTemporales.h"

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

// The copy as one INSERT ... SELECT: each work column that receives a value,
// with the expression that gives it (a stored column, a bound value or a
// lookup) and the values that expression binds.
struct Copia {
    QStringList columnas;
    QStringList expresiones;
    QVector<QVariantList> valores;
    // A position or name that one of the tables lacks: the copy fails only
    // when there is a row to copy, as a row-by-row copy would.
    QString faltante;

    // A later value for the same column replaces the earlier one.
    void pon(const QVector<db::Field>& destino, int posicion, const QString& nombre, const QString& expresion,
             const QVariantList& parametros = {})
    {
        if (posicion < 0 || posicion >= destino.size()) {
            faltante = nombre;
            return;
        }
        const QString columna = db::Connection::quoteIdentifier(destino[posicion].name);
        const int ya = columnas.indexOf(columna);
        if (ya >= 0) {
            expresiones[ya] = expresion;
            valores[ya] = parametros;
            return;
        }
        columnas << columna;
        expresiones << expresion;
        valores << parametros;
    }

    QString columna(const QVector<db::Field>& origen, int posicion, const QString& nombre)
    {
        if (posicion < 0 || posicion >= origen.size()) {
            faltante = nombre;
            return QStringLiteral("NULL");
        }
        return db::Connection::quoteIdentifier(origen[posicion].name);
    }

    QVariantList parametros() const
    {
        QVariantList todos;
        for (const QVariantList& v : valores)
            todos << v;
        return todos;
    }
};

int posicionDe(const QVector<db::Field>& columnas, const QString& nombre)
{
    for (int i = 0; i < columnas.size(); ++i)
        if (columnas[i].name.compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The customs office's name of a DUA, as the catalogue lookup gives it for
// one row: catalogue 508 by the DUA's first three characters, its first 40
// characters, empty when unknown.
const QString Aduana = QStringLiteral(
    "COALESCE((SELECT substr(Funcion, 1, 40) FROM PARAM WHERE Numero = ? AND Argumento = substr(%1, 1, 3)), '')");
const QString CatalogoAduanas = QStringLiteral("508");

Copia copiaDe(db::Connection& conexion, const QString& ruc, const QString& tablaDefinitiva,
              const QString& tablaTemporal, int primera, int ultima, Clave clave)
{
    const QVector<db::Field> origen = conexion.columns(tablaDefinitiva);
    const QVector<db::Field> destino = conexion.columns(tablaTemporal);
    const QString tmp = tablaTemporal.toUpper();
    const bool conDeclarante =
        clave == Clave::Antigua && (tmp == QLatin1String("TMP_F0463EXPORTA") || tmp == QLatin1String("TMP_F0463COMPRA"));
    const int desde = clave == Clave::Nueva ? primera : (conDeclarante ? 1 : 0);

    Copia copia;
    if (conDeclarante)
        copia.pon(destino, 0, QStringLiteral("0"), QStringLiteral("?"), {ruc});
    for (int posicion = primera; posicion <= ultima; ++posicion) {
        const int hacia = desde + posicion - primera;
        copia.pon(destino, hacia, QString::number(hacia),
                  copia.columna(origen, posicion, QString::number(posicion)));
    }
    if (clave == Clave::Antigua && tmp == QLatin1String("TMP_F0463DUA")) {
        const QString dua = QStringLiteral("num_dua");
        const QString aduana = QStringLiteral("Aduana");
        copia.pon(destino, posicionDe(destino, aduana), aduana,
                  Aduana.arg(copia.columna(origen, posicionDe(origen, dua), dua)), {CatalogoAduanas});
    }
    if (clave == Clave::Antigua && tmp == QLatin1String("TMP_RESUMEN1")) {
        const QString monto = QStringLiteral("Mto_Cons_Exp");
        copia.pon(destino, posicionDe(destino, monto), monto, copia.columna(origen, posicionDe(origen, monto), monto));
    }
    return copia;
}

void carga(ProgramContext& context, const QString& ruc, const QString& periodo, const QString& tablaDefinitiva,
           const QString& tablaTemporal, int primera, int ultima, Clave clave)
{
    db::Connection& conexion = context.Conexion;
    const QString definitiva = nombreSeguro(conexion, tablaDefinitiva);
    const QString temporal = nombreSeguro(conexion, tablaTemporal);
    const QString condicion = clave == Clave::Antigua
        ? QStringLiteral(" WHERE doc_id_d = ? AND periodo = ? AND formulario = ?")
        : QStringLiteral(" WHERE num_doc_id_d = ? AND per_declaracion = ? AND cod_formulario = ?");
    const QVariantList declaracion = {ruc, periodo, Formulario};

    conexion.savepoint(PuntoCarga);
    try {
        const Copia copia = copiaDe(conexion, ruc, tablaDefinitiva, tablaTemporal, primera, ultima, clave);
        if (!copia.faltante.isEmpty()) {
            if (conexion.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + definitiva + condicion
                                    + QStringLiteral(")"),
                                declaracion)
                    .toBool())
                db::throwItemNotFound(copia.faltante);
        } else if (!copia.columnas.isEmpty()) {
            // SQLite pairs the columns of INSERT ... SELECT by position, so
            // both sides are listed; the key order gives the work rows the
            // order of the stored ones.
            conexion.execute(QStringLiteral("INSERT INTO ") + temporal + QStringLiteral(" (")
                                 + copia.columnas.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ")
                                 + copia.expresiones.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                                 + definitiva + condicion + QStringLiteral(" ORDER BY ")
                                 + ordenClave(conexion, tablaDefinitiva),
                             copia.parametros() + declaracion);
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
