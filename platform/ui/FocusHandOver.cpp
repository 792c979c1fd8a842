#include "ui/FocusHandOver.h"

#include "ui/ReaderKeys.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace ui {

namespace {

bool holdsInputFocus(xcb_connection_t* connection, const QWindow& window)
{
    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    return reply && reply->focus == window.winId();
}

class FocusHandOver : public QObject, public QAbstractNativeEventFilter {
public:
    FocusHandOver(xcb_connection_t* connection, const ReaderKeys* readerKeys, QObject* parent)
        : QObject(parent), connection_(connection), readerKeys_(readerKeys)
    {
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override
    {
        if (eventType != "xcb_generic_event_t" || handedOver_.empty())
            return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        switch (event->response_type & ~0x80) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE: {
            // A release has the same layout as a press.
            auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
            const auto box = handedOver_.find(key->event);
            if (box != handedOver_.end())
                key->event = box->second;
            break;
        }
        case XCB_FOCUS_OUT: {
            // The server has moved the focus on: later keys go to the window
            // holding it.
            const auto* focusOut = reinterpret_cast<xcb_focus_out_event_t*>(event);
            if (focusOut->mode == XCB_NOTIFY_MODE_NORMAL || focusOut->mode == XCB_NOTIFY_MODE_WHILE_GRABBED)
                handedOver_.erase(focusOut->event);
            break;
        }
        default: break;
        }
        return false;
    }

protected:
    // Every window is watched from its first showing; visibleChanged comes
    // before the platform unmaps the window.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWindowType()) {
            auto* window = static_cast<QWindow*>(watched);
            connect(window, &QWindow::visibleChanged, this, &FocusHandOver::visibleChanged, Qt::UniqueConnection);
            handedOver_.erase(static_cast<xcb_window_t>(window->winId()));
        }
        return false;
    }

private:
    void visibleChanged(bool visible)
    {
        auto* window = qobject_cast<QWindow*>(sender());
        if (visible || !window || !window->handle())
            return;
        QWindow* owner = window->transientParent();
        if (!owner || !owner->isVisible() || !owner->handle() || !holdsInputFocus(connection_, *window))
            return;
        const auto box = static_cast<xcb_window_t>(window->winId());
        const auto ownerId = static_cast<xcb_window_t>(owner->winId());
        // The request goes out before the unmap that follows it; with the
        // current time, as the program holds the focus now.
        xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, ownerId, XCB_CURRENT_TIME);
        if (readerKeys_ && readerKeys_->closedByAKey(*window))
            handedOver_[box] = ownerId;
        else
            handedOver_.erase(box);
    }

    xcb_connection_t* connection_;
    const ReaderKeys* readerKeys_;
    // Each box closed by a key, its focus handed over and its focus-out
    // still to come, with the window it belongs to.
    std::unordered_map<xcb_window_t, xcb_window_t> handedOver_;
};

} // namespace

void installFocusHandOver(const ReaderKeys* readerKeys)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    auto* handOver = new FocusHandOver(x11->connection(), readerKeys, qGuiApp);
    qGuiApp->installEventFilter(handOver);
    QCoreApplication::instance()->installNativeEventFilter(handOver);
}

} // namespace ui
