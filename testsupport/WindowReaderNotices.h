#pragma once
// What Qt tells a screen reader's bridge, for tests. Qt tells a bridge
// nothing while no reader listens (QAccessible::isActive), and on the
// offscreen platform none ever does. While a log is kept the test program
// stands in for a listening reader: Qt's widgets find one listening, each
// notice they give passes the application's update handler
// (ReaderNotices.h) as it would, and what comes out is logged where Qt
// hands it to the bridge, with the name the control has at that moment.

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QStringList>

struct ReaderNotice {
    QAccessible::Event type;
    QPointer<QObject> object;
    int child = -1;
    QString name;
};

class ReaderNoticeLog {
public:
    ReaderNoticeLog();
    ~ReaderNoticeLog();
    ReaderNoticeLog(const ReaderNoticeLog&) = delete;
    ReaderNoticeLog& operator=(const ReaderNoticeLog&) = delete;

    const QList<ReaderNotice>& notices() const { return notices_; }

    // What a reader hears of the control: its name at each notice of its
    // focus or of its rename.
    QStringList heardOf(const QObject& control) const;

    // The names told by renames of `widget` or of any part of it.
    QStringList renamesWithin(const QWidget& widget) const;

    // Called for each notice told (the stand-in for Qt's bridge).
    void told(QAccessibleEvent& notice);

private:
    QList<ReaderNotice> notices_;
};

// What a reader asking where the focus is finds in the window: each part
// told focused, as "<role number> <name>", in the order a reader walking
// its tree meets them.
QStringList toldFocusedIn(QWidget& window);

// "<role number> <name>", as toldFocusedIn gives a part.
QString toldAs(QAccessible::Role role, const QString& name);
