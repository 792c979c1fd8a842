#include "ui/FocusMoves.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <array>

namespace ui {

namespace {

// The control of a window that last received the focus and has not left it
// since, as far as its own focus events go. Losing the window's activation,
// a drop-down list or the menu bar is no leaving: the control is still the
// entered one when the focus comes back to it. Emptied when the program
// shows the window, so that it opens with the first control to receive the
// focus, whatever brings it (a dialog gives its focus as it is shown,
// before the window manager makes it active; another window with its first
// activation).
constexpr char EnteredProperty[] = "controlEntrado";
using Control = QPointer<QWidget>;

QWidget* entered(const QWidget& window)
{
    return window.property(EnteredProperty).value<Control>();
}

void setEntered(QWidget& window, QWidget* control)
{
    window.setProperty(EnteredProperty, QVariant::fromValue(Control(control)));
}

bool comesWithActivation(const QFocusEvent& focus)
{
    switch (focus.reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason: return true;
    default: return false;
    }
}

// A control is entered when it receives the focus and is not the entered
// one already: by the user, by the program, at the window's opening, and
// with the activation when the program moved the focus while the window was
// inactive (after a box, before the window manager gave the activation
// back), or when the focus was moving on as a box was shown on leaving the
// last control.
bool isEntry(QWidget& control)
{
    QWidget& window = *control.window();
    const bool entry = &control != &window && &control != entered(window);
    setEntered(window, &control);
    return entry;
}

// Only the entered control is left: one the focus passed by without being
// entered (the user's Tab was on its way to it when the program moved the
// focus elsewhere) is not.
bool isLeaving(QWidget& control, const QFocusEvent& focus)
{
    QWidget& window = *control.window();
    if (comesWithActivation(focus) || entered(window) != &control)
        return false;
    setEntered(window, nullptr);
    return true;
}

bool isMove(QWidget& control, const QFocusEvent& focus)
{
    if (focus.type() == QEvent::FocusOut)
        return isLeaving(control, focus);
    if (focus.reason() == Qt::PopupFocusReason || focus.reason() == Qt::MenuBarFocusReason) {
        setEntered(*control.window(), &control);
        return false;
    }
    return isEntry(control);
}

// The verdicts on the focus events being delivered, newest first: the rule
// judges each event once, before any handler sees it (a handler may move
// the focus again, and its events are judged in between).
struct Verdict {
    const QEvent* event = nullptr;
    bool move = false;
};
std::array<Verdict, 8> verdicts;

void keep(const QEvent& event, bool move)
{
    std::move_backward(verdicts.begin(), verdicts.end() - 1, verdicts.end());
    verdicts.front() = {&event, move};
}

bool verdictOn(const QEvent& event)
{
    for (const Verdict& verdict : verdicts)
        if (verdict.event == &event)
            return verdict.move;
    return !comesWithActivation(static_cast<const QFocusEvent&>(event));
}

// The windows that lost the activation, latest first: a box answered
// loses it after its owner did, and is hidden by then.
std::array<QPointer<QWidget>, 8> deactivated;

void noteDeactivated(QWidget& window)
{
    std::move_backward(deactivated.begin(), deactivated.end() - 1, deactivated.end());
    deactivated.front() = &window;
}

class FocusMoves : public QObject {
public:
    using QObject::QObject;

    // While its window is inactive the program's setFocus only notes the
    // control, which gets its focus event with the activation: then it is
    // entered even if it was the entered one (a check put the focus back
    // where it was, after its box).
    void programMovedFocus(QObject* object)
    {
        auto* control = qobject_cast<QWidget*>(object);
        if (control && !control->isActiveWindow())
            setEntered(*control->window(), nullptr);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            // Shown by the program, not brought back from the minimised
            // state: it opens again.
            if (widget->isWindow() && !event->spontaneous()) {
                setEntered(*widget, nullptr);
                if (QWindow* handle = widget->windowHandle())
                    connect(handle, &QWindow::focusObjectChanged, this, &FocusMoves::programMovedFocus,
                            Qt::UniqueConnection);
            }
            break;
        case QEvent::WindowDeactivate:
            if (widget->isWindow())
                noteDeactivated(*widget);
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut: keep(*event, isMove(*widget, *static_cast<QFocusEvent*>(event))); break;
        default: break;
        }
        return false;
    }
};

} // namespace

void installFocusMoves()
{
    qApp->installEventFilter(new FocusMoves(qApp));
}

bool focusEntered(const QEvent& event)
{
    return event.type() == QEvent::FocusIn && verdictOn(event);
}

bool focusLeft(const QEvent& event)
{
    return event.type() == QEvent::FocusOut && verdictOn(event);
}

bool focusMoved(const QEvent& event)
{
    return focusEntered(event) || focusLeft(event);
}

QWidget* focusedControl()
{
    if (QWidget* control = QApplication::focusWidget())
        return control;
    if (QApplication::activeWindow())
        return nullptr;
    for (const QPointer<QWidget>& window : deactivated)
        if (window && window->isVisible())
            return window->focusWidget();
    return nullptr;
}

} // namespace ui
