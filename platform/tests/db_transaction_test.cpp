// A scoped transaction keeps its rows only when committed; a long statement
// inside one works.

#include "db/Connection.h"
#include "db/Transaction.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(DbTransaction, LeavingTheScopeWithoutCommitUndoesTheWrites)
{
    QTemporaryDir folder;
    db::Connection connection;
    connection.open(folder.filePath(QStringLiteral("t.db")), db::Connection::OpenMode::CreateIfMissing);
    connection.execute(QStringLiteral("CREATE TABLE T (N LONG)"));

    {
        db::Transaction transaction(connection);
        connection.execute(QStringLiteral("INSERT INTO T VALUES (?)"), {1});
        transaction.commit();
    }
    EXPECT_THROW(
        {
            db::Transaction transaction(connection);
            connection.execute(QStringLiteral("INSERT INTO T VALUES (?)"), {2});
            throw std::runtime_error("fails half-way");
        },
        std::runtime_error);

    EXPECT_FALSE(connection.inTransaction());
    EXPECT_EQ(connection.scalar(QStringLiteral("SELECT group_concat(N) FROM T")).toString(), QStringLiteral("1"));
}

// A long INSERT ... SELECT inside a transaction keeps a statement journal of
// every page it changes that was there when it began (the connection writes
// ahead, so all of them). Here that is about 15 MB, twice the 8 MB once kept
// in memory: a journal held in memory in one large piece cannot move to its
// file (the engine writes at most 128 KB at a time), and the statement failed
// with "database or disk is full", losing the transaction.
TEST(DbTransaction, ALongInsertSelectInsideATransactionWorks)
{
    QTemporaryDir folder;
    db::Connection connection;
    connection.open(folder.filePath(QStringLiteral("t.db")), db::Connection::OpenMode::CreateIfMissing);
    connection.execute(QStringLiteral("CREATE TABLE R (K TEXT(500) NOT NULL, V LONG)"));
    connection.execute(QStringLiteral("CREATE UNIQUE INDEX R_K ON R (K)"));
    connection.execute(QStringLiteral("CREATE TABLE W (K TEXT(500), V LONG)"));
    // Wide keys in order fill the index's pages; the keys added later fall
    // between them, so that every page of the index changes.
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + ? FROM n WHERE i + ? <= ?) ");
    const QString key = QStringLiteral("printf('%0500d', 2 * i + ?)");
    constexpr int Kept = 24000;
    constexpr int AddedEvery = 20;
    connection.execute(numbers + QStringLiteral("INSERT INTO R SELECT %1, i FROM n").arg(key), {1, 1, Kept, 0});

    db::Transaction transaction(connection);
    connection.execute(numbers + QStringLiteral("INSERT INTO W SELECT %1, -i FROM n").arg(key),
                       {AddedEvery, AddedEvery, Kept, 1});
    connection.execute(QStringLiteral("INSERT INTO R (K, V) SELECT K, V FROM W"));
    transaction.commit();

    EXPECT_EQ(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM R")).toInt(), Kept + Kept / AddedEvery);
    EXPECT_EQ(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM R WHERE V < 0")).toInt(), Kept / AddedEvery);
}

} // namespace
