#include "DbErrorOf.h"
#include "db/Connection.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DbCompact : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db::Connection db;
        db.open(path, db::Connection::OpenMode::CreateIfMissing);
        db.execute(QStringLiteral("CREATE TABLE T (K LONG PRIMARY KEY, V TEXT(200))"));
        db.begin();
        for (int k = 0; k < 500; ++k)
            db.execute(QStringLiteral("INSERT INTO T VALUES (?, ?)"), {k, QString(200, QLatin1Char('a' + k % 26))});
        db.commit();
        db.execute(QStringLiteral("DELETE FROM T WHERE K % 10 <> 0"));
    }

    QStringList rows() const
    {
        db::Connection db;
        db.open(path);
        db::Recordset rs = db.query(QStringLiteral("SELECT K, V FROM T ORDER BY K"));
        QStringList found;
        for (; !rs.eof(); rs.moveNext())
            found << rs.text(QStringLiteral("K")) + QLatin1Char('=') + rs.text(QStringLiteral("V"));
        return found;
    }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("base.db"));
    QString temp = dir.filePath(QStringLiteral("CBase.mdb"));
};

TEST_F(DbCompact, ReplacesTheFileWithACompactCopyOfTheSameData)
{
    const QStringList before = rows();
    ASSERT_EQ(before.size(), 50);
    const qint64 sizeBefore = QFileInfo(path).size();
    QFile leftover(temp);
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write("left from an earlier exit");
    leftover.close();

    db::Connection::compact(path, temp);

    EXPECT_FALSE(QFile::exists(temp));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-shm")));
    EXPECT_LT(QFileInfo(path).size(), sizeBefore);
    EXPECT_EQ(rows(), before);
    db::Connection db;
    db.open(path);
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA journal_mode")), QVariant(QStringLiteral("wal")));
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO T VALUES (1000, 'z')")), 1);
}

TEST_F(DbCompact, RefusesWhileAnotherConnectionHasTheFile)
{
    db::Connection other;
    other.open(path);
    const QByteArray fileBefore = contentsOf(path);

    EXPECT_EQ(errorOf([&] { db::Connection::compact(path, temp); }), db::DbError::DatabaseLocked);

    EXPECT_EQ(contentsOf(path), fileBefore);
    EXPECT_FALSE(QFile::exists(temp));
    EXPECT_EQ(other.execute(QStringLiteral("INSERT INTO T VALUES (1000, 'z')")), 1);
    other.close();
    db::Connection::compact(path, temp);
    EXPECT_EQ(rows().size(), 51);
}

TEST_F(DbCompact, FailedCopyLeavesTheFileUsable)
{
    const QStringList before = rows();
    const QString unwritable = dir.filePath(QStringLiteral("no/such/folder/CBase.mdb"));
    EXPECT_EQ(errorOf([&] { db::Connection::compact(path, unwritable); }), db::DbError::InvalidPath);
    EXPECT_EQ(rows(), before);
    db::Connection db;
    db.open(path);
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA journal_mode")), QVariant(QStringLiteral("wal")));
}

TEST_F(DbCompact, MissingFileIsInvalidPathAndCreatesNothing)
{
    const QString missing = dir.filePath(QStringLiteral("missing.db"));
    EXPECT_EQ(errorOf([&] { db::Connection::compact(missing, temp); }), db::DbError::InvalidPath);
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(QFile::exists(temp));
}

} // namespace
