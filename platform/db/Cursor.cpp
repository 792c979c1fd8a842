#include "db/Cursor.h"

#include "db/StatementCache.h"

namespace db {

Cursor::Cursor(Connection& connection, const QString& sql, const QVariantList& params)
    : statement_(std::make_unique<StatementLease>(connection.statement(sql)))
{
    (*statement_)->bind(params);
    // The first step reads the schema again if it changed since the
    // statement was prepared, so the columns are known right from the start.
    firstRow_ = (*statement_)->step();
}

Cursor::~Cursor() = default;
Cursor::Cursor(Cursor&&) noexcept = default;

const QVector<Field>& Cursor::columns() const
{
    return (*statement_)->columns();
}

bool Cursor::next()
{
    switch (state_) {
    case State::Before:
        state_ = firstRow_ ? State::OnRow : State::Done;
        break;
    case State::OnRow:
        state_ = (*statement_)->step() ? State::OnRow : State::Done;
        break;
    case State::Done:
        return false;
    }
    if (state_ == State::Done)
        (*statement_)->reset();
    else
        // Only a step prepares the statement again: the row's cells share
        // one look at its columns.
        rowFields_ = &columns();
    return state_ == State::OnRow;
}

int Cursor::indexOf(const QString& name) const
{
    const QVector<Field>& fields = columns();
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int Cursor::checkedColumn(int column) const
{
    checkItem(column, fieldCount());
    if (state_ != State::OnRow)
        throw DbError(DbError::NoCurrentRecord, QStringLiteral("No current record."));
    return column;
}

int Cursor::checkedColumn(const QString& name) const
{
    const int column = indexOf(name);
    if (column < 0)
        throwItemNotFound(name);
    return checkedColumn(column);
}

QVariant Cursor::value(int column) const
{
    const int checked = checkedColumn(column);
    return (*statement_)->value(checked, columns()[checked].type);
}

QVariant Cursor::value(const QString& name) const
{
    return value(checkedColumn(name));
}

QString Cursor::text(int column) const
{
    const int checked = checkedColumn(column);
    return (*statement_)->text(checked, columns()[checked].type);
}

detail::Value Cursor::cell(int column) const
{
    if (state_ != State::OnRow || column < 0 || column >= rowFields_->size())
        checkedColumn(column);   // throws the error that fits
    return (*statement_)->read(column, (*rowFields_)[column].type);
}

QString Cursor::text(const QString& name) const
{
    return text(checkedColumn(name));
}

} // namespace db
