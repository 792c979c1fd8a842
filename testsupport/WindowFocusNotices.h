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
