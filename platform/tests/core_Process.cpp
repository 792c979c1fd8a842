/*
 * Runs /bin/sh through process::runAndWait and checks the Result it returns. The exit code is
 * passed back, and a program that cannot be found reports not started. The third argument becomes
 * the working folder, and the caller's event loop keeps running while the call waits.
 */
#include "process/Process.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

const QString Shell = u"/bin/sh"_s;

TEST(Process, ReturnsTheExitCode)
{
    const process::Result result = process::runAndWait(Shell, {u"-c"_s, u"exit 3"_s});
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, 3);
}

TEST(Process, MissingProgramDoesNotStart)
{
    EXPECT_FALSE(process::runAndWait(u"/nonexistent/jxw-program"_s, {}).started);
    // Both an absolute path and a bare name that names no program must fail to start.
    EXPECT_FALSE(process::runAndWait(u"jxw-no-such-program"_s, {}).started);
}

TEST(Process, RunsInTheWorkingFolder)
{
    QTemporaryDir dir;
    QFile marker(dir.filePath(u"marker"_s));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    EXPECT_EQ(process::runAndWait(Shell, {u"-c"_s, u"test -f marker"_s}, dir.path()).exitCode, 0);
}

TEST(Process, CallerEventsAreServedWhileWaiting)
{
    // The program waits for a line that only a timer of the caller writes.
    QTemporaryDir dir;
    const QString fifo = dir.filePath(u"line"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QTimer::singleShot(0, [&] {
        QFile pipe(fifo);
        if (pipe.open(QIODevice::WriteOnly))
            pipe.write("go\n");
    });
    // With sh -c, the first argument after the script becomes $0, here the FIFO path. The read
    // blocks until the zero-delay timer opens the FIFO for writing, so the test hangs unless
    // runAndWait serves events while it waits.
    const process::Result result = process::runAndWait(Shell, {u"-c"_s, u"read line < \"$0\"; test \"$line\" = go"_s, fifo});
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, 0);
}

} // namespace
