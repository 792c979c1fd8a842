// A statement prepared once runs again with new values, walks its rows, and
// holds no cursor between runs.

#include "db/Connection.h"
#include "db/PreparedStatement.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DbPrepared : public ::testing::Test {
protected:
    DbPrepared()
    {
        connection.open(folder.filePath(QStringLiteral("t.db")), db::Connection::OpenMode::CreateIfMissing);
        connection.execute(QStringLiteral("CREATE TABLE T (N LONG PRIMARY KEY, Nombre TEXT(10), Fecha DATETIME)"));
    }

    QTemporaryDir folder;
    db::Connection connection;
};

TEST_F(DbPrepared, RunsAgainWithNewValues)
{
    db::PreparedStatement insert(connection, QStringLiteral("INSERT INTO T (N, Nombre, Fecha) VALUES (?, ?, ?)"));
    EXPECT_EQ(insert.execute({1, QStringLiteral("uno"), QDate(2011, 3, 15)}), 1);
    EXPECT_EQ(insert.execute({2, QStringLiteral("dos"), QVariant()}), 1);

    db::PreparedStatement name(connection, QStringLiteral("SELECT Nombre FROM T WHERE N = ?"));
    EXPECT_EQ(name.scalar({2}).toString(), QStringLiteral("dos"));
    EXPECT_EQ(name.scalar({1}).toString(), QStringLiteral("uno"));
    EXPECT_TRUE(name.scalar({3}).isNull());
    EXPECT_TRUE(name.exists({1}));
    EXPECT_FALSE(name.exists({9}));

    // Values come back by declared type.
    db::PreparedStatement date(connection, QStringLiteral("SELECT Fecha FROM T WHERE N = ?"));
    EXPECT_EQ(date.scalar({1}).toDate(), QDate(2011, 3, 15));
    EXPECT_EQ(date.query({1}).recordCount(), 1);
}

TEST_F(DbPrepared, AFailedRunLeavesItReadyForTheNext)
{
    db::PreparedStatement insert(connection, QStringLiteral("INSERT INTO T (N, Nombre) VALUES (?, ?)"));
    insert.execute({1, QStringLiteral("uno")});
    try {
        insert.execute({1, QStringLiteral("otra vez")});
        FAIL() << "a duplicate key must throw";
    } catch (const db::DbError& error) {
        EXPECT_EQ(error.number(), db::DbError::DuplicateKey);
    }
    EXPECT_EQ(insert.execute({2, QStringLiteral("dos")}), 1);
    EXPECT_EQ(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 2);
}

TEST_F(DbPrepared, WalksRowsWhileOtherStatementsWrite)
{
    for (int n = 1; n <= 3; ++n)
        connection.execute(QStringLiteral("INSERT INTO T (N, Nombre) VALUES (?, 'x')"), {n});
    connection.execute(QStringLiteral("CREATE TABLE U (N LONG)"));
    db::PreparedStatement rows(connection, QStringLiteral("SELECT N FROM T ORDER BY N"));
    db::PreparedStatement copy(connection, QStringLiteral("INSERT INTO U VALUES (?)"));

    connection.begin();
    connection.savepoint(QStringLiteral("s"));
    rows.start();
    while (rows.next())
        copy.execute({rows.value(0).toInt() * 10});
    // Nothing holds a cursor now: the savepoint can be undone.
    connection.rollbackToSavepoint(QStringLiteral("s"));
    connection.releaseSavepoint(QStringLiteral("s"));
    connection.commit();
    EXPECT_EQ(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM U")).toInt(), 0);

    rows.start();
    while (rows.next())
        copy.execute({rows.value(0).toInt() * 10});
    EXPECT_EQ(connection.scalar(QStringLiteral("SELECT group_concat(N) FROM U")).toString(), QStringLiteral("10,20,30"));
}

TEST_F(DbPrepared, TheConnectionKeepsAStatementUntilItClosesOrMoves)
{
    const QString sql = QStringLiteral("SELECT Nombre FROM T WHERE N = ?");
    connection.execute(QStringLiteral("INSERT INTO T (N, Nombre) VALUES (1, 'uno')"));
    db::PreparedStatement& kept = connection.prepared(sql);
    EXPECT_EQ(&connection.prepared(sql), &kept);
    EXPECT_EQ(kept.scalar({1}).toString(), QStringLiteral("uno"));
    EXPECT_EQ(connection.lastInsertRowId(), 1);

    // Moved, the connection prepares it again on itself.
    db::Connection moved(std::move(connection));
    EXPECT_EQ(moved.prepared(sql).scalar({1}).toString(), QStringLiteral("uno"));
    moved.close();
    moved.open(folder.filePath(QStringLiteral("t.db")));
    moved.execute(QStringLiteral("INSERT INTO T (N, Nombre) VALUES (7, 'siete')"));
    EXPECT_EQ(moved.lastInsertRowId(), 2);
    EXPECT_EQ(moved.prepared(sql).scalar({7}).toString(), QStringLiteral("siete"));
}

} // namespace
