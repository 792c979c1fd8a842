#include "db/DbError.h"

#include <sqlite3.h>

namespace db {

DbError::DbError(int number, const QString& description)
    : std::runtime_error(description.toStdString())
    , number_(number)
    , description_(description)
{
}

namespace {

// SQLite reports these plain errors (SQLITE_ERROR) only in its message text.
int numberForMessage(const QString& message)
{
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
    default:
        return numberForMessage(message);
    }
}

} // namespace db
