#pragma once
// Keys while a screen reader listens. Qt's bridge to the reader holds every
// key press and release that the window system delivers, asks the reader
// whether it keeps the key for itself, and hands the key back later (after
// the reader's answer, or after 100 ms without one), posted to the object
// the key was delivered to. Left to itself that loses and reorders keys: a
// key whose window has gone meanwhile (a box answered by Enter, the digits
// typed right after it) is dropped, and a shortcut is matched the moment its
// key comes, before the keys held ahead of it (Alt+U opens its menu, then
// the Alt held back reaches the menu and closes it).
//
// What the rule does to each key from the window system (Application calls
// it before Qt delivers the key anywhere):
// - the key is shown to the reader's bridge addressed to the rule's courier,
//   which lives as long as the program; a key the bridge does not hold (no
//   reader listening) goes on at once to its window, as it always did;
// - a key the bridge hands back goes to the window that has the focus when
//   the key is delivered, and there to what takes keys in it (its focused
//   control, its open menu or list), in the order typed, once. While no
//   window of the program has the focus (a box has just closed and the
//   window manager has yet to give the activation back) the keys wait for
//   one; after waitForFocusMs() without one they go to the window of the
//   control that gets the focus back with the activation (FocusMoves.h);
// - while the reader holds keys, a key's shortcut waits its turn: the key is
//   held like any other, and its shortcut (an access key, a menu's key) is
//   matched when the key is delivered, after the keys typed before it;
// - a key the reader keeps for itself is never delivered.
// Keys that the program or a test sends itself pass untouched.

#include <QObject>

#include <deque>
#include <functional>
#include <memory>

class QKeyEvent;
class QTimer;

namespace ui {

class ReaderKeys : public QObject {
public:
    // Qt's own delivery of an event, which the rule calls on.
    using Delivery = std::function<bool(QObject* receiver, QEvent* event)>;

    explicit ReaderKeys(Delivery deliver, QObject* parent = nullptr);
    ~ReaderKeys() override;

    // True when the event is a key the rule takes: a key press, release or
    // shortcut override that the window system sends to a window.
    static bool takes(const QObject& receiver, const QEvent& event);

    // Delivers a key that takes() accepts, as above.
    bool deliver(QObject* receiver, QEvent* event);

    // How long keys handed back wait for a window to get the focus.
    int waitForFocusMs() const;
    void setWaitForFocusMs(int ms);

protected:
    bool event(QEvent* event) override;

private:
    bool showToReader(QKeyEvent& key);
    void handedBack(const QKeyEvent& key);
    void deliverWaiting();
    void deliverToWhereFocusReturns();

    Delivery deliver_;
    // The key being shown to the bridge, and whether it came through.
    const QEvent* shown_ = nullptr;
    bool cameThrough_ = false;
    // The bridge held the last key press shown to it: a reader listens.
    bool readerHoldsKeys_ = false;
    // The shortcut of the key on its way waits for the key's turn.
    bool shortcutWaits_ = false;
    std::deque<std::unique_ptr<QKeyEvent>> waiting_;
    QTimer* focusWait_;
};

} // namespace ui
