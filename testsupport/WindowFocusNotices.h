#pragma once
// What a screen reader hears of the focus, for tests. Qt tells the reader
// of each focus change in the active window with an accessibility focus
// notice: QWidget::setFocus for the control that gets the focus (the one
// the activation brings included), clearFocus for the control losing it.
// The offscreen platform has no accessibility bridge to hear them, so the
// recorder reads them off Qt's focus changes, one for each notice.

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractItemView;
class QWidget;

class FocusNotices : public QObject {
public:
    FocusNotices();

    // The controls of `window` heard since the recorder was made, in order
    // (one deleted since is left out).
    QList<const QWidget*> heardIn(const QWidget& window) const;

private:
    QList<QPointer<QWidget>> heard_;
};

// The changes of a grid's or list's current item that Qt tells a screen
// reader, for tests: Qt's item views send a focus notice of their own for
// each, and the suite's grid and folder list only while they have the focus.
// The offscreen platform never makes accessibility active, so the notices
// are read off each view's rule. Watch the view once its rows are set.
class CurrentItemNotices : public QObject {
public:
    explicit CurrentItemNotices(QAbstractItemView& view);

    // How many changes of the current item were told since the watch began.
    int told() const { return told_; }

private:
    int told_ = 0;
};
