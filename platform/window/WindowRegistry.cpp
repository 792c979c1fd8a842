/*
 * Keeps one JSON file per process in a private folder, holding that process's published windows
 * and its start time, and reads every such file back to tell which captions are open. publish,
 * withdraw and setProcessUser change the shared list in ProcessState under its mutex and rewrite
 * the file at once. entries reads all files without that lock and removes those of ended
 * processes. WindowPublisher drives publish and withdraw from Qt events on top-level widgets, and
 * cWindows searches the result of entries.
 */
#include "window/WindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QPointer>
#include <QSaveFile>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <optional>
#include <sys/types.h>
#include <unistd.h>

namespace window {

namespace {

const QString FileSuffix = QStringLiteral(".windows");

struct PublishedWindow {
    QString id;
    QString title;
    bool visible;
    QString user;
};

// All fields are guarded by mutex. The helpers whose names end in Locked take the state from
// callers that already hold it.
struct ProcessState {
    QMutex mutex;
    QString folderForTests;
    QList<PublishedWindow> windows;
    QString publisherUser;
};

ProcessState& state()
{
    static ProcessState instance;
    return instance;
}

// The start time of a process in clock ticks since boot (field 22 of
// /proc/<pid>/stat). With it, a file left by an ended process is not taken
// for the windows of a new process that got the same pid.
QString startTimeOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.readAll();
    // The command name in parentheses may hold blanks; fields follow its ')'.
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0)
        return {};
    // After ')' the fields start with field 3, the state, so index 19 is field 22.
    const QList<QByteArray> fields = text.mid(close + 1).simplified().split(' ');
    constexpr int StartTimeAfterName = 19;
    return fields.size() > StartTimeAfterName ? QString::fromLatin1(fields[StartTimeAfterName]) : QString();
}

bool isRunning(qint64 pid, const QString& recordedStart)
{
    // Signal 0 only tests whether the process exists. EPERM means it exists but belongs to someone
    // else, so it still counts as running.
    if (pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno != EPERM))
        return false;
    const QString currentStart = startTimeOf(pid);
    // When either start time cannot be read, the pid alone decides, so the file is kept rather
    // than removed.
    return recordedStart.isEmpty() || currentStart.isEmpty() || currentStart == recordedStart;
}

bool isPrivateFolder(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.ownerId() == ::getuid();
}

QString defaultFolder()
{
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtimeDir.isEmpty())
        return QDir(runtimeDir).filePath(QStringLiteral("jxw-windows"));
    return QDir(QDir::tempPath()).filePath(QStringLiteral("jxw-windows-%1").arg(::getuid()));
}

QString ensureFolder(const QString& folder)
{
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder))
            return {};
        // Permissions are set only on a folder this call created. An existing folder is judged by
        // its owner alone.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Another user's folder under the shared temp folder could feed us
    // made-up windows.
    return isPrivateFolder(folder) ? folder : QString();
}

QString folderLocked(const ProcessState& s)
{
    return ensureFolder(s.folderForTests.isEmpty() ? defaultFolder() : s.folderForTests);
}

QString ownFilePath(const QString& folder)
{
    // The file is named after the pid, which readProcessFile parses back from the base name.
    return QDir(folder).filePath(QString::number(QCoreApplication::applicationPid()) + FileSuffix);
}

QByteArray serialize(const QList<PublishedWindow>& windows)
{
    QJsonArray list;
    for (const PublishedWindow& w : windows) {
        list.append(QJsonObject{{QStringLiteral("id"), w.id},
                                {QStringLiteral("title"), w.title},
                                {QStringLiteral("visible"), w.visible},
                                {QStringLiteral("user"), w.user}});
    }
    const QJsonObject file{{QStringLiteral("started"), startTimeOf(QCoreApplication::applicationPid())},
                           {QStringLiteral("windows"), list}};
    return QJsonDocument(file).toJson(QJsonDocument::Compact);
}

void writeOwnFileLocked(const ProcessState& s)
{
    const QString folder = folderLocked(s);
    if (folder.isEmpty())
        return;
    const QString path = ownFilePath(folder);
    // An empty list removes the file instead of writing an empty one, so a process with no windows
    // leaves no file.
    if (s.windows.isEmpty()) {
        QFile::remove(path);
        return;
    }
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(serialize(s.windows));
        file.commit();
    }
}

// The entries of one process's file, or nothing when the file is unreadable
// or stale (a stale file is removed).
std::optional<QList<WindowEntry>> readProcessFile(const QFileInfo& info)
{
    bool isNumber = false;
    // A name that is not a number cannot be matched to a process, so the file is skipped but not
    // removed.
    const qint64 pid = info.completeBaseName().toLongLong(&isNumber);
    if (!isNumber)
        return std::nullopt;
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Text that is not valid JSON gives an empty object: "started" is then empty, so the pid alone
    // decides, and no windows are listed.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    if (!isRunning(pid, root.value(QStringLiteral("started")).toString())) {
        QFile::remove(info.filePath());
        return std::nullopt;
    }
    QList<WindowEntry> found;
    for (const QJsonValue& value : root.value(QStringLiteral("windows")).toArray()) {
        const QJsonObject w = value.toObject();
        found.append(WindowEntry{w.value(QStringLiteral("title")).toString(),
                                 w.value(QStringLiteral("visible")).toBool(),
                                 w.value(QStringLiteral("user")).toString(), pid});
    }
    return found;
}

void setProcessUser(const QString& user)
{
    ProcessState& s = state();
    QMutexLocker lock(&s.mutex);
    s.publisherUser = user;
    // A new user is applied to every entry already published, not just to later ones.
    for (PublishedWindow& w : s.windows)
        w.user = user;
    writeOwnFileLocked(s);
}

QString processUser()
{
    ProcessState& s = state();
    QMutexLocker lock(&s.mutex);
    return s.publisherUser;
}

QString idOf(const QObject* object)
{
    // The address in hex serves as the id. It is unique only while the object lives, which is why
    // destruction withdraws it.
    return QString::number(quintptr(object), 16);
}

bool isPublishable(const QWidget* widget)
{
    if (!widget->isWindow())
        return false;
    const Qt::WindowType type = widget->windowType();
    // Popups, tooltips and the desktop widget are windows to Qt, but they are never published.
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop;
}

} // namespace

QString registryFolder()
{
    ProcessState& s = state();
    QMutexLocker lock(&s.mutex);
    return folderLocked(s);
}

void setRegistryFolderForTests(const QString& folder)
{
    ProcessState& s = state();
    QMutexLocker lock(&s.mutex);
    s.folderForTests = folder;
}

QList<WindowEntry> entries()
{
    // registryFolder releases the mutex when it returns, so reading the files does not block
    // publishing.
    const QString folder = registryFolder();
    if (folder.isEmpty())
        return {};
    const QFileInfoList files = QDir(folder).entryInfoList(
        {QLatin1Char('*') + FileSuffix}, QDir::Files, QDir::Time | QDir::Reversed);
    QList<WindowEntry> all;
    for (const QFileInfo& info : files) {
        if (const auto found = readProcessFile(info))
            all += *found;
    }
    return all;
}

void publish(const QString& id, const QString& title, bool visible, const QString& user)
{
    ProcessState& s = state();
    QMutexLocker lock(&s.mutex);
    const PublishedWindow published{id, title, visible, user};
    auto it = std::find_if(s.windows.begin(), s.windows.end(),
                           [&](const PublishedWindow& w) { return w.id == id; });
    // A new id is appended, which keeps the publishing order. A known id is overwritten where it
    // stands.
    if (it == s.windows.end())
        s.windows.append(published);
    else
        *it = published;
    writeOwnFileLocked(s);
}

void withdraw(const QString& id)
{
    ProcessState& s = state();
    QMutexLocker lock(&s.mutex);
    const auto removed = s.windows.removeIf([&](const PublishedWindow& w) { return w.id == id; });
    // The file is rewritten only when some entry was actually removed.
    if (removed > 0)
        writeOwnFileLocked(s);
}

WindowPublisher::WindowPublisher(QObject* parent)
    : QObject(parent)
{
}

void WindowPublisher::install()
{
    static QPointer<WindowPublisher> instance;
    // The QPointer becomes null if the publisher is deleted along with qApp, so install can run
    // again for a new application object.
    if (instance || !qApp)
        return;
    // The publisher is parented to qApp, which owns it and deletes it.
    instance = new WindowPublisher(qApp);
    qApp->installEventFilter(instance);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (isPublishable(widget))
            instance->publishWidget(widget, widget->isVisible());
    }
}

void WindowPublisher::setUser(const QString& user)
{
    setProcessUser(user);
}

bool WindowPublisher::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowTitleChange)
        return false;
    // A spontaneous hide comes from minimising, and a minimised window still counts.
    if (type == QEvent::Hide && event->spontaneous())
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && isPublishable(widget)) {
        // A title change keeps the widget's current visibility. A non-spontaneous Hide publishes
        // the window as not visible rather than withdrawing it.
        const bool visible = type == QEvent::Show || (type == QEvent::WindowTitleChange && widget->isVisible());
        publishWidget(widget, visible);
    }
    // The filter always returns false, so every event still reaches its widget.
    return false;
}

void WindowPublisher::publishWidget(QWidget* widget, bool visible)
{
    // tracked_ keeps each widget to a single destroyed connection, however often it is published.
    if (!tracked_.contains(widget)) {
        tracked_.insert(widget);
        // idOf uses only the pointer value, so the QObject* received here gives the same id as the
        // one published.
        connect(widget, &QObject::destroyed, this, [this](QObject* gone) {
            tracked_.remove(gone);
            withdraw(idOf(gone));
        });
    }
    // processUser is read on each publish, so windows published after setUser carry the new user.
    publish(idOf(widget), widget->windowTitle(), visible, processUser());
}

bool cWindows::CorreApp(const QString& title) const
{
    if (title.isEmpty())
        return false;
    const QList<WindowEntry> all = entries();
    // Hidden windows never match, even when their title is the same.
    return std::any_of(all.begin(), all.end(),
                       [&](const WindowEntry& e) { return e.visible && e.title == title; });
}

QString cWindows::userOfWindow(const QString& title) const
{
    if (title.isEmpty())
        return {};
    // Entries come oldest file first, so the match comes from the process whose file changed
    // longest ago.
    for (const WindowEntry& e : entries()) {
        if (e.visible && e.title == title)
            return e.user;
    }
    return {};
}

} // namespace window
