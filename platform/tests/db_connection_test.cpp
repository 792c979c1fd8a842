/*
 * Tests db::Connection, db::Recordset and db::Cursor over a SQLite file. Values bound as
 * parameters come back as the Qt type that the column's declared type names. SQLite errors become
 * DbError numbers carrying a description, a detail and what() text. Opening refuses missing,
 * empty-named, non-database and exclusively locked files. Later groups cover transactions and
 * savepoints, table and column lists with their kept lookups, inserting a Recordset by column
 * name, and quoting identifiers. The DbConnection fixture creates base.db in a fresh temporary
 * folder for each test, and tests that need a second connection open the same path().
 */
#include "DbErrorOf.h"
#include "db/Connection.h"
#include "db/Cursor.h"
#include "values/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

// Readable failure output for values.
void PrintTo(const QVariant& value, std::ostream* os)
{
    *os << value.typeName() << "(" << db::Recordset::textOf(value).toStdString() << ")";
}

namespace {

class DbConnection : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // CreateIfMissing gives each test an empty file to build its tables in.
        db.open(path(), db::Connection::OpenMode::CreateIfMissing);
    }
    QString path() const { return dir.filePath(QStringLiteral("base.db")); }

    QTemporaryDir dir;
    db::Connection db;
};

// ---- values through declared types -----------------------------------------

struct RoundTrip {
    // Column type text placed after the column name in CREATE TABLE.
    const char* declared;
    // Value bound as the insert's parameter.
    QVariant stored;
    // Value and meta type that every way of reading must give back.
    QVariant expected;
};

TEST_F(DbConnection, ValuesComeBackAsTheDeclaredType)
{
    // Text columns turn numbers into text, and SHORT turns 2.5 into 2. A LONG beyond 32 bits
    // becomes qint64, and DECIMAL comes back as text. Currency counts ten-thousandths, so 0.123456
    // rounds to scaled 1235. A padded date string is parsed while unparseable text stays text, a
    // blob in a LONG column stays bytes, and NULL stays an invalid QVariant.
    const RoundTrip cases[] = {
        {"TEXT(10) COLLATE NOCASE", QStringLiteral("Peña 'x'"), QStringLiteral("Peña 'x'")},
        {"TEXT(10) COLLATE NOCASE", 123, QStringLiteral("123")},
        {"BYTE", 200, QVariant::fromValue(quint8(200))},
        {"SHORT", -12, QVariant::fromValue(qint16(-12))},
        {"SHORT", 2.5, QVariant::fromValue(qint16(2))},
        {"LONG", 70000, QVariant::fromValue(qint32(70000))},
        {"LONG", Q_INT64_C(5000000000), QVariant::fromValue(qint64(5000000000))},
        {"CURRENCY", QVariant::fromValue(Currency::fromScaled(5000)), QVariant::fromValue(Currency::fromScaled(5000))},
        {"CURRENCY", QVariant::fromValue(Currency::fromScaled(12345678)), QVariant::fromValue(Currency::fromScaled(12345678))},
        {"CURRENCY", QVariant::fromValue(Currency::fromInt(-40)), QVariant::fromValue(Currency::fromInt(-40))},
        {"CURRENCY", 0.123456, QVariant::fromValue(Currency::fromScaled(1235))},
        {"SINGLE", 1.5f, QVariant(1.5f)},
        {"DOUBLE", 0.1, QVariant(0.1)},
        {"DECIMAL(10,2)", 12.5, QStringLiteral("12.5")},
        {"DATETIME", QDate(2024, 2, 29), QDate(2024, 2, 29)},
        {"DATETIME", QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10)), QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10))},
        {"YESNO", true, true},
        {"YESNO", false, false},
        {"LONG", QVariant(), QVariant()},
        {"DATETIME", QVariant(), QVariant()},
        {"TEXT(5)", QVariant(), QVariant()},
        {"TEXT(5)", QStringLiteral(""), QStringLiteral("")},
        {"TEXT(40)", QStringLiteral("Comprobante de pago ñandú"), QStringLiteral("Comprobante de pago ñandú")},
        {"DATETIME", QStringLiteral(" 2024-02-29 "), QDate(2024, 2, 29)},
        {"DATETIME", QStringLiteral("pendiente"), QStringLiteral("pendiente")},
        {"LONG", QByteArray("\x01\x02", 2), QByteArray("\x01\x02", 2)},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets its own table, T1, T2 and so on, so each declared type has a fresh
        // column.
        const QString table = QStringLiteral("T%1").arg(++n);
        db.execute(QStringLiteral("CREATE TABLE %1 (V %2)").arg(table, QLatin1String(c.declared)));
        db.execute(QStringLiteral("INSERT INTO %1 (V) VALUES (?)").arg(table), {c.stored});
        // The same value by each way of reading it: one value, the rows kept
        // in a record set, and a walk over the rows.
        const QString select = QStringLiteral("SELECT V FROM %1").arg(table);
        const db::Recordset rows = db.query(select);
        // The cursor walks rows one at a time, and next() must succeed before the first row can be
        // read.
        db::Cursor walk(db, select);
        ASSERT_TRUE(walk.next());
        // The four readers are scalar, the kept record set by current row, the kept record set by
        // row and column, and the cursor. Each must give the same value.
        for (const QVariant& back : {db.scalar(select), rows.value(0), rows.valueAt(0, 0), walk.value(0)}) {
            // Comparing meta types too catches a right number held in the wrong type, such as
            // qint64 where qint32 is declared.
            EXPECT_EQ(back.metaType(), c.expected.metaType()) << c.declared << " case " << n;
            EXPECT_EQ(back, c.expected) << c.declared << " case " << n << ": " << back.toString().toStdString();
        }
        // textOf of the expected value is the reference text for each of the three text readers.
        const QString text = db::Recordset::textOf(c.expected);
        EXPECT_EQ(rows.text(0), text) << c.declared << " case " << n;
        EXPECT_EQ(rows.textAt(0, 0), text) << c.declared << " case " << n;
        EXPECT_EQ(walk.text(0), text) << c.declared << " case " << n;
    }
}

TEST_F(DbConnection, StoresDatesAsIsoTextAndMoneyAsReal)
{
    db.execute(QStringLiteral("CREATE TABLE T (D DATETIME, M CURRENCY, B YESNO)"));
    db.execute(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"), {QDate(2024, 1, 5), QVariant::fromValue(Currency::fromScaled(5)), true});
    db.execute(QStringLiteral("INSERT INTO T VALUES (?, NULL, NULL)"), {QDateTime(QDate(2024, 1, 5), QTime(9, 0, 1))});
    // D || '' forces the stored text out, typeof(M) shows the storage class, M * 10000 recovers
    // the scaled count and B + 0 the stored number. ORDER BY D sorts that text, so the date-only
    // row comes first.
    const db::Recordset rs = db.query(QStringLiteral("SELECT D || '', typeof(M), M * 10000, B + 0 FROM T ORDER BY D"));
    // A date alone is stored as ISO text without a time.
    EXPECT_EQ(rs.valueAt(0, 0), QVariant(QStringLiteral("2024-01-05")));
    EXPECT_EQ(rs.valueAt(0, 1), QVariant(QStringLiteral("real")));
    // Currency::fromScaled(5) is stored as the real 0.0005, so times 10000 gives 5.0.
    EXPECT_EQ(rs.valueAt(0, 2), QVariant(5.0));
    EXPECT_EQ(rs.valueAt(0, 3), QVariant(1));
    // A date with a time is stored with a space separator and seconds.
    EXPECT_EQ(rs.valueAt(1, 0), QVariant(QStringLiteral("2024-01-05 09:00:01")));
}

TEST_F(DbConnection, QueryWithoutRowsStillNamesAndTypesItsColumns)
{
    db.execute(QStringLiteral("CREATE TABLE T (Nombre TEXT(20) COLLATE NOCASE, Monto CURRENCY)"));
    // WHERE 0 returns no rows, yet the names follow the aliases and the types come from the
    // table's declarations. COUNT(*) has no declared type, so it is Unknown.
    const db::Recordset rs = db.query(QStringLiteral("SELECT Nombre AS Alias, Monto, COUNT(*) AS N FROM T WHERE 0 GROUP BY Nombre"));
    EXPECT_TRUE(rs.eof());
    ASSERT_EQ(rs.columnNames(), (QStringList{QStringLiteral("Alias"), QStringLiteral("Monto"), QStringLiteral("N")}));
    EXPECT_EQ(rs.columns()[0].type, db::FieldType::Text);
    EXPECT_EQ(rs.columns()[0].size, 20);
    EXPECT_EQ(rs.columns()[1].type, db::FieldType::Currency);
    EXPECT_EQ(rs.columns()[2].type, db::FieldType::Unknown);
    // indexOf matches column names ignoring case.
    EXPECT_EQ(rs.indexOf(QStringLiteral("alias")), 0);
}

TEST_F(DbConnection, ExpressionsAreReadByStorageClass)
{
    // Without declared types, values follow SQLite's storage class. An integer that fits 32 bits
    // is qint32, a larger one qint64, a real is double, text is QString and NULL is a null field.
    const db::Recordset rs = db.query(QStringLiteral("SELECT 7, 5000000000, 2.5, 'x', NULL"));
    EXPECT_EQ(rs.value(0), QVariant::fromValue(qint32(7)));
    EXPECT_EQ(rs.value(1), QVariant::fromValue(qint64(5000000000)));
    EXPECT_EQ(rs.value(2), QVariant(2.5));
    EXPECT_EQ(rs.value(3), QVariant(QStringLiteral("x")));
    EXPECT_TRUE(rs.field(4).isNull());
    // A query that yields no row gives a null scalar rather than an error.
    EXPECT_TRUE(db.scalar(QStringLiteral("SELECT 1 WHERE 0")).isNull());
}

TEST_F(DbConnection, ExecuteCountsChangedRowsOnly)
{
    db.execute(QStringLiteral("CREATE TABLE T (A LONG)"));
    // Inserting three rows counts 3. A > 1 matches 2 and 3, so the update counts 2. A SELECT and a
    // delete that matches nothing count 0.
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO T VALUES (1), (2), (3)")), 3);
    EXPECT_EQ(db.execute(QStringLiteral("UPDATE T SET A = A + 10 WHERE A > ?"), {1}), 2);
    EXPECT_EQ(db.execute(QStringLiteral("SELECT * FROM T")), 0);
    EXPECT_EQ(db.execute(QStringLiteral("DELETE FROM T WHERE A = 99")), 0);
}

// ---- errors --------------------------------------------------------------------

struct ErrorCase {
    // Statement text passed to execute.
    const char* sql;
    // Parameters bound to the statement.
    QVariantList params;
    // DbError number the statement must raise.
    int number;
};

TEST_F(DbConnection, MapsRefusedStatementsToEngineNumbers)
{
    db.executeScript(QStringLiteral(
        "CREATE TABLE T (K TEXT(5) COLLATE NOCASE PRIMARY KEY, N SHORT NOT NULL, C LONG CHECK (C > 0));"
        "CREATE UNIQUE INDEX T_U ON T (C);"
        "INSERT INTO T VALUES ('a', 1, 1);"));
    // The key is TEXT COLLATE NOCASE, so 'A' clashes with 'a', and the unique index on C makes
    // another C = 1 a duplicate too. NOT NULL maps to FieldRequired and the CHECK to
    // ValidationRule. Empty, blank and comment-only text, two statements in one call, and an extra
    // parameter are CommandError, while a missing parameter is UnknownField.
    const ErrorCase cases[] = {
        {"INSERT INTO T VALUES ('A', 1, 2)", {}, db::DbError::DuplicateKey},
        {"INSERT INTO T VALUES ('b', 1, 1)", {}, db::DbError::DuplicateKey},
        {"INSERT INTO T VALUES ('b', NULL, 2)", {}, db::DbError::FieldRequired},
        {"INSERT INTO T VALUES ('b', 1, -1)", {}, db::DbError::ValidationRule},
        {"SELECT * FROM Nada", {}, db::DbError::TableNotFound},
        {"SELECT Nada FROM T", {}, db::DbError::UnknownField},
        {"CREATE TABLE t (X LONG)", {}, db::DbError::TableExists},
        {"CREATE INDEX T_U ON T (N)", {}, db::DbError::IndexExists},
        {"DROP INDEX Nada", {}, db::DbError::ItemNotFound},
        {"DELETE * FROM T", {}, db::DbError::CommandError},
        {"", {}, db::DbError::CommandError},
        {"  \n\t ", {}, db::DbError::CommandError},
        {"-- nothing", {}, db::DbError::CommandError},
        {"SELECT 1; DELETE FROM T", {}, db::DbError::CommandError},
        {"SELECT * FROM T WHERE K = ? AND N = ?", {QStringLiteral("a")}, db::DbError::UnknownField},
        {"SELECT * FROM T WHERE K = ?", {QStringLiteral("a"), 1}, db::DbError::CommandError},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf([&] { db.execute(QString::fromUtf8(c.sql), c.params); }), c.number) << c.sql;
    // The single row remains, so none of the refused statements changed the table, including the
    // DELETE after SELECT 1.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM T")), QVariant(1));
    // A single trailing semicolon does not count as a second statement.
    EXPECT_EQ(errorOf([&] { db.execute(QStringLiteral("SELECT 1;")); }), 0);
}

TEST_F(DbConnection, ErrorCarriesSqliteText)
{
    try {
        db.query(QStringLiteral("SELECT * FROM Nada"));
        FAIL() << "no error";
    } catch (const db::DbError& e) {
        // description gives the text fixed for the DbError number, while detail and what() give
        // SQLite's own message.
        EXPECT_EQ(e.description(),
                  QStringLiteral("El motor de base de datos no puede encontrar la tabla o consulta de entrada."));
        EXPECT_EQ(e.detail(), QStringLiteral("no such table: Nada"));
        EXPECT_STREQ(e.what(), "no such table: Nada");
    }
}

TEST_F(DbConnection, WriteBlockedByAnotherConnectionIsRecordLocked)
{
    db.execute(QStringLiteral("CREATE TABLE T (A LONG)"));
    db::Connection other;
    other.open(path());
    other.begin();
    other.execute(QStringLiteral("INSERT INTO T VALUES (1)"));
    // A zero busy timeout makes the blocked insert fail at once instead of waiting for the other
    // transaction.
    db.setBusyTimeout(0);
    EXPECT_EQ(errorOf([&] { db.execute(QStringLiteral("INSERT INTO T VALUES (2)")); }), db::DbError::RecordLocked);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM T")), QVariant(0));  // readers are not blocked
    other.commit();
    // After the other connection commits, the same insert goes through.
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO T VALUES (2)")), 1);
}

TEST(DbOpen, RefusesMissingForeignAndLockedFiles)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.db"));
    db::Connection db;
    // Without CreateIfMissing, a missing file is refused and is not created.
    EXPECT_EQ(errorOf([&] { db.open(missing); }), db::DbError::InvalidPath);
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(errorOf([&] { db.open(dir.filePath(QStringLiteral("no/such/folder.db")), db::Connection::OpenMode::CreateIfMissing); }),
              db::DbError::InvalidPath);
    // An empty name would be a private temporary database that looks opened.
    EXPECT_EQ(errorOf([&] { db.open(QString()); }), db::DbError::InvalidPath);
    // A failed open leaves the connection closed.
    EXPECT_FALSE(db.isOpen());

    const QString foreign = dir.filePath(QStringLiteral("foreign.db"));
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of x carry no SQLite header, so the file is refused as an unrecognised format.
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_EQ(errorOf([&] { db.open(foreign); }), db::DbError::UnrecognisedFormat);
    EXPECT_FALSE(db.isOpen());

    // Another program holding the file exclusively.
    const QString locked = dir.filePath(QStringLiteral("locked.db"));
    db.open(locked, db::Connection::OpenMode::CreateIfMissing);
    db.execute(QStringLiteral("CREATE TABLE T (A LONG)"));
    db.close();
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(locked).constData(), &holder), SQLITE_OK);
    // The exclusive locking mode together with an exclusive transaction keeps every other
    // connection out until holder closes.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    db.setBusyTimeout(0);
    // With no busy wait, the open fails at once with DatabaseLocked.
    EXPECT_EQ(errorOf([&] { db.open(locked); }), db::DbError::DatabaseLocked);
    EXPECT_FALSE(db.isOpen());
    sqlite3_close(holder);
    db.open(locked);
    // Once holder closes, the same Connection object opens the file and sees the table.
    EXPECT_TRUE(db.hasTable(QStringLiteral("T")));
}

// New files get large pages; a file made elsewhere keeps its own size,
// also through a VACUUM out of WAL mode, where the engine would apply a
// page size set on opening.
TEST(DbOpen, NewDatabasesGetLargePagesExistingOnesKeepTheirs)
{
    QTemporaryDir dir;
    db::Connection db;
    db.open(dir.filePath(QStringLiteral("new.db")), db::Connection::OpenMode::CreateIfMissing);
    db.execute(QStringLiteral("CREATE TABLE T (A LONG)"));
    // A file created through Connection gets 16384-byte pages.
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA page_size")), QVariant(16384));
    db.close();

    const QString older = dir.filePath(QStringLiteral("older.db"));
    sqlite3* maker = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(older).constData(), &maker), SQLITE_OK);
    // Raw SQLite makes this file with 4096-byte pages, outside Connection.
    ASSERT_EQ(sqlite3_exec(maker, "PRAGMA page_size=4096; CREATE TABLE T (A LONG);", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(maker);
    db.open(older);
    db.execute(QStringLiteral("INSERT INTO T VALUES (1)"));
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA page_size")), QVariant(4096));
    db.execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
    db.execute(QStringLiteral("VACUUM"));
    // The VACUUM must still leave 4096, so opening did not set the larger size.
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA page_size")), QVariant(4096));
}

TEST(DbOpen, ClosedConnectionRefusesStatements)
{
    db::Connection db;
    // A statement on a connection that was never opened raises CommandError, and the connection
    // reports no transaction.
    EXPECT_EQ(errorOf([&] { db.execute(QStringLiteral("SELECT 1")); }), db::DbError::CommandError);
    EXPECT_FALSE(db.inTransaction());
}

// ---- transactions --------------------------------------------------------------

TEST_F(DbConnection, RollbackLeavesRowsAsTheyWere)
{
    db.execute(QStringLiteral("CREATE TABLE T (K LONG PRIMARY KEY, V TEXT(5))"));
    db.execute(QStringLiteral("INSERT INTO T VALUES (1, 'a')"));
    db.begin();
    EXPECT_TRUE(db.inTransaction());
    db.execute(QStringLiteral("UPDATE T SET V = 'b'"));
    db.execute(QStringLiteral("INSERT INTO T VALUES (2, 'c')"));
    // A failed statement inside the transaction leaves the transaction open, and only rollback
    // ends it.
    EXPECT_EQ(errorOf([&] { db.execute(QStringLiteral("INSERT INTO T VALUES (2, 'd')")); }), db::DbError::DuplicateKey);
    EXPECT_TRUE(db.inTransaction());
    db.rollback();
    EXPECT_FALSE(db.inTransaction());
    const db::Recordset rs = db.query(QStringLiteral("SELECT K, V FROM T"));
    // Rollback undoes both the update and the insert, leaving one row whose V is still a.
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("V")), QStringLiteral("a"));
}

TEST_F(DbConnection, SavepointUndoesOnlyTheInnerWork)
{
    db.execute(QStringLiteral("CREATE TABLE T (K LONG)"));
    db.begin();
    db.execute(QStringLiteral("INSERT INTO T VALUES (1)"));
    db.savepoint(QStringLiteral("inner"));
    db.execute(QStringLiteral("INSERT INTO T VALUES (2)"));
    // Rolling back to the savepoint undoes the insert of 2 but keeps the savepoint, which must
    // still be released before commit.
    db.rollbackToSavepoint(QStringLiteral("inner"));
    db.releaseSavepoint(QStringLiteral("inner"));
    db.commit();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(K) FROM T")), QVariant(QStringLiteral("1")));
    // A second commit with no transaction open is CommandError, while a rollback with none
    // succeeds quietly.
    EXPECT_EQ(errorOf([&] { db.commit(); }), db::DbError::CommandError);
    EXPECT_EQ(errorOf([&] { db.rollback(); }), 0);
}

// ---- schema and new rows -----------------------------------------------------------

TEST_F(DbConnection, ListsTablesAndColumnsWithoutSqlitesOwn)
{
    db.executeScript(QStringLiteral(
        "CREATE TABLE SPOOL (CodRep TEXT(6) COLLATE NOCASE NOT NULL, Fecha DATETIME, Tip_doc_d SHORT);"
        "CREATE TABLE Aux (Id INTEGER PRIMARY KEY AUTOINCREMENT);"
        "INSERT INTO Aux DEFAULT VALUES;"));
    // The list comes back in name order and leaves out sqlite_sequence, which the AUTOINCREMENT
    // table and its insert create.
    EXPECT_EQ(db.tables(), (QStringList{QStringLiteral("Aux"), QStringLiteral("SPOOL")}));
    EXPECT_TRUE(db.hasTable(QStringLiteral("spool")));
    EXPECT_FALSE(db.hasTable(QStringLiteral("sqlite_sequence_x")));
    // Table names match ignoring case, and each column keeps its declared type and TEXT size.
    const QVector<db::Field> columns = db.columns(QStringLiteral("Spool"));
    ASSERT_EQ(columns.size(), 3);
    EXPECT_EQ(columns[0].name, QStringLiteral("CodRep"));
    EXPECT_EQ(columns[0].type, db::FieldType::Text);
    EXPECT_EQ(columns[0].size, 6);
    EXPECT_EQ(columns[1].type, db::FieldType::DateTime);
    EXPECT_EQ(columns[2].type, db::FieldType::Short);
    EXPECT_EQ(errorOf([&] { db.columns(QStringLiteral("Nada")); }), db::DbError::TableNotFound);
}

// Columns are kept between lookups; a lookup after any change of the
// schema, whoever made it, and after a rollback that brings an earlier
// schema version back with another schema, reads the schema as it is.
TEST_F(DbConnection, ColumnsKeptAreNeverThoseOfAnEarlierSchema)
{
    // Joins the column names with spaces, for example A B, so a whole column list compares in one
    // check.
    const auto names = [this] {
        QStringList found;
        for (const db::Field& field : db.columns(QStringLiteral("T")))
            found << field.name;
        return found.join(QLatin1Char(' '));
    };
    db.execute(QStringLiteral("CREATE TABLE T (A TEXT(5))"));
    EXPECT_EQ(names(), QStringLiteral("A"));

    db.execute(QStringLiteral("ALTER TABLE T ADD COLUMN B LONG"));
    EXPECT_EQ(names(), QStringLiteral("A B")) << "changed by this connection";

    {
        db::Connection other;
        other.open(path());
        other.executeScript(QStringLiteral("DROP TABLE T; CREATE TABLE T (C SHORT);"));
    }
    // Another connection dropped and recreated the table. This connection must notice that even
    // though it kept A B.
    EXPECT_EQ(names(), QStringLiteral("C")) << "changed by another connection";

    db.execute(QStringLiteral("CREATE TEMP TABLE T (D DOUBLE)"));
    // A temporary table of the same name takes precedence over the file's table while it exists.
    EXPECT_EQ(names(), QStringLiteral("D")) << "a temporary table hides the file's";
    db.execute(QStringLiteral("DROP TABLE temp.T"));
    EXPECT_EQ(names(), QStringLiteral("C"));

    // Each undone change gives the schema its earlier version number back,
    // and the next change the same number as the one undone.
    db.begin();
    db.execute(QStringLiteral("ALTER TABLE T ADD COLUMN E LONG"));
    EXPECT_EQ(names(), QStringLiteral("C E"));
    db.rollback();
    db.begin();
    db.execute(QStringLiteral("ALTER TABLE T ADD COLUMN F LONG"));
    // A lookup kept by schema version alone would return C E here, because F's change carries the
    // number that E's had.
    EXPECT_EQ(names(), QStringLiteral("C F")) << "after a rollback of a transaction";
    db.commit();

    db.begin();
    db.savepoint(QStringLiteral("inner"));
    db.execute(QStringLiteral("ALTER TABLE T ADD COLUMN G LONG"));
    EXPECT_EQ(names(), QStringLiteral("C F G"));
    db.rollbackToSavepoint(QStringLiteral("inner"));
    db.execute(QStringLiteral("ALTER TABLE T ADD COLUMN H LONG"));
    // Likewise H reuses G's number after the rollback to the savepoint.
    EXPECT_EQ(names(), QStringLiteral("C F H")) << "after a rollback to a savepoint";
    db.releaseSavepoint(QStringLiteral("inner"));
    db.commit();
    EXPECT_EQ(names(), QStringLiteral("C F H"));
}

TEST_F(DbConnection, InsertsANewRecordByColumnName)
{
    // The table name Mov"s holds a quote, which must be doubled when quoted. The name used below
    // differs in case, so table names match ignoring case.
    db.execute(QStringLiteral("CREATE TABLE \"Mov\"\"s\" (Id INTEGER PRIMARY KEY, Nombre TEXT(20) COLLATE NOCASE, "
                              "Monto CURRENCY, Fecha DATETIME, Activo YESNO DEFAULT 1)"));
    const QString table = QStringLiteral("mov\"S");
    // newRecord gives one row with every column null, and setValue finds columns ignoring case.
    db::Recordset row = db.newRecord(table);
    EXPECT_EQ(row.recordCount(), 1);
    EXPECT_TRUE(row.field(QStringLiteral("Nombre")).isNull());
    row.setValue(QStringLiteral("nombre"), QStringLiteral("O'Brien"));
    row.setValue(QStringLiteral("MONTO"), QVariant::fromValue(Currency::fromScaled(12345678)));
    row.setValue(QStringLiteral("Fecha"), QDate(2023, 12, 31));
    db.insert(table, row);
    // Inserting the same record twice works because Id is left null and SQLite fills it as 1, then
    // 2.
    db.insert(table, row);

    const db::Recordset rs = db.query(QStringLiteral("SELECT * FROM \"Mov\"\"s\" ORDER BY Id"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.value(QStringLiteral("Id")), QVariant(1));
    EXPECT_EQ(rs.valueAt(1, 0), QVariant(2));
    EXPECT_EQ(rs.text(QStringLiteral("Nombre")), QStringLiteral("O'Brien"));
    EXPECT_EQ(rs.value(QStringLiteral("Monto")), QVariant::fromValue(Currency::fromScaled(12345678)));
    EXPECT_EQ(rs.value(QStringLiteral("Fecha")), QVariant(QDate(2023, 12, 31)));
    // Activo was never set and comes back as its default 1, read as true, so an unset column is
    // not written as NULL.
    EXPECT_EQ(rs.value(QStringLiteral("Activo")), QVariant(true));

    db::Recordset stranger({db::Field{QStringLiteral("Nada"), db::FieldType::Text, 0, {}}}, {{QStringLiteral("x")}});
    // A record with a column the table lacks is ItemNotFound, and an unknown table is
    // TableNotFound.
    EXPECT_EQ(errorOf([&] { db.insert(table, stranger); }), db::DbError::ItemNotFound);
    EXPECT_EQ(errorOf([&] { db.insert(QStringLiteral("Nada"), row); }), db::DbError::TableNotFound);
}

TEST(DbNames, QuoteIdentifierDoublesQuotes)
{
    EXPECT_EQ(db::Connection::quoteIdentifier(QStringLiteral("CodRep")), QStringLiteral("\"CodRep\""));
    // Each inner double quote is doubled, so the whole text stays one identifier.
    EXPECT_EQ(db::Connection::quoteIdentifier(QStringLiteral("a\"; DROP TABLE T; --")), QStringLiteral("\"a\"\"; DROP TABLE T; --\""));
}

} // namespace

namespace {

// Only a plain SQL error may become the number of a refused statement; a
// failure of the disk or the engine keeps a number of its own.
TEST(DbErrorMapping, EngineAndDiskFailuresAreNotRefusedStatements)
{
    struct Caso { int codigo; const char* mensaje; int numero; };
    // The two plain SQLITE_ERROR cases map by their message. Extended I/O codes map to DiskError
    // and SQLITE_FULL to DiskFull. Out of memory, permission and interrupt map to EngineFailure.
    const Caso casos[] = {
        {SQLITE_ERROR, "near \"SELEC\": syntax error", db::DbError::CommandError},
        {SQLITE_ERROR, "table T already exists", db::DbError::TableExists},
        {SQLITE_IOERR_WRITE, "disk I/O error", db::DbError::DiskError},
        {SQLITE_IOERR_FSYNC, "disk I/O error", db::DbError::DiskError},
        {SQLITE_FULL, "database or disk is full", db::DbError::DiskFull},
        {SQLITE_NOMEM, "out of memory", db::DbError::EngineFailure},
        {SQLITE_PERM, "access permission denied", db::DbError::EngineFailure},
        {SQLITE_INTERRUPT, "interrupted", db::DbError::EngineFailure},
    };
    for (const Caso& caso : casos) {
        const int numero = db::errorNumberForSqlite(caso.codigo, QString::fromLatin1(caso.mensaje), false);
        EXPECT_EQ(numero, caso.numero) << caso.mensaje;
        // Each number has a non-empty description, and a DbError built from the number reports the
        // same text.
        EXPECT_FALSE(db::descriptionOf(numero).isEmpty()) << numero;
        EXPECT_EQ(db::DbError(numero, QString::fromLatin1(caso.mensaje)).description(), db::descriptionOf(numero));
    }
}

} // namespace
