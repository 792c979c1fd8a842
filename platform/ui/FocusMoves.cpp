#include "ui/FocusMoves.h"

#include "ui/BoxFocus.h"
#include "ui/PageFocus.h"
#include "ui/WindowFocus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace ui {

namespace {

// The control of the window entered last (WindowFocus::entered). A window
// opens with the first control to receive the focus, whatever brings it (a
// dialog gives its focus as it is shown, before the window manager makes it
// active; another window with its first activation).
QWidget* entered(QWidget& window)
{
    return WindowFocus::of(window).entered;
}

void setEntered(QWidget& window, QWidget* control)
{
    WindowFocus::of(window).entered = control;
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

// The verdicts on the focus events being delivered, by the event: the rule
// judges each event once, before any handler sees it (a handler may move
// the focus again, and those events are judged in between, each at its own
// address). A verdict goes as its event's delivery ends, so a later event
// at the same address never finds it.
QHash<const QEvent*, bool>& verdicts()
{
    static QHash<const QEvent*, bool> byEvent;
    return byEvent;
}

void keep(const QEvent& event, bool move)
{
    verdicts().insert(&event, move);
}

bool verdictOn(const QEvent& event)
{
    const auto verdict = verdicts().constFind(&event);
    if (verdict != verdicts().cend())
        return *verdict;
    return !comesWithActivation(static_cast<const QFocusEvent&>(event));
}

// The focus event being delivered again in place of another, judged already.
const QEvent* redelivered = nullptr;

// Delivers a focus event as a Tab's, with the rule's verdict given.
void deliverByTab(QWidget& control, QEvent::Type type, bool move)
{
    QFocusEvent byTab(type, Qt::TabFocusReason);
    keep(byTab, move);
    const QEvent* outer = std::exchange(redelivered, &byTab);
    QCoreApplication::sendEvent(&control, &byTab);
    redelivered = outer;
}

// The control the program moved the focus to while its window was inactive
// (a check naming its field after the box, a field put back after a
// refusal), or that has it as the activation comes back after a box, gets
// the focus as by a Tab: what it holds is ready to type over (a text
// selected, a masked field's caret at its first place). It is entered, and
// its own entry handling runs as on a Tab, only when the focus moved.
bool focusAsByTab(QWidget& control, bool entered)
{
    deliverByTab(control, QEvent::FocusIn, entered);
    return true;
}

// The entered control the program moved the focus away from while its
// window was inactive never gets a focus event of its own for it: it is
// left as on a Tab, once, before the focus comes to the other.
void leaveAsByTab(QWidget& control)
{
    deliverByTab(control, QEvent::FocusOut, true);
}

// The focus rule's one application-wide filter. The box rule comes first
// (BoxFocus.h); each event is then judged before any handler sees it.
class FocusRule : public QObject {
public:
    using QObject::QObject;

    // While its window is inactive the program's setFocus only notes the
    // control, which gets its focus event with the activation: then it is
    // entered even if it was the entered one (a check put the focus back
    // where it was, after its box), and the entered control it was taken
    // from is left at once. The window itself taking the focus (its focus
    // control hidden or going) leaves nothing. A window not yet active since
    // it was shown is opening: its control is entered as it opens.
    void programMovedFocus(QObject* object)
    {
        auto* control = qobject_cast<QWidget*>(object);
        if (!control || control->isActiveWindow())
            return;
        QWidget& window = *control->window();
        WindowFocus& record = WindowFocus::of(window);
        if (control == &window || !record.activeSinceShown) {
            record.entered = nullptr;
            return;
        }
        record.movedWhileInactive = true;
        leaveEnteredFor(*control);
    }

private:
    // The entered control the program took the focus from to give it to
    // `control` is left at once, as on a Tab.
    static void leaveEnteredFor(QWidget& control)
    {
        QWidget& window = *control.window();
        if (QWidget* left = entered(window); left && left != &control) {
            setEntered(window, nullptr);
            leaveAsByTab(*left);
        }
    }

    // The program's move reaches the control as a Tab's, and enters it even
    // if it was the entered one (a check put the focus back where it was),
    // the control it was taken from left first, if it is not yet.
    static bool enterAsMovedByProgram(QWidget& control)
    {
        leaveEnteredFor(control);
        setEntered(*control.window(), &control);
        return focusAsByTab(control, true);
    }

    // Judges the event, true when the rule delivered it itself instead.
    bool judge(QWidget& widget, QEvent& event)
    {
        switch (event.type()) {
        case QEvent::Show:
            // Shown by the program, not brought back from the minimised
            // state: it opens again.
            if (widget.isWindow() && !event.spontaneous()) {
                WindowFocus::of(widget).opening();
                if (QWindow* handle = widget.windowHandle())
                    connect(handle, &QWindow::focusObjectChanged, this, &FocusRule::programMovedFocus,
                            Qt::UniqueConnection);
            }
            break;
        case QEvent::WindowActivate:
            if (widget.isWindow()) {
                WindowFocus::of(widget).activeSinceShown = true;
                WindowFocus::noteActivated(widget);
            }
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            if (&event == redelivered)
                break;
            auto& focus = static_cast<QFocusEvent&>(event);
            if (focus.type() == QEvent::FocusIn && !widget.isWindow()
                && focus.reason() == Qt::ActiveWindowFocusReason) {
                WindowFocus& record = WindowFocus::of(*widget.window());
                const bool moved = takeMark(record.movedWhileInactive);
                const bool answered = takeMark(record.boxAnswered);
                if (moved)
                    return enterAsMovedByProgram(widget);
                if (answered)
                    return focusAsByTab(widget, isMove(widget, focus));
                // The window opening with the focus in the control (or the
                // activation bringing it to another control than it left):
                // it is entered as on a Tab, ready to type over.
                if (isMove(widget, focus))
                    return focusAsByTab(widget, true);
                keep(event, false);
                break;
            }
            keep(event, isMove(widget, focus));
            break;
        }
        default: break;
        }
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        focusPageTurnedTo(*widget, *event);
        boxRuleSees(*widget, *event);
        return judge(*widget, *event);
    }
};

} // namespace

void installFocusMoves()
{
    qApp->installEventFilter(new FocusRule(qApp));
}

void deliveryEnded(const QEvent* event)
{
    verdicts().remove(event);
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

bool leaveBeforeTab(QWidget& control)
{
    QWidget& window = *control.window();
    if (entered(window) != &control)
        return true;
    setEntered(window, nullptr);
    leaveAsByTab(control);
    const WindowFocus& record = WindowFocus::of(window);
    return !record.movedWhileInactive && window.focusWidget() == &control;
}

bool tabLeavesFirst(QWidget& control, const QKeyEvent& key)
{
    const bool tab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
    if (!tab || key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    return !leaveBeforeTab(control);
}

QWidget* focusedControl()
{
    if (QWidget* control = QApplication::focusWidget())
        return control;
    if (QApplication::activeWindow())
        return nullptr;
    QWidget* window = WindowFocus::lastActive();
    return window ? window->focusWidget() : nullptr;
}

} // namespace ui
