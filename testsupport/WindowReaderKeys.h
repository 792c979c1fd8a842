#pragma once
// Keys as the desktop delivers them while a screen reader listens, for
// tests. The reader's bridge holds each key press the window system sends
// the program and hands it back once the reader has heard it, posted to the
// window it was meant for; Qt then sends the key's shortcut override again,
// as for any key the program posts. The window system's own shortcut
// override comes first, before the key is held: a control that acts on the
// override (an open drop-down list chooses there at Enter) meets the key
// twice.

#include <QObject>
#include <QPointer>
#include <Qt>

#include <deque>
#include <memory>
#include <utility>

class QKeyEvent;
class QString;
class QWidget;

// Presses and releases the key in the control as above: the shortcut
// override at once, the press and its release handed back from the event
// loop. A key that a shortcut takes goes no further, as on the desktop.
void pressWithTheReaderListening(QWidget& control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A screen reader listening through Qt's bridge, for tests: while it lives,
// it holds every key press and release that the window system delivers, as
// the bridge does (a filter on the application, in front of the program's
// own), and hands each back only when the test says the reader answered:
// posted, as the bridge posts it, to the object the key was delivered to,
// and lost when that object is gone. A key the reader keeps is never handed
// back.
class ListeningReader : public QObject {
public:
    ListeningReader();
    ~ListeningReader() override;

    // Keys held, waiting for the reader's answer.
    qsizetype held() const { return held_.size(); }

    // The reader answers for the oldest `keys` keys held: each is handed back
    // unless the reader keeps it. The keys handed back are then delivered, as
    // the event loop delivers them.
    void answer(qsizetype keys, bool kept = false);
    void answerAll() { answer(held()); }

    // The reader does not answer in time: Qt's bridge hands back every key it
    // holds at once.
    void timeOut() { answerAll(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::deque<std::pair<QPointer<QObject>, std::unique_ptr<QKeyEvent>>> held_;
};

// Types as the window system delivers keys: to the window that has the focus
// (or `window` when given), each key pressed and released in turn, its
// modifiers pressed before it and released after it.
void typeFromTheKeyboard(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWidget* window = nullptr);
void typeFromTheKeyboard(const QString& text, QWidget* window = nullptr);
