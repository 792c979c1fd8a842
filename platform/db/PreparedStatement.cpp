/*
 * Holds one statement compiled on the connection's handle and runs it again and again with new
 * parameters. The column types are taken once at construction and decide how each value is read.
 * Every public call resets and binds before it steps, and resets again when done or on a throw, so
 * no read stays open between calls.
 */
#include "db/PreparedStatement.h"

#include "db/Statement.h"

#include <sqlite3.h>

namespace db {

PreparedStatement::PreparedStatement(Connection& connection, const QString& sql)
    : connection_(connection)
    , statement_(std::make_unique<Statement>(connection.handle(), sql))
    , columns_(statement_->columns())
{
}

PreparedStatement::~PreparedStatement() = default;

int PreparedStatement::execute(const QVariantList& params)
{
    start(params);
    return runToEnd();
}

int PreparedStatement::executeTyped(std::initializer_list<Param> params)
{
    statement_->reset();
    statement_->bind(params);
    return runToEnd();
}

int PreparedStatement::runToEnd()
{
    sqlite3* db = connection_.handle();
    // A statement that writes nothing leaves sqlite3_changes64 at the count from the previous
    // write. For example, after an INSERT of 1 row, a SELECT would otherwise report 1, but the
    // unchanged total makes it return 0.
    const qint64 changesBefore = sqlite3_total_changes64(db);
    try {
        // The empty loop steps until the engine reports no more rows. A throw resets the statement
        // first, so the next call starts clean.
        while (statement_->step()) {
        }
    } catch (...) {
        statement_->reset();
        throw;
    }
    statement_->reset();
    // sqlite3_changes keeps the count of the last write, so a statement
    // that wrote nothing must not report it.
    return sqlite3_total_changes64(db) == changesBefore ? 0 : int(sqlite3_changes64(db));
}

QVariant PreparedStatement::scalar(const QVariantList& params)
{
    start(params);
    QVariant value;
    if (!columns_.isEmpty() && next())
        value = statement_->value(0, columns_.first().type);
    finish();
    return value;
}

bool PreparedStatement::exists(const QVariantList& params)
{
    start(params);
    const bool found = next();
    finish();
    return found;
}

Recordset PreparedStatement::query(const QVariantList& params)
{
    start(params);
    try {
        // Resetting after readAll releases the engine's read cursor before the rows are returned.
        Recordset rows = statement_->readAll();
        statement_->reset();
        return rows;
    } catch (...) {
        statement_->reset();
        throw;
    }
}

void PreparedStatement::start(const QVariantList& params)
{
    statement_->reset();
    statement_->bind(params);
}

// Reaching the end resets the statement at once, and so does an error before it is rethrown.
bool PreparedStatement::next()
{
    try {
        if (statement_->step())
            return true;
    } catch (...) {
        statement_->reset();
        throw;
    }
    statement_->reset();
    return false;
}

QVariant PreparedStatement::value(int column) const
{
    // A column outside 0..size-1 throws error 3265; for example, column 2 of a two-column
    // statement.
    checkItem(column, columns_.size());
    return statement_->value(column, columns_[column].type);
}

QString PreparedStatement::text(int column) const
{
    checkItem(column, columns_.size());
    return statement_->text(column, columns_[column].type);
}

void PreparedStatement::finish()
{
    statement_->reset();
}

} // namespace db
