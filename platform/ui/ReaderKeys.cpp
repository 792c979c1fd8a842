#include "ui/ReaderKeys.h"

#include "clock/Clock.h"
#include "ui/BoxFocus.h"
#include "ui/FocusMoves.h"
#include "ui/WindowFocus.h"

#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface_p.h>

#include <algorithm>
#include <utility>

namespace ui {

namespace {

// Long enough for a window manager on a busy machine to give the activation
// back after a box; short enough that a key typed for a program left meanwhile
// does not turn up much later.
constexpr int DefaultWaitForFocusMs = 1500;

// The bridge answers or gives up within 100 ms of a key; one it has still
// not handed back well after that was kept by the reader.
constexpr int KeptAfterMs = 1000;

bool isKey(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease;
}

// The key as the program itself would send it: Qt matches its shortcut as
// it delivers it, which it does not for a key from the window system.
std::unique_ptr<QKeyEvent> sentCopy(const QKeyEvent& key)
{
    return std::make_unique<QKeyEvent>(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                                       key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                       key.isAutoRepeat(), key.count(), key.device());
}

// The bridge's copy carries all the key's data but its time and device.
bool sameKey(const QKeyEvent& a, const QKeyEvent& b)
{
    return a.type() == b.type() && a.key() == b.key() && a.modifiers() == b.modifiers()
           && a.nativeScanCode() == b.nativeScanCode() && a.nativeVirtualKey() == b.nativeVirtualKey()
           && a.nativeModifiers() == b.nativeModifiers() && a.text() == b.text()
           && a.isAutoRepeat() == b.isAutoRepeat() && a.count() == b.count();
}

int loopLevel()
{
    return QThread::currentThread()->loopLevel();
}

// `window` is `opener` or was opened from it (a menu, a list, a modal
// window of its own).
bool openedFrom(const QWidget& window, const QWidget& opener)
{
    for (const QWidget* from = &window; from; from = from->parentWidget())
        if (from == &opener)
            return true;
    return false;
}

// The program's modal window that keeps keys from `window`: one modal to
// the whole program, or to the windows it was opened from, unless `window`
// was opened from it.
QWidget* modalInFrontOf(const QWindow& window)
{
    const QWidget* widget = widgetOf(window);
    if (!widget)
        return nullptr;
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget* top : tops) {
        if (top->isVisible() && top->windowModality() == Qt::WindowModal && top->parentWidget()
            && openedFrom(*top->parentWidget(), *widget) && !openedFrom(*widget, *top))
            return top;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->windowModality() == Qt::ApplicationModal && !openedFrom(*widget, *modal))
        return modal;
    return nullptr;
}

// A menu or list opened from `window` is open: Qt hands the window's keys
// to it, wherever the platform put the focus.
bool menuOpenFrom(const QWidget& window)
{
    const QWidget* popup = QApplication::activePopupWidget();
    return popup && popup->isVisible() && openedFrom(*popup, window);
}

// The window takes keys now: it is shown, no modal window is in front of
// it, and, unless it is an open menu or list or one is open from it, it has
// the focus, it is Qt's active window and the box rule has settled it.
bool takesKeys(const QWindow& window)
{
    if (!window.isVisible() || modalInFrontOf(window))
        return false;
    QWidget* widget = widgetOf(window);
    // A menu or list takes the keys of its window while it is open, whether
    // the platform gives it the focus or not.
    if (widget && (widget->windowType() == Qt::Popup || menuOpenFrom(*widget)))
        return true;
    if (QGuiApplication::focusWindow() != &window)
        return false;
    return !widget || (QApplication::activeWindow() == widget && boxRuleLetsKeysIn(*widget));
}

// A box asks and is answered: what is typed before it could be seen is
// never its answer.
bool isBox(const QWidget& window)
{
    return qobject_cast<const QMessageBox*>(&window) || qobject_cast<const QInputDialog*>(&window);
}

QWindow* windowTakingKeys()
{
    QWindow* window = QGuiApplication::focusWindow();
    return window && takesKeys(*window) ? window : nullptr;
}

} // namespace

// Qt drops a key from the window system addressed to a window that a modal
// window keeps keys from before any event filter sees it, and the window
// system addresses the keys typed before the new modal window has the focus
// to the window they were typed in. This sees each event from the window
// system as Qt takes it from its queue and, where the key rule says so,
// addresses such a key to the modal window instead.
class ReaderKeys::TypedAheadKeys : public QWindowSystemEventHandler {
public:
    explicit TypedAheadKeys(const ReaderKeys& rule) : rule_(rule)
    {
        QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
    }
    ~TypedAheadKeys() override { QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this); }
    TypedAheadKeys(const TypedAheadKeys&) = delete;
    TypedAheadKeys& operator=(const TypedAheadKeys&) = delete;

    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* event) override
    {
        if (event->type == QWindowSystemInterfacePrivate::Key)
            readdress(*static_cast<QWindowSystemInterfacePrivate::KeyEvent*>(event));
        return QWindowSystemEventHandler::sendEvent(event);
    }

private:
    void readdress(QWindowSystemInterfacePrivate::KeyEvent& key) const
    {
        QWindow* typedFor = key.nullWindow() ? QGuiApplication::focusWindow() : key.window.data();
        if (!typedFor || !QGuiApplication::modalWindow())
            return;
        if (QWindow* window = rule_.typedAheadGoesTo(*typedFor)) {
            key.window = window;
            key.flags &= ~QWindowSystemInterfacePrivate::WindowSystemEvent::NullWindow;
        }
    }

    const ReaderKeys& rule_;
};

ReaderKeys::ReaderKeys(Delivery deliver, QObject* parent)
    : QObject(parent),
      deliver_(std::move(deliver)),
      focusWait_(new QTimer(this)),
      keptCheck_(new QTimer(this)),
      typedAhead_(std::make_unique<TypedAheadKeys>(*this))
{
    focusWait_->setSingleShot(true);
    focusWait_->setInterval(DefaultWaitForFocusMs);
    connect(focusWait_, &QTimer::timeout, this, &ReaderKeys::waitedOut);
    keptCheck_->setSingleShot(true);
    keptCheck_->setInterval(KeptAfterMs);
    connect(keptCheck_, &QTimer::timeout, this, &ReaderKeys::keptLongAgo);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &ReaderKeys::deliverWaiting);
    whenBoxRuleSettles([this] { deliverWaiting(); });
}

ReaderKeys::~ReaderKeys()
{
    whenBoxRuleSettles({});
}

bool ReaderKeys::takes(const QObject& receiver, const QEvent& event)
{
    const bool key = isKey(event.type()) || event.type() == QEvent::ShortcutOverride;
    return key && event.spontaneous() && receiver.isWindowType();
}

bool ReaderKeys::deliver(QObject* receiver, QEvent* event)
{
    auto& key = *static_cast<QKeyEvent*>(event);
    auto& window = *static_cast<QWindow*>(receiver);
    if (usedUpThere(window, key))
        return true;
    const bool waits = keyWaits(window);
    if (event->type() == QEvent::ShortcutOverride) {
        usedUp_ = {};
        if (!readerHeldLastPress_ && keys_.empty() && !waits) {
            const bool delivered = deliverDirectly(receiver, event);
            if (closedNow(window) == Closed::ByUser)
                usedUp_ = {&window, key.key()};
            return delivered;
        }
        // Taken as overridden: the window system then sends the key as a key,
        // which waits its turn, and its shortcut is matched as it is
        // delivered.
        shortcutWaits_ = true;
        key.accept();
        return true;
    }
    ++typed_;
    const bool shortcutWaited = event->type() == QEvent::KeyPress && std::exchange(shortcutWaits_, false);
    const bool held = showToReader(key);
    if (event->type() == QEvent::KeyPress)
        readerHeldLastPress_ = held;
    // A key the bridge does not hold still takes its turn behind the keys
    // held, and one whose shortcut waited has it matched as it is delivered.
    if (held || shortcutWaited || !keys_.empty() || waits) {
        enqueue(receiver, key, held);
        return true;
    }
    return deliverDirectly(receiver, event);
}

// The press or release of the key whose shortcut override closed the
// window they are typed for: the key was used up there.
bool ReaderKeys::usedUpThere(const QWindow& window, const QKeyEvent& key)
{
    if (key.type() == QEvent::ShortcutOverride || usedUp_.window != &window || usedUp_.key != key.key())
        return false;
    if (key.type() == QEvent::KeyRelease && !key.isAutoRepeat())
        usedUp_ = {};
    return true;
}

// Shows the key to whatever holds keys at the application (the reader's
// bridge), addressed to the courier. True when it was held there.
bool ReaderKeys::showToReader(QKeyEvent& key)
{
    shown_ = &key;
    cameThrough_ = false;
    deliver_(this, &key);
    shown_ = nullptr;
    return !cameThrough_;
}

// A key typed for a box a key of the user's closed, or for a window the box
// rule has yet to settle after a box, waits, reader or not: it goes where
// the focus goes next, once the program has put it there. So does a key
// typed ahead for a window a key opened, until that window takes keys.
bool ReaderKeys::keyWaits(QWindow& window) const
{
    if (closedNow(window) == Closed::ByUser)
        return true;
    if (!window.isVisible())
        return false;
    if (takesKeysTypedAhead(window) && !takesKeys(window))
        return true;
    QWidget* widget = widgetOf(window);
    return widget && !boxRuleLetsKeysIn(*widget);
}

// A key on its way as it always went; a window it closes is closed by the
// user, and one it opens opened by the user.
bool ReaderKeys::deliverDirectly(QObject* receiver, QEvent* event)
{
    deliveringAt_.push_back(loopLevel());
    const bool delivered = deliver_(receiver, event);
    deliveringAt_.pop_back();
    return delivered;
}

// Qt matches a key from the window system with its shortcut after the key's
// shortcut override is delivered, not within it: the shortcut is the key's
// delivery all the same.
bool ReaderKeys::deliverShortcut(QObject* receiver, QEvent* event)
{
    return deliverDirectly(receiver, event);
}

void ReaderKeys::enqueue(QObject* receiver, const QKeyEvent& key, bool held)
{
    auto* window = static_cast<QWindow*>(receiver);
    Key entry;
    entry.typed = typed_;
    entry.window = window;
    entry.held = held;
    entry.heldSince = sysclock::steadyMs();
    entry.closed = closedNow(*window);
    entry.copy = sentCopy(key);
    keys_.push_back(std::move(entry));
    if (held && !keptCheck_->isActive())
        keptCheck_->start();
    if (!held)
        deliverWaiting();
}

bool ReaderKeys::event(QEvent* event)
{
    if (!isKey(event->type()))
        return QObject::event(event);
    if (event == shown_)
        cameThrough_ = true;
    else
        handedBack(*static_cast<QKeyEvent*>(event));
    return true;
}

// The oldest key held with the copy's data is the one handed back; the keys
// held before it were kept by the reader. A copy that matches none (its key
// was counted kept long ago) is dropped.
void ReaderKeys::handedBack(const QKeyEvent& key)
{
    const auto match =
        std::find_if(keys_.begin(), keys_.end(), [&key](const Key& k) { return k.held && sameKey(*k.copy, key); });
    if (match == keys_.end())
        return;
    match->held = false;
    const auto kept = std::remove_if(keys_.begin(), match, [](const Key& k) { return k.held; });
    keys_.erase(kept, match);
    deliverWaiting();
}

// Each key is taken from the front before it is delivered: a key that shows
// a box delivers the keys after it from within the box's own event loop, in
// their order. Where it goes is decided afresh for each key, as it comes to
// the front: a delivery may have closed any window.
void ReaderKeys::deliverWaiting()
{
    while (!keys_.empty() && !keys_.front().held) {
        const Route route = routeOf(keys_.front());
        if (route.waits) {
            if (!focusWait_->isActive())
                focusWait_->start();
            return;
        }
        focusWait_->stop();
        const std::unique_ptr<QKeyEvent> key = std::move(keys_.front().copy);
        keys_.pop_front();
        if (route.to)
            sendTo(*route.to, *key);
    }
    if (keys_.empty())
        focusWait_->stop();
}

void ReaderKeys::sendTo(QWindow& window, QKeyEvent& key)
{
    deliveringAt_.push_back(loopLevel());
    QCoreApplication::sendEvent(&window, &key);
    deliveringAt_.pop_back();
}

ReaderKeys::Route ReaderKeys::routeOf(const Key& key) const
{
    if (key.closed == Closed::ByUser)
        return followFocus(key);
    QWindow* window = key.window;
    if (key.closed == Closed::ByProgram || !window)
        return {};
    if (const QWidget* modal = modalInFrontOf(*window)) {
        if (shownBefore(modal->windowHandle(), key))
            return followFocus(key);
        // Still in the queue as a key of the user's opened the window: it
        // was typed after that key.
        window = typedAheadGoesTo(*window);
        if (!window)
            return {};
    }
    if (takesKeys(*window) || key.waitedOut)
        return {window};
    return {nullptr, true};
}

// The window an earlier key closed, or a modal window shown before the key
// keeps from it: the key goes where the focus goes next, to a window shown
// before it was typed; after the wait, to the window the focus returns to.
ReaderKeys::Route ReaderKeys::followFocus(const Key& key) const
{
    QWindow* window = windowTakingKeys();
    if (!window && key.waitedOut) {
        const QWidget* control = focusedControl();
        window = control ? control->window()->windowHandle() : nullptr;
        if (!window)
            return {};
    }
    if (!window)
        return {nullptr, true};
    return shownBefore(window, key) ? Route{window} : Route{};
}

bool ReaderKeys::shownBefore(const QWindow* window, const Key& key) const
{
    const auto record = windows_.find(window);
    if (!window || record == windows_.end() || record->second.window != window)
        return true;
    return record->second.shownAt < key.typed;
}

// A key the window system delivers to a window already hidden (the
// activation has yet to move on) counts as typed for it before it closed.
ReaderKeys::Closed ReaderKeys::closedNow(const QWindow& window) const
{
    if (window.isVisible())
        return Closed::No;
    const auto record = windows_.find(&window);
    if (record == windows_.end() || record->second.window != &window)
        return Closed::ByProgram;
    return record->second.closed == Closed::No ? Closed::ByProgram : record->second.closed;
}

// A key being delivered at the level of the event loop now running closes
// or opens the window; a box's loop that a delivery opened runs one level
// deeper.
bool ReaderKeys::aKeyIsBeingDelivered() const
{
    return !deliveringAt_.empty() && deliveringAt_.back() == loopLevel();
}

bool ReaderKeys::closedByAKey(const QWindow& window) const
{
    const auto record = windows_.find(&window);
    if (record != windows_.end() && record->second.window == &window && record->second.closed != Closed::No)
        return record->second.closed == Closed::ByUser;
    // Being hidden, its Hide event still to come.
    return !window.isVisible() && aKeyIsBeingDelivered();
}

bool ReaderKeys::takesKeysTypedAhead(const QWindow& window) const
{
    const auto record = windows_.find(&window);
    if (record == windows_.end() || record->second.window != &window || !record->second.openedByAKey)
        return false;
    const QWidget* widget = widgetOf(window);
    return widget && !isBox(*widget);
}

QWindow* ReaderKeys::typedAheadGoesTo(const QWindow& typedFor) const
{
    const QWidget* modal = modalInFrontOf(typedFor);
    QWindow* window = modal ? modal->windowHandle() : nullptr;
    return window && takesKeysTypedAhead(*window) ? window : nullptr;
}

void ReaderKeys::windowShownOrHidden(QWindow& window, const QEvent& event)
{
    if (event.spontaneous())
        return;
    std::erase_if(windows_, [](const auto& record) { return record.second.window.isNull(); });
    Window& record = windows_[&window];
    record.window = &window;
    if (event.type() == QEvent::Show) {
        record.shownAt = typed_;
        record.openedByAKey = aKeyIsBeingDelivered();
        record.closed = Closed::No;
        return;
    }
    record.closed = aKeyIsBeingDelivered() ? Closed::ByUser : Closed::ByProgram;
    for (Key& key : keys_)
        if (key.window == &window && key.closed == Closed::No)
            key.closed = record.closed;
}

// A key found held at two checks in turn, the first well after the bridge's
// time-out, was kept: the event loop ran in between, and with it any answer
// that was still to be served after a long run.
void ReaderKeys::keptLongAgo()
{
    std::erase_if(keys_, [](const Key& key) { return key.held && key.overdue; });
    const qint64 limit = sysclock::steadyMs() - KeptAfterMs;
    bool anyHeld = false;
    for (Key& key : keys_) {
        key.overdue = key.held && key.heldSince <= limit;
        anyHeld = anyHeld || key.held;
    }
    if (anyHeld)
        keptCheck_->start();
    deliverWaiting();
}

// Only the keys waiting now have waited out: one typed later, delivered
// from within a window that one of them opened, waits in its turn.
void ReaderKeys::waitedOut()
{
    for (Key& key : keys_)
        key.waitedOut = key.waitedOut || !key.held;
    deliverWaiting();
}

int ReaderKeys::waitForFocusMs() const
{
    return focusWait_->interval();
}

void ReaderKeys::setWaitForFocusMs(int ms)
{
    focusWait_->setInterval(ms);
}

} // namespace ui
