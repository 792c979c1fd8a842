/*
 * Builds DbError values, which carry an error number, the suite's Spanish description of that
 * number and the engine's own text, and maps SQLite failures to those numbers.
 * errorNumberForSqlite switches on the primary result code and hands constraint failures to
 * numberForConstraint, which reads the extended code, and plain SQL errors to numberForMessage,
 * which reads the message text. throwItemNotFound and checkItem raise error 3265 for a name or
 * position that a collection does not hold.
 */
#include "db/DbError.h"

#include <QHash>
#include <sqlite3.h>

namespace db {

// When descriptionOf has no text for the number, the engine's detail becomes the description, so
// description() is never empty unless the detail is.
DbError::DbError(int number, const QString& detail)
    : std::runtime_error(detail.toStdString())
    , number_(number)
    , description_(descriptionOf(number).isEmpty() ? detail : descriptionOf(number))
    , detail_(detail)
{
}

QString descriptionOf(int number)
{
    // This function-local static is built once, on the first call. QHash::value returns an empty
    // QString for a number that is not a key, and the constructor relies on that to fall back to
    // the detail.
    static const QHash<int, QString> texts = {
        {DbError::EngineFailure, QStringLiteral("Error reservado; no hay ningún mensaje para este error.")},
        {DbError::TableExists, QStringLiteral("La tabla ya existe.")},
        {DbError::NoCurrentRecord, QStringLiteral("No hay ningún registro activo.")},
        {DbError::DuplicateKey, QStringLiteral("Los cambios solicitados en la tabla no se realizaron correctamente porque crearían valores duplicados en el índice, clave principal o relación.")},
        {DbError::ReadOnly, QStringLiteral("No se puede actualizar. Base de datos u objeto de sólo lectura.")},
        {DbError::DiskFull, QStringLiteral("No hay espacio suficiente en el disco.")},
        {DbError::DiskError, QStringLiteral("Error de disco o de red.")},
        {DbError::InvalidPath, QStringLiteral("La ruta de acceso a la base de datos no es válida.")},
        {DbError::DatabaseLocked, QStringLiteral("El motor de base de datos no puede abrir el archivo. Está siendo usado en exclusiva por otro usuario.")},
        {DbError::UnknownField, QStringLiteral("Pocos parámetros. Se esperaba un campo que no existe.")},
        {DbError::TableNotFound, QStringLiteral("El motor de base de datos no puede encontrar la tabla o consulta de entrada.")},
        {DbError::RecordLocked, QStringLiteral("No se pudo actualizar; bloqueado por otro usuario.")},
        {DbError::ItemNotFound, QStringLiteral("No se encontró el elemento en esta colección.")},
        {DbError::FieldRequired, QStringLiteral("El campo no puede contener un valor nulo.")},
        {DbError::ValidationRule, QStringLiteral("Uno o más valores no cumplen la regla de validación de la tabla.")},
        {DbError::UnrecognisedFormat, QStringLiteral("Formato de base de datos no reconocido.")},
        {DbError::IndexExists, QStringLiteral("El índice ya existe.")},
        {DbError::CommandError, QStringLiteral("Error de sintaxis o de acceso en la sentencia SQL.")},
    };
    return texts.value(number);
}

namespace {

// SQLite reports these plain errors (SQLITE_ERROR) only in its message text.
int numberForMessage(const QString& message)
{
    // The patterns are tested as case-blind prefixes and the first match wins; for example "no
    // such column: Periodo" gives UnknownField.
    struct Pattern { const char* text; int number; };
    static constexpr Pattern patterns[] = {
        {"no such table", DbError::TableNotFound},
        {"no such column", DbError::UnknownField},
        {"no such index", DbError::ItemNotFound},
    };
    for (const auto& p : patterns) {
        if (message.startsWith(QLatin1String(p.text), Qt::CaseInsensitive))
            return p.number;
    }
    // A message must both start with the object kind and end with "already exists". So "table X
    // already exists" gives TableExists, and any other "... already exists" falls through to
    // CommandError.
    if (message.endsWith(QLatin1String("already exists"), Qt::CaseInsensitive)) {
        if (message.startsWith(QLatin1String("table"), Qt::CaseInsensitive))
            return DbError::TableExists;
        if (message.startsWith(QLatin1String("index"), Qt::CaseInsensitive))
            return DbError::IndexExists;
    }
    return DbError::CommandError;
}

int numberForConstraint(int extendedCode)
{
    // This switch compares the full extended code. Any constraint other than a primary key, unique
    // or not-null constraint (a CHECK or a foreign key, for instance) becomes ValidationRule.
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        return DbError::DuplicateKey;
    case SQLITE_CONSTRAINT_NOTNULL:
        return DbError::FieldRequired;
    default:
        return DbError::ValidationRule;
    }
}

} // namespace

int errorNumberForSqlite(int extendedCode, const QString& message, bool whileOpening)
{
    // The low byte of an extended code is its primary code. For example SQLITE_IOERR_READ (266) &
    // 0xff is 10, which is SQLITE_IOERR, so it maps to DiskError.
    switch (extendedCode & 0xff) {
    case SQLITE_CONSTRAINT:
        return numberForConstraint(extendedCode);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return whileOpening ? DbError::DatabaseLocked : DbError::RecordLocked;
    case SQLITE_CANTOPEN:
        return DbError::InvalidPath;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return DbError::UnrecognisedFormat;
    case SQLITE_READONLY:
        return DbError::ReadOnly;
    case SQLITE_FULL:
        return DbError::DiskFull;
    case SQLITE_IOERR:
        // An I/O error that is really a failed allocation is reported as an engine failure, not as
        // a disk problem.
        return (extendedCode == SQLITE_IOERR_NOMEM) ? DbError::EngineFailure : DbError::DiskError;
    case SQLITE_ERROR:
        return numberForMessage(message);
    default:
        return DbError::EngineFailure;
    }
}

void throwItemNotFound(const QString& what)
{
    throw DbError(DbError::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(what));
}

// A position is valid only in 0..count-1. For example, index 3 with count 3 throws "Item not found
// in this collection: 3".
void checkItem(qsizetype index, qsizetype count)
{
    if (index < 0 || index >= count)
        throwItemNotFound(QString::number(index));
}

} // namespace db
