/*
 * Tests the file-based window registry. window::publish writes this process's file into a registry
 * folder, window::cWindows reads the folder to find a visible window with an exact caption and the
 * user it carries, and window::withdraw removes the entry. SetUp points the registry at a
 * temporary folder, and TearDown withdraws "main" before restoring the previous folder, so a
 * failed test leaves nothing behind. Files whose process has ended, or whose pid now names another
 * process, are not counted. WindowPublisher keeps entries in step with top-level widgets, and
 * SingleInstance holds a name until it is destroyed.
 */
#include "window/SingleInstance.h"
#include "window/WindowRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString ShellCaption = u"Torvelin - JXW"_s;

class WindowRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        previousFolder_ = window::registryFolder();
        window::setRegistryFolderForTests(folder_.path());
    }
    void TearDown() override
    {
        window::withdraw(u"main"_s);
        window::setRegistryFolderForTests(previousFolder_);
    }
    QString previousFolder_;
    // The one file this process keeps in the registry.
    QString ownFile() const
    {
        const QStringList files = QDir(folder_.path()).entryList(QDir::Files);
        // Any count other than one gives an empty path. The copy in copyOwnFileAs then fails, and
        // the callers' emptiness checks trip.
        return files.size() == 1 ? QDir(folder_.path()).filePath(files.first()) : QString();
    }
    // A copy of this process's file, as another process of the given pid would have left it.
    QString copyOwnFileAs(qint64 pid) const
    {
        const QString own = ownFile();
        QString name = QFileInfo(own).fileName();
        // The file name carries the publishing pid, so swapping it makes the file another process
        // would have left. Only the name changes, and the contents stay those this process wrote.
        name.replace(QString::number(QCoreApplication::applicationPid()), QString::number(pid));
        const QString copy = QDir(folder_.path()).filePath(name);
        return QFile::copy(own, copy) ? copy : QString();
    }

    QTemporaryDir folder_;
};

TEST_F(WindowRegistryTest, FinderWantsTheExactVisibleCaption)
{
    window::publish(u"main"_s, ShellCaption, true, u"ADMIN"_s);
    const window::cWindows finder;
    struct Case {
        QString title;
        bool found;
    };
    // A lookup matches only the exact caption: a different case, a trailing space, a prefix or an
    // empty title finds nothing.
    const Case cases[] = {
        {ShellCaption, true},
        {u"torvelin - jxw"_s, false},
        {u"Torvelin - JXW "_s, false},
        {u"Torvelin"_s, false},
        {QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(finder.CorreApp(c.title), c.found) << c.title.toStdString();
    EXPECT_EQ(finder.userOfWindow(ShellCaption), u"ADMIN"_s);
}

TEST_F(WindowRegistryTest, HiddenAndWithdrawnWindowsDoNotCount)
{
    const window::cWindows finder;
    // An entry published with visible false exists, but neither lookup counts it.
    window::publish(u"main"_s, ShellCaption, false);
    EXPECT_FALSE(finder.CorreApp(ShellCaption));
    EXPECT_EQ(finder.userOfWindow(ShellCaption), QString());

    window::publish(u"main"_s, ShellCaption, true);
    ASSERT_TRUE(finder.CorreApp(ShellCaption));
    window::withdraw(u"main"_s);
    EXPECT_FALSE(finder.CorreApp(ShellCaption));
    // Withdrawing the only window leaves the registry with no entries at all.
    EXPECT_TRUE(window::entries().isEmpty());
}

TEST_F(WindowRegistryTest, EntriesCarryThePublishingProcess)
{
    window::publish(u"main"_s, ShellCaption, true, u"ADMIN"_s);
    const QList<window::WindowEntry> all = window::entries();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].title, ShellCaption);
    EXPECT_TRUE(all[0].visible);
    EXPECT_EQ(all[0].user, u"ADMIN"_s);
    EXPECT_EQ(all[0].pid, QCoreApplication::applicationPid());
}

TEST_F(WindowRegistryTest, FileOfAnEndedProcessIsIgnoredAndRemoved)
{
    // A process that has already finished gives a pid that no longer runs.
    QProcess ended;
    ended.start(u"/bin/true"_s, {});
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 deadPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());

    window::publish(u"main"_s, ShellCaption, true);
    const QString leftOver = copyOwnFileAs(deadPid);
    ASSERT_FALSE(leftOver.isEmpty());
    window::withdraw(u"main"_s);

    EXPECT_FALSE(window::cWindows().CorreApp(ShellCaption));
    // Reading the registry deletes the stale file as well as ignoring it.
    EXPECT_FALSE(QFile::exists(leftOver));
}

TEST_F(WindowRegistryTest, FileOfAReusedPidIsIgnored)
{
    // The first process runs, but it is not the process that wrote the file.
    // (The parent may be a wrapper such as timeout, started within the same
    // clock tick as this process.)
    window::publish(u"main"_s, ShellCaption, true);
    // Pid 1 names a running process that is not this one, so a file must be told apart by more
    // than its pid being alive.
    ASSERT_FALSE(copyOwnFileAs(1).isEmpty());
    window::withdraw(u"main"_s);

    EXPECT_FALSE(window::cWindows().CorreApp(ShellCaption));
}

TEST_F(WindowRegistryTest, PublisherFollowsTopLevelWidgets)
{
    // After install, showing, hiding, renaming and destroying a top-level widget update the
    // registry with no further calls. Each check runs right after the call, and only the minimise
    // needs events processed first.
    window::WindowPublisher::install();
    const window::cWindows finder;
    {
        QWidget shell;
        shell.setWindowTitle(ShellCaption);
        EXPECT_FALSE(finder.CorreApp(ShellCaption));
        shell.show();
        EXPECT_TRUE(finder.CorreApp(ShellCaption));
        shell.showMinimized();
        QCoreApplication::processEvents();
        EXPECT_TRUE(finder.CorreApp(ShellCaption)) << "a minimised window still counts";

        window::WindowPublisher::setUser(u"ADMIN"_s);
        EXPECT_EQ(finder.userOfWindow(ShellCaption), u"ADMIN"_s);

        QWidget child(&shell);
        child.setWindowTitle(u"Child"_s);
        child.show();
        // A child widget is not published, even when shown with its own title.
        EXPECT_FALSE(finder.CorreApp(u"Child"_s));

        shell.setWindowTitle(u"Renamed"_s);
        EXPECT_FALSE(finder.CorreApp(ShellCaption));
        EXPECT_TRUE(finder.CorreApp(u"Renamed"_s));

        shell.hide();
        EXPECT_FALSE(finder.CorreApp(u"Renamed"_s));
    }
    // Destroying the shell at the closing brace withdraws its entry.
    EXPECT_TRUE(window::entries().isEmpty());
    // The user belongs to the whole publisher, so it is cleared to keep it out of other tests.
    window::WindowPublisher::setUser({});
}

TEST_F(WindowRegistryTest, SingleInstanceHoldsTheNameWhileItLives)
{
    {
        window::SingleInstance first;
        // first holds Pakrun while it lives, and a different name is independent of it. Once all
        // three are destroyed at the closing brace, the name can be taken again.
        ASSERT_TRUE(first.tryAcquire(u"Pakrun"_s));
        window::SingleInstance second;
        EXPECT_FALSE(second.tryAcquire(u"Pakrun"_s));
        window::SingleInstance other;
        EXPECT_TRUE(other.tryAcquire(u"Rostiv"_s));
    }
    window::SingleInstance again;
    EXPECT_TRUE(again.tryAcquire(u"Pakrun"_s));
}

} // namespace
