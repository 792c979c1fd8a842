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

// An INSERT ... SELECT that rewrites much of a table already written in its
// transaction keeps a statement journal larger than the engine holds in
// memory; the journal's move to its file must not fail the statement (it
// once did, with "database or disk is full", and lost the transaction).
TEST(DbTransaction, ALongInsertSelectInsideATransactionWorks)
{
    QTemporaryDir folder;
    db::Connection connection;
    connection.open(folder.filePath(QStringLiteral("t.db")), db::Connection::OpenMode::CreateIfMissing);
    const QString rows = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) ");
    connection.execute(QStringLiteral("CREATE TABLE R (K TEXT(32) NOT NULL, V LONG)"));
    connection.execute(QStringLiteral("CREATE UNIQUE INDEX R_K ON R (K)"));
    connection.execute(QStringLiteral("CREATE TABLE W (K TEXT(32), V LONG)"));
    connection.execute(rows + QStringLiteral("INSERT INTO R SELECT hex(randomblob(16)), i FROM n"));

    db::Transaction transaction(connection);
    connection.execute(QStringLiteral("UPDATE R SET V = -V"));
    connection.execute(rows + QStringLiteral("INSERT INTO W SELECT hex(randomblob(16)), i FROM n"));
    connection.execute(QStringLiteral("INSERT INTO R (K, V) SELECT K, V FROM W"));
    transaction.commit();

    EXPECT_EQ(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM R")).toInt(), 20000);
    EXPECT_EQ(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM R WHERE V > 0")).toInt(), 10000);
}

} // namespace
