#pragma once
// A screen reader listening through Qt's bridge, for tests, as the bridge
// is: a filter on the application, in front of the program's own, that
// holds every key press and release the window system delivers and asks the
// reader about it, one call per key. Each answer the reader gives takes the
// oldest key held, whichever key the answer was for: the key is posted back
// (a non-spontaneous copy) to the object it was delivered to, and lost when
// that object is gone, or deleted when the reader kept it. A call that fails
// or is late hands back every key held at once; the answers still owed for
// those keys then take later keys.

#include <QObject>
#include <QPointer>
#include <Qt>

#include <deque>
#include <memory>
#include <utility>

class QKeyEvent;
class QString;
class QWidget;

class ListeningReader : public QObject {
public:
    // The reader starts listening.
    ListeningReader();
    // The reader stops listening; the keys still held are handed back (every
    // call the bridge made fails in time), and delivered from the event loop.
    ~ListeningReader() override;

    // Keys held, waiting for an answer.
    qsizetype held() const { return held_.size(); }

    // The reader gives its next `answers` answers (for the oldest calls not
    // yet answered): each takes the oldest key held, if any, and hands it back
    // unless `kept`. The keys handed back are then delivered, as the event
    // loop delivers them.
    void answer(qsizetype answers, bool kept = false);
    // Every call not yet answered is answered, and every key held handed back.
    void answerAll() { answer(unanswered_); }

    // The oldest call not yet answered fails: the bridge hands back every key
    // it holds at once. The answers owed for the other calls are still to
    // come, and take later keys.
    void timeOut();

    // The reader stops listening: keys typed from now on pass the bridge;
    // the keys it holds still wait for their answers.
    void stopListening();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handBack(std::pair<QPointer<QObject>, std::unique_ptr<QKeyEvent>> key);

    std::deque<std::pair<QPointer<QObject>, std::unique_ptr<QKeyEvent>>> held_;
    // Calls made for keys and not yet answered.
    qsizetype unanswered_ = 0;
    bool listening_ = true;
};

// Types as the window system delivers keys: to the window that has the focus
// (or `window` when given), each key pressed and released in turn, its
// modifiers pressed before it and released after it.
void typeFromTheKeyboard(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWidget* window = nullptr);
void typeFromTheKeyboard(const QString& text, QWidget* window = nullptr);
