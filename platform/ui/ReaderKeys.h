#pragma once
// Keys while a screen reader listens. Qt's bridge to the reader is a filter
// on the application: it holds each key press and release that the window
// system delivers, asks the reader over the accessibility bus whether it
// keeps the key for itself, and on each answer takes the OLDEST key it holds
// (whichever key the answer was for): it deletes the key when the reader
// kept it, else posts it back to the object it was delivered to. When an
// answer fails or is late (100 ms) it posts back every key it holds at once,
// and the answers still to come are then taken for later keys. Left to
// itself that loses keys (the object is gone), reorders them (a shortcut is
// matched as its key comes, before the keys held ahead of it) and sends a
// key typed before a box into the box's own event loop, where it answers it.
//
// What the rule does (Application hands it every key press, release and
// shortcut override the window system delivers, before Qt delivers it, once
// the box's keys rule, BoxKeys.h, has let it through):
// - Each key is first shown to the application's filters, the bridge's among
//   them, addressed to the rule's courier, which lives as long as the
//   program. A filter that eats it there (the bridge holds it; another
//   filter of the program's takes it) ends its way there. Without a reader,
//   and while the rule holds no key, it then goes on at once to its window,
//   as it always did, unless it was typed for a box a key of the user's
//   closed or for a window the box rule has yet to settle after a box: such
//   a key takes its place in the queue below, reader or not.
// - While the bridge or the rule holds any key, every key the window system
//   delivers takes its place in one queue, in the order typed, with the
//   window it was typed for (the one the window system delivered it to). The
//   bridge hands keys back to the courier as non-spontaneous copies without
//   a timestamp; each is the oldest key of the queue still held with the
//   same key data, and the keys held before it were kept by the reader. A
//   key still held long after the bridge's time-out counts as kept.
// - The front of the queue goes once the bridge no longer holds it, as a
//   non-spontaneous copy (Qt matches its shortcut, an access key or a menu's
//   key, as it delivers it: a shortcut waits its turn behind the keys typed
//   before it), to the window it was typed for, and there to what takes
//   keys in it (its focused control, its open menu or list). A window takes
//   keys when it is shown, has the focus and is Qt's active window, no modal
//   window is in front of it, and the box rule (BoxFocus.h) neither holds
//   its activation nor has yet to settle its focus after a box (settling
//   makes the field the focus rests on ready to type over, as after a Tab):
//   the key waits until then, and after waitForFocusMs() goes to its window
//   all the same. Only the keys waiting when the wait ends are sent on so:
//   a key typed later, in a window that one of them opened, waits in its
//   turn. An open menu or list takes keys whether it has the focus or not,
//   and so does the window it was opened from (Qt hands its keys to the
//   menu): no key waits behind an open menu.
// - Before and after a box (a message box, an input box, a modal window): a
//   box takes only the keys typed after it was shown. A key typed before a
//   box, held behind the key that showed it, is dropped: its window is then
//   behind the box, shown after the key. A key typed for a window that an
//   earlier key of the user's closed (Enter answered a box, the digits
//   typed at once), or that a modal window shown before the key keeps keys
//   from, goes where the focus goes next: it waits for a window that takes
//   keys (the window beneath a box gets its activation back; a modal window
//   gets the focus), and goes there if that window was shown before the key
//   was typed, else nowhere; after waitForFocusMs() it goes to the window
//   the focus returns to (FocusMoves.h), on the same condition. A key typed
//   for a window that the program closed is dropped: a key never acts in a
//   window it was not typed for. A window counts as closed by a key when it
//   is hidden while the key is delivered, in the same event loop.
// - Typed ahead: a window that a key of the user's opened (a modal form, a
//   detail window, a chooser; shown while the key or the shortcut it
//   matched is delivered, in the same event loop) takes the keys typed after
//   that key, those typed before it could take them too: a key typed for a
//   window it keeps keys from goes to it once it takes keys (after
//   waitForFocusMs() all the same), in its turn. A box (a message box, an
//   input box) never does, nor a window the program opened by itself: keys
//   typed before those were shown go nowhere, as above. Qt drops a key from
//   the window system addressed to a window a modal window keeps keys from
//   before any filter sees it; the rule sees each one first, as Qt takes it
//   from its queue of the window system's events, and addresses it to the
//   window that takes it. takesKeysTypedAhead tells the box's keys rule
//   (BoxKeys.h) which windows take keys typed ahead.
// - A key whose shortcut override, delivered at once, closes the window it
//   was typed for (Qt's drop-down list takes Enter so, and chooses) was used
//   up there: its press and release, which follow to that window, go
//   nowhere; they would act again where the focus went.
// - A key the reader keeps for itself is never delivered.
// Keys that the program or a test sends itself pass untouched.

#include <QKeyEvent>
#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QTimer;
class QWindow;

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

    // The program shows or hides a window: Application passes each Show and
    // Hide event of a window (not of its widget) as it is delivered.
    void windowShownOrHidden(QWindow& window, const QEvent& event);

    // Delivers a shortcut that a key matched (Application passes each): the
    // key's own delivery, for the windows it opens and closes.
    bool deliverShortcut(QObject* receiver, QEvent* event);

    // The window's last hiding came from a key of the user's being delivered
    // (Enter answered a box); false when the program closed it. Asked while
    // the window is being hidden, it tells how it is being closed.
    bool closedByAKey(const QWindow& window) const;

    // The window takes the keys typed after the key of the user's that
    // opened it, as above: shown by that key, and no box.
    bool takesKeysTypedAhead(const QWindow& window) const;

    // Where a key typed for `typedFor` goes when a modal window keeps keys
    // from it: that window when it takes keys typed ahead, else nowhere
    // (null). Every key read after such a window was shown was typed after
    // the key that opened it.
    QWindow* typedAheadGoesTo(const QWindow& typedFor) const;

    // How long keys handed back wait for their window to take keys.
    int waitForFocusMs() const;
    void setWaitForFocusMs(int ms);

protected:
    bool event(QEvent* event) override;

private:
    enum class Closed { No, ByUser, ByProgram };
    // One key typed, in the queue.
    struct Key {
        quint64 typed = 0;
        QPointer<QWindow> window;
        // Still held by the bridge, since when, and still held at the last
        // check after the bridge should have answered.
        bool held = false;
        qint64 heldSince = 0;
        bool overdue = false;
        // It waited the whole waitForFocusMs() for its window.
        bool waitedOut = false;
        // Its window was closed after the key was typed, or before.
        Closed closed = Closed::No;
        std::unique_ptr<QKeyEvent> copy;
    };
    struct Window {
        QPointer<QWindow> window;
        // The last key typed when the program showed the window.
        quint64 shownAt = 0;
        // Shown while a key of the user's was delivered.
        bool openedByAKey = false;
        Closed closed = Closed::No;
    };
    // Where a key goes: to `to`, or it waits, or nowhere.
    struct Route {
        QWindow* to = nullptr;
        bool waits = false;
    };

    bool usedUpThere(const QWindow& window, const QKeyEvent& key);
    bool keyWaits(QWindow& window) const;
    bool showToReader(QKeyEvent& key);
    bool deliverDirectly(QObject* receiver, QEvent* event);
    void enqueue(QObject* receiver, const QKeyEvent& key, bool held);
    void handedBack(const QKeyEvent& key);
    void deliverWaiting();
    void sendTo(QWindow& window, QKeyEvent& key);
    Route routeOf(const Key& key) const;
    Route followFocus(const Key& key) const;
    bool shownBefore(const QWindow* window, const Key& key) const;
    Closed closedNow(const QWindow& window) const;
    bool aKeyIsBeingDelivered() const;
    void keptLongAgo();
    void waitedOut();

    Delivery deliver_;
    // The key being shown to the bridge, and whether it came through.
    const QEvent* shown_ = nullptr;
    bool cameThrough_ = false;
    // The bridge held the last key press: a shortcut override, which comes
    // before its key is shown to the bridge, is then taken as overridden.
    bool readerHeldLastPress_ = false;
    // The shortcut of the key on its way waits for the key's turn.
    bool shortcutWaits_ = false;
    // The key whose shortcut override closed the window it was typed for.
    struct UsedUp {
        QPointer<QWindow> window;
        int key = 0;
    };
    UsedUp usedUp_;
    // Keys typed so far, the number of the last.
    quint64 typed_ = 0;
    std::deque<Key> keys_;
    std::unordered_map<const QWindow*, Window> windows_;
    // The event loop level of each delivery under way, innermost last: a
    // window hidden at that level is closed by the key being delivered.
    std::vector<int> deliveringAt_;
    QTimer* focusWait_;
    QTimer* keptCheck_;
    class TypedAheadKeys;
    std::unique_ptr<TypedAheadKeys> typedAhead_;
};

} // namespace ui
