// A scoped transaction keeps its rows only when committed.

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

} // namespace
