// A cursor walks a query's rows once and lets go of the database at the end;
// statements prepared once are reused without going stale.

#include "DbErrorOf.h"
#include "db/Connection.h"
#include "db/Cursor.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Each test gets its own temporary folder and file, with table T holding N = 1, 2, 3, Nombre
// "nombre N" and Monto N * 1.5, so 1.5, 3 and 4.5.
class DbCursor : public ::testing::Test {
protected:
    DbCursor()
    {
        db.open(folder.filePath(QStringLiteral("t.db")), db::Connection::OpenMode::CreateIfMissing);
        db.execute(QStringLiteral("CREATE TABLE T (N LONG PRIMARY KEY, Nombre TEXT(30), Monto CURRENCY)"));
        for (int n = 1; n <= 3; ++n)
            db.execute(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"), {n, QStringLiteral("nombre %1").arg(n), n * 1.5});
    }

    // Statements of the connection in the middle of a run (holding a read).
    int statementsRunning() const
    {
        int running = 0;
        // sqlite3_next_stmt lists every statement the handle has prepared, idle or not;
        // sqlite3_stmt_busy counts only one that has been stepped and not yet reset or run to its
        // end, so a kept but idle statement adds nothing.
        for (sqlite3_stmt* st = sqlite3_next_stmt(db.handle(), nullptr); st; st = sqlite3_next_stmt(db.handle(), st))
            running += sqlite3_stmt_busy(st) ? 1 : 0;
        return running;
    }

    QStringList names(const QString& sql)
    {
        QStringList found;
        // Each call opens a cursor of its own, so calling it inside another walk of the same SQL
        // checks that the two walks don't share one running statement.
        db::Cursor rows(db, sql);
        while (rows.next())
            found << rows.text(QStringLiteral("nombre"));
        return found;
    }

    // Declared before db, so the folder exists before a file is opened in it and is removed only
    // after the connection is destroyed.
    QTemporaryDir folder;
    db::Connection db;
};

TEST_F(DbCursor, WalksTheRowsInOrderWithTheirTypes)
{
    // With 2 bound and descending order, the walk gives N = 3, then N = 2, then nothing.
    db::Cursor rows(db, QStringLiteral("SELECT N, Nombre, Monto FROM T WHERE N >= ? ORDER BY N DESC"), {2});
    EXPECT_EQ(rows.fieldCount(), 3);
    EXPECT_EQ(rows.columns()[2].type, db::FieldType::Currency);
    EXPECT_EQ(rows.indexOf(QStringLiteral("MONTO")), 2);
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0), QVariant::fromValue(qint32(3)));
    // Row 3 holds 3 * 1.5 = 4.5, and its type, Currency, comes from the declared CURRENCY.
    EXPECT_EQ(rows.text(QStringLiteral("Monto")), QStringLiteral("4.5"));
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(QStringLiteral("nombre")), QVariant(QStringLiteral("nombre 2")));
    EXPECT_FALSE(rows.next());
    EXPECT_TRUE(rows.eof());
    EXPECT_FALSE(rows.next());
}

TEST_F(DbCursor, RefusesValuesOutsideARowAndUnknownColumns)
{
    db::Cursor rows(db, QStringLiteral("SELECT N FROM T WHERE N = 1"));
    // Before the first next there is no current row, whether it is read by index or as a raw cell.
    EXPECT_EQ(errorOf([&] { rows.value(0); }), db::DbError::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rows.cell(0); }), db::DbError::NoCurrentRecord);
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.cell(0).integer, 1);
    // Index 1 is past the only column and -1 is before it; both, like a name no column has, give
    // ItemNotFound.
    EXPECT_EQ(errorOf([&] { rows.value(1); }), db::DbError::ItemNotFound);
    EXPECT_EQ(errorOf([&] { rows.cell(1); }), db::DbError::ItemNotFound);
    EXPECT_EQ(errorOf([&] { rows.cell(-1); }), db::DbError::ItemNotFound);
    EXPECT_EQ(errorOf([&] { rows.text(QStringLiteral("Nada")); }), db::DbError::ItemNotFound);
    EXPECT_FALSE(rows.next());
    EXPECT_EQ(errorOf([&] { rows.text(0); }), db::DbError::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rows.cell(0); }), db::DbError::NoCurrentRecord);

    // Faults in the SQL surface while the cursor is built: a missing table as TableNotFound, and a
    // ? given no value as UnknownField.
    EXPECT_EQ(errorOf([&] { db::Cursor(db, QStringLiteral("SELECT N FROM Nada")); }), db::DbError::TableNotFound);
    EXPECT_EQ(errorOf([&] { db::Cursor(db, QStringLiteral("SELECT N FROM T WHERE N = ?")); }), db::DbError::UnknownField);
}

TEST_F(DbCursor, LetsGoOfTheDatabaseAtTheEndOrWhenLeftEarly)
{
    {
        db::Cursor rows(db, QStringLiteral("SELECT N FROM T ORDER BY N"));
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(statementsRunning(), 1);
    }
    // Leaving the scope ends the cursor, which has to reset its statement even though rows were
    // left.
    EXPECT_EQ(statementsRunning(), 0);

    db::Cursor rows(db, QStringLiteral("SELECT N FROM T ORDER BY N"));
    while (rows.next()) {
    }
    EXPECT_EQ(statementsRunning(), 0);
    // Nor do one-value reads and lookups hold a read after they return.
    db.scalar(QStringLiteral("SELECT N FROM T ORDER BY N"));
    db.hasTable(QStringLiteral("T"));
    EXPECT_EQ(statementsRunning(), 0);
}

TEST_F(DbCursor, TheSameStatementRunsInsideItsOwnWalk)
{
    const QString sql = QStringLiteral("SELECT N, Nombre FROM T ORDER BY N");
    QStringList inner;
    // The outer walk is mid-run on this SQL while names and query run the very same text; each
    // inner run must see all three rows from the first.
    db::Cursor rows(db, sql);
    while (rows.next()) {
        inner << names(sql).join(QLatin1Char(','));
        EXPECT_EQ(db.query(sql).recordCount(), 3);
    }
    EXPECT_EQ(inner, QStringList(3, QStringLiteral("nombre 1,nombre 2,nombre 3")));
    EXPECT_EQ(names(sql).size(), 3);
}

TEST_F(DbCursor, AStatementRunAgainSeesTheSchemaAsItIsNow)
{
    const QString all = QStringLiteral("SELECT * FROM T ORDER BY N");
    EXPECT_EQ(db.query(all).fieldCount(), 3);
    db.execute(QStringLiteral("ALTER TABLE T ADD COLUMN Fecha DATETIME"));
    db.execute(QStringLiteral("UPDATE T SET Fecha = '2011-05-01'"));
    const db::Recordset rows = db.query(all);
    ASSERT_EQ(rows.fieldCount(), 4);
    EXPECT_EQ(rows.columns()[3].type, db::FieldType::DateTime);
    EXPECT_EQ(rows.value(3), QVariant(QDate(2011, 5, 1)));
    db::Cursor walk(db, all);
    EXPECT_EQ(walk.fieldCount(), 4);

    // A table gone fails as a statement prepared for the first time does.
    const QString one = QStringLiteral("SELECT Nombre FROM T WHERE N = ?");
    EXPECT_EQ(db.scalar(one, {1}).toString(), QStringLiteral("nombre 1"));
    // The walk is run to its end so that no statement is mid-run when the table is dropped.
    walk.next();
    while (walk.next()) {
    }
    db.execute(QStringLiteral("DROP TABLE T"));
    // This text already ran above, so running it again after the drop must fail as a first prepare
    // would.
    EXPECT_EQ(errorOf([&] { db.scalar(one, {1}); }), db::DbError::TableNotFound);
    EXPECT_EQ(errorOf([&] { db.query(all); }), db::DbError::TableNotFound);
}

TEST_F(DbCursor, AReopenedConnectionRunsOnTheNewFile)
{
    const QString sql = QStringLiteral("SELECT Nombre FROM T WHERE N = ?");
    EXPECT_EQ(db.scalar(sql, {1}).toString(), QStringLiteral("nombre 1"));
    db.close();
    db.open(folder.filePath(QStringLiteral("otra.db")), db::Connection::OpenMode::CreateIfMissing);
    db.execute(QStringLiteral("CREATE TABLE T (N LONG, Nombre TEXT(30))"));
    db.execute(QStringLiteral("INSERT INTO T VALUES (1, 'otra')"));
    // The SQL first ran on t.db; after closing and then opening otra.db, it must read that file's
    // row.
    EXPECT_EQ(db.scalar(sql, {1}).toString(), QStringLiteral("otra"));

    db::Connection moved = std::move(db);
    EXPECT_EQ(moved.scalar(sql, {1}).toString(), QStringLiteral("otra"));
    // The moved-from connection no longer has a file, and using it is refused as CommandError.
    EXPECT_EQ(errorOf([&] { db.scalar(sql, {1}); }), db::DbError::CommandError);
}

} // namespace
