#include "ui/ReaderKeys.h"

#include "ui/FocusMoves.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace ui {

namespace {

// Long enough for a window manager on a busy machine to give the activation
// back after a box; short enough that a key typed for a program left meanwhile
// does not turn up much later.
constexpr int DefaultWaitForFocusMs = 1500;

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

// The window that takes keys now: the one with the focus, unless it is
// hidden (a box just closed, the activation not yet elsewhere) or behind a
// modal window that has yet to get the focus.
QWindow* windowTakingKeys()
{
    QWindow* window = QGuiApplication::focusWindow();
    if (!window || !window->isVisible())
        return nullptr;
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return window;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() != window)
            continue;
        // The modal window itself, or a menu or list opened from it.
        for (const QWidget* opener = widget; opener; opener = opener->parentWidget())
            if (opener == modal)
                return window;
        return nullptr;
    }
    return window;
}

} // namespace

ReaderKeys::ReaderKeys(Delivery deliver, QObject* parent)
    : QObject(parent), deliver_(std::move(deliver)), focusWait_(new QTimer(this))
{
    focusWait_->setSingleShot(true);
    focusWait_->setInterval(DefaultWaitForFocusMs);
    connect(focusWait_, &QTimer::timeout, this, &ReaderKeys::deliverToWhereFocusReturns);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (window)
            deliverWaiting();
    });
}

ReaderKeys::~ReaderKeys() = default;

bool ReaderKeys::takes(const QObject& receiver, const QEvent& event)
{
    const bool key = isKey(event.type()) || event.type() == QEvent::ShortcutOverride;
    return key && event.spontaneous() && receiver.isWindowType();
}

bool ReaderKeys::deliver(QObject* receiver, QEvent* event)
{
    auto& key = *static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::ShortcutOverride) {
        if (!readerHoldsKeys_ && waiting_.empty())
            return deliver_(receiver, event);
        // Taken as overridden: the window system then sends the key as a key,
        // which the reader holds behind the others, and its shortcut is
        // matched as it is delivered.
        shortcutWaits_ = true;
        key.accept();
        return true;
    }
    const bool shortcutWaited = event->type() == QEvent::KeyPress && std::exchange(shortcutWaits_, false);
    const bool held = showToReader(key);
    if (event->type() == QEvent::KeyPress)
        readerHoldsKeys_ = held;
    if (held)
        return true;
    // The reader stopped listening: a key still takes its turn behind the
    // keys handed back before it, and one whose shortcut waited has it
    // matched as it is delivered.
    if (shortcutWaited || !waiting_.empty()) {
        handedBack(key);
        return true;
    }
    return deliver_(receiver, event);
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

void ReaderKeys::handedBack(const QKeyEvent& key)
{
    waiting_.push_back(sentCopy(key));
    deliverWaiting();
}

// Each key is taken from the front before it is delivered: a key that opens
// a box delivers the keys after it from within the box's own event loop, in
// their order.
void ReaderKeys::deliverWaiting()
{
    while (!waiting_.empty()) {
        QWindow* target = windowTakingKeys();
        if (!target) {
            if (!focusWait_->isActive())
                focusWait_->start();
            return;
        }
        focusWait_->stop();
        const std::unique_ptr<QKeyEvent> key = std::move(waiting_.front());
        waiting_.pop_front();
        QCoreApplication::sendEvent(target, key.get());
    }
}

void ReaderKeys::deliverToWhereFocusReturns()
{
    QWidget* control = focusedControl();
    QWindow* target = control ? control->window()->windowHandle() : nullptr;
    while (!waiting_.empty()) {
        const std::unique_ptr<QKeyEvent> key = std::move(waiting_.front());
        waiting_.pop_front();
        if (target)
            QCoreApplication::sendEvent(target, key.get());
    }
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
