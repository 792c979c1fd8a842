/*
 * Checks three small runtime services. runtime::endProgram hands its code to an installed end
 * handler and, with none installed, exits the process with that code. sysclock gives a time chosen
 * by the test until the override is cleared. The drive functions report type, free space and
 * volume root for existing folders, and Unknown or -1 for missing ones.
 */
#include "clock/Clock.h"
#include "drive/Drive.h"
#include "runtime/ProgramEnd.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ProgramEnd, HandlerSeesTheExitCode)
{
    // The handler throws so that control returns to the test instead of ending the process. It is
    // cleared afterwards so that later calls exit for real.
    runtime::setEndHandler([](int code) { throw runtime::ProgramEnded{code}; });
    try {
        runtime::endProgram(7);
        ADD_FAILURE() << "endProgram returned";
    } catch (const runtime::ProgramEnded& ended) {
        EXPECT_EQ(ended.exitCode, 7);
    }
    runtime::setEndHandler({});
}

TEST(ProgramEnd, WithoutHandlerTheProcessExits)
{
    // The threadsafe style re-runs the test binary for the child instead of forking a process that
    // may hold threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runtime::endProgram(4), ::testing::ExitedWithCode(4), "");
}

TEST(Clock, TestsCanFixTheTime)
{
    const QDateTime fixed(QDate(2004, 2, 29), QTime(23, 59, 58));
    sysclock::setForTests([&] { return fixed; });
    EXPECT_EQ(sysclock::now(), fixed);
    EXPECT_EQ(sysclock::today(), QDate(2004, 2, 29));
    sysclock::setForTests({});
    EXPECT_LT(qAbs(sysclock::now().secsTo(QDateTime::currentDateTime())), 60);
}

TEST(Drive, KnowsMountedFoldersOnly)
{
    EXPECT_NE(drive::typeOf(QDir::tempPath()), drive::DriveType::Unknown);
    EXPECT_GT(drive::freeBytes(QDir::tempPath()), 0);
    EXPECT_EQ(drive::typeOf(u"/nonexistent/jxw"_s), drive::DriveType::Unknown);
    EXPECT_EQ(drive::freeBytes(u"/nonexistent/jxw"_s), -1);
}

// Without the mount table the file system's own figures still measure a
// folder, and agree with the mount table's where both exist.
TEST(Drive, TheFileSystemsFiguresStandInForTheMountTable)
{
    const qint64 segunMontaje = drive::freeBytes(QDir::tempPath());
    const qint64 segunArchivos = drive::freeBytesOfFileSystem(QDir::tempPath());
    EXPECT_GT(segunArchivos, 0);
    // Both figures measure the same file system moments apart, so they may differ only by writes
    // in between, bounded here by 64 MiB.
    EXPECT_LT(qAbs(segunMontaje - segunArchivos), qint64(64) * 1024 * 1024);
    EXPECT_EQ(drive::freeBytesOfFileSystem(u"/nonexistent/jxw"_s), -1);
}

} // namespace

TEST(Drive, AFolderThatWentAwayLiesOnItsParentsVolume)
{
    const QString raiz = drive::volumeRoot(QDir::tempPath());
    EXPECT_FALSE(raiz.isEmpty());
    // A path below a folder that does not exist resolves to the same root as the temp folder it
    // sits in. An empty path gives an empty root.
    EXPECT_EQ(drive::volumeRoot(QDir::tempPath() + u"/jxw-no-existe/sub"_s), raiz);
    EXPECT_EQ(drive::volumeRoot(QString()), QString());
}
