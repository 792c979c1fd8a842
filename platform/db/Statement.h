#pragma once
// Internal to the db layer: one prepared SQLite statement, holding exactly
// one SQL statement, with its parameters bound and its values read back by
// declared type as Connection.h describes. Finalized when it goes out of
// scope. Failures throw DbError.

#include "db/Cells.h"
#include "db/DbError.h"
#include "db/Field.h"
#include "db/Param.h"
#include "db/Recordset.h"

#include <QByteArray>
#include <QDate>
#include <QVariantList>
#include <QVector>
#include <initializer_list>
#include <memory>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_stmt;

namespace db {

// The DbError for the connection's last failure; `whileOpening` as for
// errorNumberForSqlite.
[[noreturn]] void throwSqliteError(sqlite3* db, bool whileOpening = false);
[[noreturn]] void throwCommandError(const QString& description);
[[noreturn]] void throwNotOpen();
// An application function's result, stored as the same value bound as a
// parameter would be.
void setFunctionResult(sqlite3_context* context, const QVariant& value);

// The texts bound to a statement's parameters, kept until the next bind so
// that SQLite need not copy them. Plain ASCII texts go one after another
// into one buffer that is reused from bind to bind; others are converted
// one by one.
class BoundTexts {
public:
    // Before a bind: room for this many ASCII characters, the texts of the
    // previous bind given up.
    void startBinding(qsizetype asciiRoom);
    QByteArrayView keep(const QString& text);
    // A valid date as "yyyy-MM-dd".
    QByteArrayView keepDate(const QDate& date);

private:
    QByteArray ascii_;
    qsizetype used_ = 0;
    QVector<QByteArray> others_;
};

class Statement {
public:
    // Empty text, and text after the one statement, are refused
    // (CommandError), as the engine the programs were written for refused
    // them. A null `db` is a closed connection.
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // One value per "?"; too few give 3061, too many CommandError.
    void bind(const QVariantList& params);
    void bind(std::initializer_list<Param> params);
    // Runs on to the next row; false when there is none.
    bool step();
    // Back to before the first row, ready to be bound and run again.
    void reset();

    // The result columns as SQLite names them (aliases honoured), typed by
    // the declared type of the table column behind each. The statement may
    // be prepared again by its first step after a change of the schema, so
    // its columns are asked for after that step.
    const QVector<Field>& columns() const;
    QVariant value(int column, FieldType type) const;
    // The value of the current row's column as Recordset::textOf writes it.
    QString text(int column, FieldType type) const;
    detail::Value read(int column, FieldType type) const;
    // Runs it to the end, the rows into a record set.
    Recordset readAll();

    sqlite3* database() const { return db_; }

private:
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Handle = std::unique_ptr<sqlite3_stmt, Finalize>;

    Handle prepare(const char* text, int bytes, const char** tail);
    // The failures of a bind: the number of values, and a value the engine
    // refused.
    void checkCount(qsizetype given) const;
    [[noreturn]] void failBinding();

    sqlite3* db_;
    Handle stmt_;
    BoundTexts boundTexts_;
    // The columns as last read, and the number of preparations they are of.
    mutable QVector<Field> columns_;
    mutable int columnsOfPreparation_ = -1;
};

} // namespace db
