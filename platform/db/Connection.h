#pragma once
// The database connection of a program: one SQLite file opened in WAL mode
// with a busy timeout, since the shell and the module it started work on the
// same file at once. Every statement takes its values as bound parameters
// ("?" placeholders); failures throw DbError with the mapped error number.
//
// Parameter values: QString binds as text, integers as integers, double and
// float as reals, Currency as a real of its exact value, QDate as
// "yyyy-MM-dd", QDateTime as "yyyy-MM-dd HH:mm:ss", bool as 0/1, and a null
// QVariant as NULL. Values read back are converted by the column's declared
// type (see Field.h); a CURRENCY column is read back to four decimals.
//
// Transactions: begin/commit/rollback, and savepoints for work that nests
// inside a caller's transaction.
//
// Threads: a connection (and what it hands out) is used by one thread at a
// time; another thread opens a connection of its own.
//
// Statements: each data statement (SELECT, INSERT, UPDATE, DELETE) is
// prepared once per connection and reused by the next run of the same text,
// so a routine that runs one statement for many rows pays for parsing once.
// Rows are read into a Recordset (query) or walked one at a time (Cursor.h).
//
// Application functions (SqlFunction.h) defined on a connection stay
// defined for every file it opens later.

#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/SqlFunction.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>

struct sqlite3;

namespace db {

class PreparedStatement;
class StatementCache;
class StatementLease;

class Connection {
public:
    enum class OpenMode { Existing, CreateIfMissing };

    Connection();
    ~Connection();
    Connection(Connection&&) noexcept;
    Connection& operator=(Connection&&) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the file. An empty name, or a missing file (with
    // OpenMode::Existing), gives 3044, a
    // file that is not a database 3343, a file locked by another program 3051.
    void open(const QString& path, OpenMode mode = OpenMode::Existing);
    void close();
    bool isOpen() const;
    // How long a statement waits for another connection's lock before it
    // fails (5000 ms unless set); applies now and to later opens.
    void setBusyTimeout(int milliseconds);
    const QString& path() const { return path_; }

    // Runs one statement; returns the number of rows it changed.
    int execute(const QString& sql, const QVariantList& params = {});
    // A statement prepared on first use and kept until the connection closes,
    // for the lookups that run once per row of a long work.
    PreparedStatement& prepared(const QString& sql);
    // The rowid of the row the last successful INSERT on this connection wrote.
    qint64 lastInsertRowId() const;
    // Runs several statements without parameters (table definitions).
    void executeScript(const QString& sql);
    Recordset query(const QString& sql, const QVariantList& params = {});
    // The first column of the first row, or a null QVariant without rows.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // begin() takes the write lock at once (BEGIN IMMEDIATE). rollback()
    // outside a transaction does nothing, so an error handler may always
    // call it.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;
    void savepoint(const QString& name);
    void releaseSavepoint(const QString& name);
    void rollbackToSavepoint(const QString& name);

    // Schema: table names (without SQLite's own), and a table's columns in
    // table order with their declared types. Lookups ignore case. A table's
    // columns are read once and kept while the schema versions of main and
    // temp stay as they were read; a rollback, of a transaction or to a
    // savepoint, drops them all, as it may bring back an earlier version
    // number with another schema.
    QStringList tables() const;
    bool hasTable(const QString& table) const;
    QVector<Field> columns(const QString& table) const;

    // What tells whether the file may have changed since a mark was taken:
    // equal marks mean the same opening of the file, the same schema and no
    // change by this connection or commit by another in between.
    struct DataMark {
        quint64 opening = 0;       // which open() of this process
        qint64 mainSchema = -1;    // PRAGMA main.schema_version
        qint64 tempSchema = -1;    // PRAGMA temp.schema_version
        qint64 dataVersion = -1;   // PRAGMA data_version: another connection's commits
        qint64 totalChanges = -1;  // rows this connection has changed, rolled back or not
        bool operator==(const DataMark&) const = default;
    };
    DataMark dataMark() const;

    // One row of Nulls with the table's columns, for a row about to be saved.
    Recordset newRecord(const QString& table) const;
    // Inserts the current row of `row` into the table, column by column name
    // (3265 for a name the table lacks). Null values are left out, so the
    // column's default, or the engine's number for an INTEGER PRIMARY KEY,
    // applies.
    void insert(const QString& table, const Recordset& row);

    // Makes `function` callable by `name` from this connection's statements,
    // with any number of arguments; a later definition of the name replaces
    // it. The function must not be running when it is replaced.
    void defineFunction(const QString& name, SqlFunction function);
    void defineAsciiFunction(const QString& name, SqlAsciiFunction function);

    sqlite3* handle() const { return db_; }

    // The moments of a compaction, for an observer that must act while the
    // file is held (tests of programs that open it meanwhile).
    enum class CompactionStep { Locked, CopyMade, WrittenBack };

    // Rewrites the database file compactly in place: with the file locked
    // exclusively, copies it with VACUUM INTO to `tempPath` (an old file there
    // is removed first), then writes the copy back onto the same file through
    // the online backup, journalled, and removes the copy. The file keeps its
    // identity, so a program that opens it meanwhile waits on its busy
    // timeout and then reads the compacted data, or gets 3051. The file must
    // not be open anywhere (3051 otherwise); a failure leaves the file as it
    // was and no copy behind.
    static void compact(const QString& path, const QString& tempPath,
                        const std::function<void(CompactionStep)>& atStep = {});

    // Quotes an identifier for statement text. Only names from the program's
    // own constants or checked against the schema may be passed.
    static QString quoteIdentifier(const QString& name);

private:
    friend class Cursor;

    // A statement of this text, from those prepared before when there is one.
    StatementLease statement(const QString& sql) const;
    void dropPrepared();
    struct DefinedFunction;
    void installFunction(DefinedFunction& defined) const;
    // One of the two is set.
    void define(const QString& name, SqlFunction function, SqlAsciiFunction ascii);
    // The columns kept by columns(), the schema versions they are of, and
    // the statements that read the versions; its own object, so that the
    // engine's rollback hook can name it however the connection moves.
    struct Kept;
    qint64 pragmaNumber(int which) const;

    sqlite3* db_ = nullptr;
    std::unique_ptr<StatementCache> statements_;
    std::map<QString, std::unique_ptr<PreparedStatement>> prepared_;
    std::map<QString, std::unique_ptr<DefinedFunction>> functions_;
    QString path_;
    int busyTimeoutMs_ = 5000;
    std::unique_ptr<Kept> kept_;
    quint64 opening_ = 0;
};

} // namespace db
