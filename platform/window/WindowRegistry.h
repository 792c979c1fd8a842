#pragma once
// The per-user registry of top-level window captions, standing in for a walk
// over the desktop's window list. Each process keeps one small file in
// registryFolder() listing the windows it published (caption, visible or
// not, the logged-in user); entries() sees the windows of every running
// process, and the files of processes that have ended are ignored and
// removed. A file is always replaced whole, so a reader never sees half of it.
// WindowPublisher keeps the process's file in step with its top-level
// widgets; cWindows is the finder that the modules ask whether the shell runs.

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class QWidget;

namespace window {

struct WindowEntry {
    QString title;
    bool visible = false;
    QString user;
    qint64 pid = 0;
};

// $XDG_RUNTIME_DIR/jxw-windows, else <temp>/jxw-windows-<uid>; created on
// first use. Empty when it cannot be created or belongs to another user.
QString registryFolder();
// An empty folder restores the default.
void setRegistryFolderForTests(const QString& folder);

// Every running process's windows, by file age, then in publishing order.
QList<WindowEntry> entries();

// `id` tells apart the windows of this process; publishing an id again
// updates its entry in place.
void publish(const QString& id, const QString& title, bool visible, const QString& user = {});
void withdraw(const QString& id);

// An application-wide event filter that publishes each top-level widget's
// caption and visibility as they change and withdraws it when the widget
// goes. A minimised window stays visible, as it did on the original desktop.
class WindowPublisher : public QObject {
    Q_OBJECT
public:
    // Once per application; widgets that already exist are published at once.
    static void install();
    // The logged-in user, attached to every window this process publishes.
    static void setUser(const QString& user);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowPublisher(QObject* parent);
    void publishWidget(QWidget* widget, bool visible);

    QSet<QObject*> tracked_;
};

class cWindows {
public:
    // True when some window is visible with exactly this title (whole text,
    // case-sensitive, untrimmed); never for an empty title.
    bool CorreApp(const QString& title) const;
    // The user published with the first visible window of exactly this
    // title; empty when there is none.
    QString userOfWindow(const QString& title) const;
};

} // namespace window
