#pragma once
// A forward-only walk over the rows of one query, for work that reads each
// row once and keeps none (a report written to a file, a copy, an archive):
// rows come from the engine one at a time, so memory does not grow with
// their number. Values, types and failures are as Connection.h describes;
// texts are as Recordset::textOf writes them. The statement is prepared once
// per connection and reused by the next cursor or query of the same text.
//
// The walk holds a read cursor on the database until it passes the last
// row or the Cursor goes out of scope. The connection must outlive it.
//
//     db::Cursor rows(connection, sql, params);
//     while (rows.next())
//         write(rows.text(0), rows.value(QStringLiteral("Periodo")));

#include "db/Connection.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <memory>

namespace db {

class StatementLease;

class Cursor {
public:
    // Runs the statement; a refused statement or value throws here.
    Cursor(Connection& connection, const QString& sql, const QVariantList& params = {});
    ~Cursor();
    Cursor(Cursor&&) noexcept;
    Cursor& operator=(Cursor&&) = delete;
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // Moves to the next row (the first, the first time): false when there
    // is none, and the read cursor is then closed.
    bool next();
    // Past the last row.
    bool eof() const { return state_ == State::Done; }

    int fieldCount() const { return int(columns().size()); }
    const QVector<Field>& columns() const;
    // Index of a column by name without regard to case, -1 when absent.
    int indexOf(const QString& name) const;

    // The current row's values. Throw DbError 3021 (no current record)
    // before the first next() and after the last row, 3265 (item not found)
    // for an unknown column.
    QVariant value(int column) const;
    QVariant value(const QString& name) const;
    QString text(int column) const;
    QString text(const QString& name) const;
    // The value in the layer's compact form, with no QVariant and no copy
    // of a text (UTF-8 in the engine's buffer, valid until next()), for a
    // writer of many cells that formats each value itself. Checked as
    // value() is.
    detail::Value cell(int column) const;

private:
    enum class State { Before, OnRow, Done };

    int checkedColumn(int column) const;
    int checkedColumn(const QString& name) const;

    std::unique_ptr<StatementLease> statement_;
    // The columns of the current row, as cell() reads them.
    const QVector<Field>* rowFields_ = nullptr;
    State state_ = State::Before;
    bool firstRow_ = false;
};

} // namespace db
