#include "ui/FocusHandOver.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace ui {

namespace {

bool holdsInputFocus(xcb_connection_t* connection, const QWindow& window)
{
    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    return reply && reply->focus == window.winId();
}

class FocusHandOver : public QObject {
public:
    FocusHandOver(xcb_connection_t* connection, QObject* parent) : QObject(parent), connection_(connection) {}

protected:
    // Every window is watched from its first showing; visibleChanged comes
    // before the platform unmaps the window.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWindowType())
            connect(static_cast<QWindow*>(watched), &QWindow::visibleChanged, this, &FocusHandOver::visibleChanged,
                    Qt::UniqueConnection);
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
        // The request goes out before the unmap that follows it; with the
        // current time, as the program holds the focus now.
        xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(owner->winId()),
                            XCB_CURRENT_TIME);
    }

    xcb_connection_t* connection_;
};

} // namespace

void installFocusHandOver()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    qGuiApp->installEventFilter(new FocusHandOver(x11->connection(), qGuiApp));
}

} // namespace ui
