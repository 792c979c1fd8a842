/*
 * Checks db::Connection::compact on a database that SetUp fills with 500 rows and then cuts to 50,
 * which leaves free pages to reclaim. Compaction must shrink the file in place on the same inode
 * and remove the temporary copy and any WAL and shared-memory files. It must also keep the rows
 * and WAL journal mode. It fails without touching the file when another connection holds it, when
 * the copy cannot be written, or when the copy is damaged. An optional callback runs at each
 * CompactionStep, and the parameterised test uses it to open the file from another thread at every
 * step.
 */
#include "DbErrorOf.h"
#include "db/Connection.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <latch>
#include <sys/stat.h>
#include <thread>

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ino_t inodeOf(const QString& path)
{
    // A failed stat gives 0. The tests compare inodes to show that the file was rewritten in place
    // rather than replaced.
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

QString integrityOf(const QString& path)
{
    db::Connection db;
    db.open(path);
    // SQLite's integrity_check returns the text ok for a sound file, and a list of problems
    // otherwise.
    return db.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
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
        // One transaction writes all 500 rows together. The delete then keeps only K divisible by
        // 10, that is 0, 10, …, 490, which is 50 rows, and leaves the freed pages for compaction
        // to drop.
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
    // Members are initialised in declaration order, so dir exists before path and temp are built
    // from it.
    QString path = dir.filePath(QStringLiteral("base.db"));
    // The temporary copy's name. Compaction must clear a stale file left there and remove its own
    // copy when done.
    QString temp = dir.filePath(QStringLiteral("CBase.mdb"));
};

TEST_F(DbCompact, ReplacesTheFileWithACompactCopyOfTheSameData)
{
    const QStringList before = rows();
    ASSERT_EQ(before.size(), 50);
    const qint64 sizeBefore = QFileInfo(path).size();
    const ino_t inodeBefore = inodeOf(path);
    // A stale file at the temporary name must neither stop compaction nor survive it.
    QFile leftover(temp);
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write("left from an earlier exit");
    leftover.close();

    db::Connection::compact(path, temp);

    EXPECT_FALSE(QFile::exists(temp));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-shm")));
    EXPECT_LT(QFileInfo(path).size(), sizeBefore);
    // The same inode shows that the compact data was written back into the original file.
    EXPECT_EQ(inodeOf(path), inodeBefore);
    EXPECT_EQ(integrityOf(path), QStringLiteral("ok"));
    EXPECT_EQ(rows(), before);
    db::Connection db;
    db.open(path);
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA journal_mode")), QVariant(QStringLiteral("wal")));
    // The compacted file still takes writes.
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO T VALUES (1000, 'z')")), 1);
}

TEST_F(DbCompact, RefusesWhileAnotherConnectionHasTheFile)
{
    db::Connection other;
    other.open(path);
    const QByteArray fileBefore = contentsOf(path);

    // An open connection makes compaction fail as DatabaseLocked before anything is written. The
    // file's bytes stay the same, no temporary file appears, and the other connection can still
    // write.
    EXPECT_EQ(errorOf([&] { db::Connection::compact(path, temp); }), db::DbError::DatabaseLocked);

    EXPECT_EQ(contentsOf(path), fileBefore);
    EXPECT_FALSE(QFile::exists(temp));
    EXPECT_EQ(other.execute(QStringLiteral("INSERT INTO T VALUES (1000, 'z')")), 1);
    other.close();
    // Once the holder closes, compaction goes ahead and keeps the extra row: 50 + 1 = 51.
    db::Connection::compact(path, temp);
    EXPECT_EQ(rows().size(), 51);
}

TEST_F(DbCompact, FailedCopyLeavesTheFileUsable)
{
    const QStringList before = rows();
    const QString unwritable = dir.filePath(QStringLiteral("no/such/folder/CBase.mdb"));
    // A temporary path in a missing folder fails as InvalidPath and leaves the database readable
    // and in WAL mode.
    EXPECT_EQ(errorOf([&] { db::Connection::compact(path, unwritable); }), db::DbError::InvalidPath);
    EXPECT_EQ(rows(), before);
    db::Connection db;
    db.open(path);
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA journal_mode")), QVariant(QStringLiteral("wal")));
}

// A program opening the file while the compaction holds it, at each step:
// without waiting it is told the database is locked; waiting on its busy
// timeout it opens the compacted file. Never "moved" (3027) or "malformed"
// (3343), which a copy renamed over the file gave.
class DbCompactWhileOpening : public DbCompact,
                              public ::testing::WithParamInterface<db::Connection::CompactionStep> {
};

TEST_P(DbCompactWhileOpening, AnOpenWaitsAndReadsTheCompactedFile)
{
    const QStringList before = rows();
    const ino_t inodeBefore = inodeOf(path);
    int refusedAtOnce = 0;
    int waitingError = -1;
    QStringList waitingRows;
    std::thread waiting;
    std::latch started(1);

    // The callback runs at each step while compaction holds the file, and only the step under test
    // does anything.
    db::Connection::compact(path, temp, [&](db::Connection::CompactionStep step) {
        if (step != GetParam())
            return;
        // With a zero busy timeout the open fails at once, and errorOf records its DbError number.
        refusedAtOnce = errorOf([&] {
            db::Connection impatient;
            impatient.setBusyTimeout(0);
            impatient.open(path);
        });
        // The patient open runs on its own thread because this callback blocks compaction. The
        // latch makes sure the thread is running before the callback returns and compaction
        // carries on.
        waiting = std::thread([&] {
            waitingError = errorOf([&] {
                db::Connection patient;
                patient.setBusyTimeout(60000);
                started.count_down();
                patient.open(path);
                db::Recordset rs = patient.query(QStringLiteral("SELECT K, V FROM T ORDER BY K"));
                for (; !rs.eof(); rs.moveNext())
                    waitingRows << rs.text(QStringLiteral("K")) + QLatin1Char('=') + rs.text(QStringLiteral("V"));
                // The insert shows that the waiting connection can also write once compaction is
                // done, and the final row count confirms it.
                patient.execute(QStringLiteral("INSERT INTO T VALUES (1000, 'z')"));
            });
        });
        started.wait();
    });
    // Joined only after compact returns, because the waiting open can finish only once compaction
    // lets go of the file.
    waiting.join();

    EXPECT_EQ(refusedAtOnce, db::DbError::DatabaseLocked);
    EXPECT_EQ(waitingError, 0);
    // The waiting reader must see exactly the 50 rows from before, the whole compacted file and
    // never a partial copy.
    EXPECT_TRUE(waitingRows == before) << waitingRows.size() << " rows read of " << before.size();
    EXPECT_EQ(inodeOf(path), inodeBefore);
    EXPECT_EQ(integrityOf(path), QStringLiteral("ok"));
    // The extra row is the one the waiting connection inserted.
    EXPECT_EQ(rows().size(), before.size() + 1);
    EXPECT_FALSE(QFile::exists(temp));
}

// One run per step: after locking, after the copy is made, and after it is written back.
INSTANTIATE_TEST_SUITE_P(Steps, DbCompactWhileOpening,
                         ::testing::Values(db::Connection::CompactionStep::Locked,
                                           db::Connection::CompactionStep::CopyMade,
                                           db::Connection::CompactionStep::WrittenBack));

// A copy damaged before it is written back is refused, and the database is
// left whole as it was.
TEST_F(DbCompact, DamagedCopyIsNotWrittenBack)
{
    const QStringList before = rows();
    const ino_t inodeBefore = inodeOf(path);
    // At CopyMade the copy is cut to half its size and its last 100 bytes are overwritten, so the
    // check before writing back must reject it.
    const int error = errorOf([&] {
        db::Connection::compact(path, temp, [&](db::Connection::CompactionStep step) {
            if (step != db::Connection::CompactionStep::CopyMade)
                return;
            QFile copy(temp);
            ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
            ASSERT_TRUE(copy.resize(copy.size() / 2));
            copy.seek(copy.size() - 100);
            copy.write(QByteArray(100, 'x'));
        });
    });
    // Any nonzero error number passes. What matters is that the original's rows, inode, integrity
    // and journal mode are untouched and that the copy is gone.
    EXPECT_NE(error, 0);
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(inodeOf(path), inodeBefore);
    EXPECT_EQ(integrityOf(path), QStringLiteral("ok"));
    EXPECT_FALSE(QFile::exists(temp));
    db::Connection db;
    db.open(path);
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA journal_mode")), QVariant(QStringLiteral("wal")));
}

TEST_F(DbCompact, MissingFileIsInvalidPathAndCreatesNothing)
{
    const QString missing = dir.filePath(QStringLiteral("missing.db"));
    // Compaction does not create a missing database the way an open with CreateIfMissing would,
    // and it makes no temporary copy.
    EXPECT_EQ(errorOf([&] { db::Connection::compact(missing, temp); }), db::DbError::InvalidPath);
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(QFile::exists(temp));
}

} // namespace
