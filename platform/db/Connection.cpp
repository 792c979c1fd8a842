#include "db/Connection.h"

#include "db/NoCase.h"
#include "db/PreparedStatement.h"
#include "db/Statement.h"
#include "db/StatementCache.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <QHash>

#include <algorithm>
#include <atomic>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace db {

namespace {

// The place for SQL functions that stand in for the engine functions the
// programs' statements use; each connection gets them when it opens.
void registerSqlFunctions([[maybe_unused]] sqlite3* db)
{
}

void failFunction(sqlite3_context* context, const QString& message)
{
    const QByteArray text = message.toUtf8();
    sqlite3_result_error(context, text.constData(), int(text.size()));
}

struct CloseHandle {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using HandleGuard = std::unique_ptr<sqlite3, CloseHandle>;

void executeOn(sqlite3* db, const char* sql, bool whileOpening)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throwSqliteError(db, whileOpening);
}

// Settings the engine takes before it starts, that is before the first file
// of the process opens, and no later. The engine keeps counts of its memory
// under a global lock taken at every allocation, a few for each row written;
// no program reads them. Statement journals keep the engine's own spill
// size: with one of several megabytes, a long INSERT ... SELECT of the
// import failed with "database or disk is full" when the journal moved to
// its file, written there in one piece larger than the engine's file layer
// writes at once (128 KB).
void configureEngineOnce()
{
    static const bool configured = [] {
        return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    }();
    Q_UNUSED(configured);
}

// A connection is used by one thread at a time, so the engine need not
// lock it on every call (a row walk makes millions of them).
HandleGuard openFile(const QString& path, int flags)
{
    configureEngineOnce();
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    HandleGuard handle(raw);
    if (rc != SQLITE_OK)
        throwSqliteError(raw, true);
    sqlite3_extended_result_codes(raw, 1);
    if (!installNoCase(raw))
        throwSqliteError(raw, true);
    return handle;
}

// ---- files for the compaction -------------------------------------------------

[[noreturn]] void throwFileError(const QString& what, const QString& path)
{
    throwCommandError(QStringLiteral("%1 %2: %3").arg(what, path, QString::fromLocal8Bit(std::strerror(errno))));
}

void removeIfPresent(const QString& path)
{
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        throwFileError(QStringLiteral("Cannot remove"), path);
}

// VACUUM INTO does not sync its output; the copy must be on disk before it
// replaces the database.
void syncToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throwFileError(QStringLiteral("Cannot open"), path);
    const int rc = ::fsync(fd);
    ::close(fd);
    if (rc != 0)
        throwFileError(QStringLiteral("Cannot write"), path);
}

void copyCompactly(sqlite3* db, const QString& tempPath)
{
    Statement vacuum(db, QStringLiteral("VACUUM INTO ?"));
    vacuum.bind({tempPath});
    vacuum.step();
}

// Writes the compacted copy back over the database's pages through the
// connection that holds the file, as one journalled write: a failure part-way
// is rolled back and leaves the database as it was. The copy is checked first,
// so that a damaged copy is never written back.
void writeBack(sqlite3* db, const QString& tempPath)
{
    HandleGuard image = openFile(tempPath, SQLITE_OPEN_READONLY);
    {
        Statement check(image.get(), QStringLiteral("PRAGMA quick_check(1)"));
        if (!check.step() || check.value(0, FieldType::Text).toString() != QLatin1String("ok"))
            throw DbError(DbError::UnrecognisedFormat,
                          QStringLiteral("The compacted copy is damaged: %1").arg(tempPath));
    }
    sqlite3_backup* backup = sqlite3_backup_init(db, "main", image.get(), "main");
    if (!backup)
        throwSqliteError(db);
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK)
        throwSqliteError(db);
}

} // namespace

// A function defined on the connection; the engine calls it through this.
struct Connection::DefinedFunction {
    QByteArray name;
    SqlFunction function;
    SqlAsciiFunction ascii;
    Connection* connection = nullptr;

    static void call(sqlite3_context* context, int count, sqlite3_value** values)
    {
        const auto* defined = static_cast<const DefinedFunction*>(sqlite3_user_data(context));
        try {
            const FunctionArguments arguments(*defined->connection, count, values);
            if (defined->ascii) {
                char result[AsciiResultRoom];
                const int size = std::clamp(defined->ascii(arguments, result), 0, AsciiResultRoom);
                sqlite3_result_text(context, result, size, SQLITE_TRANSIENT);
            } else {
                setFunctionResult(context, defined->function(arguments));
            }
        } catch (const DbError& error) {
            failFunction(context, error.detail());
        } catch (const std::exception& error) {
            failFunction(context, QString::fromLocal8Bit(error.what()));
        } catch (...) {
            failFunction(context, QStringLiteral("The function %1 failed.").arg(QString::fromUtf8(defined->name)));
        }
    }
};

// The columns columns() read, with the schema versions they are of. The
// engine's rollback hook drops them; the statements that read the numbers
// of dataMark() are kept here too, prepared on first use.
struct Connection::Kept {
    enum Number { MainSchema, TempSchema, DataVersion, Numbers };

    QHash<QString, QVector<Field>> columns;
    qint64 mainSchema = -1;
    qint64 tempSchema = -1;
    std::unique_ptr<Statement> numbers[Numbers];

    static void rolledBack(void* kept) { static_cast<Kept*>(kept)->columns.clear(); }
    void forget()
    {
        columns.clear();
        for (std::unique_ptr<Statement>& statement : numbers)
            statement.reset();
    }
};

// ---- Connection -----------------------------------------------------------------

Connection::Connection()
    : statements_(std::make_unique<StatementCache>())
    , kept_(std::make_unique<Kept>())
{
}

Connection::~Connection()
{
    close();
}

// The cache moves with the handle, so a statement lent before the move is
// given back to the cache of its own connection. Statements kept by
// prepared() name the connection object they were made on: they do not move
// with it.
Connection::Connection(Connection&& other) noexcept
    : db_((other.dropPrepared(), std::exchange(other.db_, nullptr)))
    , statements_(std::move(other.statements_))
    , functions_(std::move(other.functions_))
    , path_(std::move(other.path_))
    , busyTimeoutMs_(other.busyTimeoutMs_)
    , kept_(std::move(other.kept_))
    , opening_(other.opening_)
{
    for (auto& [name, defined] : functions_)
        defined->connection = this;
}

Connection& Connection::operator=(Connection&& other) noexcept
{
    if (this != &other) {
        close();
        other.dropPrepared();
        db_ = std::exchange(other.db_, nullptr);
        statements_ = std::move(other.statements_);
        functions_ = std::move(other.functions_);
        for (auto& [name, defined] : functions_)
            defined->connection = this;
        path_ = std::move(other.path_);
        busyTimeoutMs_ = other.busyTimeoutMs_;
        kept_ = std::move(other.kept_);
        opening_ = other.opening_;
    }
    return *this;
}

StatementLease Connection::statement(const QString& sql) const
{
    if (!db_ || !statements_)
        throwNotOpen();
    return StatementLease(*statements_, sql);
}

void Connection::open(const QString& path, OpenMode mode)
{
    close();
    // SQLite takes an empty name as a private temporary database; the
    // programs would then work on nothing and report success.
    if (path.isEmpty())
        throw DbError(DbError::InvalidPath, QStringLiteral("No database file named"));
    const int flags = SQLITE_OPEN_READWRITE | (mode == OpenMode::CreateIfMissing ? SQLITE_OPEN_CREATE : 0);
    const bool isNew = QFileInfo(path).size() == 0;
    HandleGuard handle = openFile(path, flags);
    sqlite3_busy_timeout(handle.get(), busyTimeoutMs_);
    // A database made now gets pages of 16 KB: a marking or an import
    // rewrites its tables whole, and a page is a write of its own. A file
    // that has pages keeps their size: given the setting, the engine would
    // convert it at the next VACUUM out of WAL mode.
    if (isNew)
        executeOn(handle.get(), "PRAGMA page_size=16384", true);
    // The first statement reads the file: a foreign or locked file fails here.
    executeOn(handle.get(), "PRAGMA journal_mode=WAL", true);
    registerSqlFunctions(handle.get());
    db_ = handle.release();
    for (auto& [name, defined] : functions_)
        installFunction(*defined);
    if (!statements_)
        statements_ = std::make_unique<StatementCache>();
    statements_->setDatabase(db_);
    if (!kept_)
        kept_ = std::make_unique<Kept>();
    sqlite3_rollback_hook(db_, &Kept::rolledBack, kept_.get());
    static std::atomic<quint64> openings{0};
    opening_ = ++openings;
    path_ = path;
}

void Connection::defineFunction(const QString& name, SqlFunction function)
{
    define(name, std::move(function), {});
}

void Connection::defineAsciiFunction(const QString& name, SqlAsciiFunction function)
{
    define(name, {}, std::move(function));
}

void Connection::define(const QString& name, SqlFunction function, SqlAsciiFunction ascii)
{
    auto found = functions_.find(name);
    if (found != functions_.end()) {
        found->second->function = std::move(function);
        found->second->ascii = std::move(ascii);
        return;
    }
    auto defined = std::make_unique<DefinedFunction>();
    defined->name = name.toUtf8();
    defined->function = std::move(function);
    defined->ascii = std::move(ascii);
    defined->connection = this;
    if (db_)
        installFunction(*defined);
    functions_.emplace(name, std::move(defined));
}

void Connection::installFunction(DefinedFunction& defined) const
{
    if (sqlite3_create_function_v2(db_, defined.name.constData(), -1, SQLITE_UTF8, &defined, &DefinedFunction::call,
                                   nullptr, nullptr, nullptr)
        != SQLITE_OK)
        throwSqliteError(db_);
}

void Connection::dropPrepared()
{
    prepared_.clear();
}

PreparedStatement& Connection::prepared(const QString& sql)
{
    auto found = prepared_.find(sql);
    if (found == prepared_.end())
        found = prepared_.emplace(sql, std::make_unique<PreparedStatement>(*this, sql)).first;
    return *found->second;
}

void Connection::close()
{
    // The statements kept go first, so that the handle closes at once.
    dropPrepared();
    if (statements_)
        statements_->setDatabase(nullptr);
    if (kept_)
        kept_->forget();
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    path_.clear();
}

bool Connection::isOpen() const
{
    return db_ != nullptr;
}

void Connection::setBusyTimeout(int milliseconds)
{
    busyTimeoutMs_ = milliseconds;
    if (db_)
        sqlite3_busy_timeout(db_, milliseconds);
}

int Connection::execute(const QString& sql, const QVariantList& params)
{
    StatementLease statement = this->statement(sql);
    statement->bind(params);
    const qint64 changesBefore = sqlite3_total_changes64(db_);
    while (statement->step()) {
    }
    // sqlite3_changes keeps the count of the last write, so a statement
    // that wrote nothing must not report it.
    return sqlite3_total_changes64(db_) == changesBefore ? 0 : int(sqlite3_changes64(db_));
}

qint64 Connection::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(db_);
}

void Connection::executeScript(const QString& sql)
{
    if (!db_)
        throwNotOpen();
    executeOn(db_, sql.toUtf8().constData(), false);
}

Recordset Connection::query(const QString& sql, const QVariantList& params)
{
    StatementLease statement = this->statement(sql);
    statement->bind(params);
    return statement->readAll();
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params)
{
    StatementLease statement = this->statement(sql);
    statement->bind(params);
    // A statement without columns is not run, as it never was.
    if (statement->columns().isEmpty() || !statement->step())
        return {};
    return statement->value(0, statement->columns().first().type);
}

void Connection::begin()
{
    // The write lock now (waiting out the busy timeout), so a write inside
    // the transaction cannot fail on a lock half-way through.
    execute(QStringLiteral("BEGIN IMMEDIATE"));
}

void Connection::commit()
{
    execute(QStringLiteral("COMMIT"));
}

void Connection::rollback()
{
    // SQLite may have rolled back already (after a full disk, for one).
    if (inTransaction())
        execute(QStringLiteral("ROLLBACK"));
}

bool Connection::inTransaction() const
{
    return db_ && sqlite3_get_autocommit(db_) == 0;
}

void Connection::savepoint(const QString& name)
{
    execute(QStringLiteral("SAVEPOINT ") + quoteIdentifier(name));
}

void Connection::releaseSavepoint(const QString& name)
{
    execute(QStringLiteral("RELEASE SAVEPOINT ") + quoteIdentifier(name));
}

void Connection::rollbackToSavepoint(const QString& name)
{
    // The engine's rollback hook does not see a rollback to a savepoint.
    if (kept_)
        kept_->columns.clear();
    execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + quoteIdentifier(name));
}

QStringList Connection::tables() const
{
    StatementLease statement = this->statement(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "ORDER BY name COLLATE NOCASE"));
    QStringList names;
    while (statement->step())
        names << statement->text(0, FieldType::Text);
    return names;
}

bool Connection::hasTable(const QString& table) const
{
    StatementLease statement = this->statement(QStringLiteral(
        "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    statement->bind({table});
    return statement->step();
}

qint64 Connection::pragmaNumber(int which) const
{
    static const char* const texts[Kept::Numbers] = {"PRAGMA main.schema_version", "PRAGMA temp.schema_version",
                                                      "PRAGMA data_version"};
    if (!db_)
        throwNotOpen();
    std::unique_ptr<Statement>& statement = kept_->numbers[which];
    if (!statement)
        statement = std::make_unique<Statement>(db_, QString::fromLatin1(texts[which]));
    statement->step();
    const qint64 number = statement->value(0, FieldType::Unknown).toLongLong();
    statement->reset();
    return number;
}

Connection::DataMark Connection::dataMark() const
{
    DataMark mark;
    mark.opening = opening_;
    mark.mainSchema = pragmaNumber(Kept::MainSchema);
    mark.tempSchema = pragmaNumber(Kept::TempSchema);
    mark.dataVersion = pragmaNumber(Kept::DataVersion);
    mark.totalChanges = sqlite3_total_changes64(db_);
    return mark;
}

QVector<Field> Connection::columns(const QString& table) const
{
    const qint64 mainSchema = pragmaNumber(Kept::MainSchema);
    const qint64 tempSchema = pragmaNumber(Kept::TempSchema);
    if (mainSchema != kept_->mainSchema || tempSchema != kept_->tempSchema) {
        kept_->columns.clear();
        kept_->mainSchema = mainSchema;
        kept_->tempSchema = tempSchema;
    }
    if (const auto found = kept_->columns.constFind(table); found != kept_->columns.cend())
        return *found;
    StatementLease statement = this->statement(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"));
    statement->bind({table});
    QVector<Field> fields;
    while (statement->step()) {
        const QString declared = statement->text(1, FieldType::Text);
        Field field;
        field.name = statement->text(0, FieldType::Text);
        field.type = fieldTypeFromDeclared(declared);
        field.size = declaredSize(declared);
        fields << field;
    }
    if (fields.isEmpty())
        throw DbError(DbError::TableNotFound, QStringLiteral("no such table: %1").arg(table));
    kept_->columns.insert(table, fields);
    return fields;
}

Recordset Connection::newRecord(const QString& table) const
{
    const QVector<Field> fields = columns(table);
    return Recordset(fields, {QVector<QVariant>(fields.size())});
}

void Connection::insert(const QString& table, const Recordset& row)
{
    // The names joined into the statement are the schema's own.
    const QVector<Field> tableColumns = columns(table);
    const Recordset schema(tableColumns, {});
    QStringList names;
    QVariantList values;
    for (int i = 0; i < row.fieldCount(); ++i) {
        const QVariant value = row.value(i);
        if (value.isNull() || !value.isValid())
            continue;
        const int column = schema.indexOf(row.columns()[i].name);
        if (column < 0)
            throwItemNotFound(row.columns()[i].name);
        names << quoteIdentifier(tableColumns[column].name);
        values << value;
    }
    QString sql = QStringLiteral("INSERT INTO ") + quoteIdentifier(table);
    if (names.isEmpty()) {
        sql += QStringLiteral(" DEFAULT VALUES");
    } else {
        QStringList marks;
        marks.fill(QStringLiteral("?"), names.size());
        sql += QStringLiteral(" (%1) VALUES (%2)").arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }
    execute(sql, values);
}

void Connection::compact(const QString& path, const QString& tempPath,
                         const std::function<void(CompactionStep)>& atStep)
{
    if (QFileInfo(path).absoluteFilePath() == QFileInfo(tempPath).absoluteFilePath())
        throwCommandError(QStringLiteral("The compacted copy cannot replace itself: %1").arg(path));
    const auto reached = [&atStep](CompactionStep step) {
        if (atStep)
            atStep(step);
    };
    removeIfPresent(tempPath);
    HandleGuard handle = openFile(path, SQLITE_OPEN_READWRITE);
    sqlite3* db = handle.get();
    // Leaving WAL for the rollback journal needs the file to itself: an open
    // connection anywhere (which holds a shared lock in WAL mode) makes it
    // fail at once with SQLITE_BUSY, as there is no busy timeout here. The
    // exclusive locking mode then keeps every other program out, from before
    // the copy is made until it has been written back, so no change made
    // meanwhile can be lost; the file itself is never replaced, as other
    // programs may be opening it by name.
    executeOn(db, "PRAGMA locking_mode=EXCLUSIVE", true);
    executeOn(db, "PRAGMA journal_mode=DELETE", true);
    executeOn(db, "BEGIN EXCLUSIVE; COMMIT", true);
    try {
        reached(CompactionStep::Locked);
        copyCompactly(db, tempPath);
        syncToDisk(tempPath);
        reached(CompactionStep::CopyMade);
        writeBack(db, tempPath);
        reached(CompactionStep::WrittenBack);
    } catch (...) {
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        QFile::remove(tempPath);
        throw;
    }
    // The database is compacted: neither of these can undo that, and the
    // next program to open the file sets WAL again in any case.
    QFile::remove(tempPath);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
}

QString Connection::quoteIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace db