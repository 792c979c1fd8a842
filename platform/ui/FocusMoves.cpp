#include "ui/FocusMoves.h"

#include "ui/BoxFocus.h"
#include "ui/FocusMarks.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <array>
#include <utility>

namespace ui {

using namespace focusmarks;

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
// A window not yet active since it was shown is opening, and opens as its
// controls have it.
constexpr char ActiveSinceShownProperty[] = "activaDesdeQueSeMostro";

QWidget* entered(const QWidget& window)
{
    return markedControl(window, EnteredProperty);
}

void setEntered(QWidget& window, QWidget* control)
{
    setMarkedControl(window, EnteredProperty, control);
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

class FocusMoves : public QObject {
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
        if (control == &window || !isMarked(window, ActiveSinceShownProperty)) {
            setEntered(window, nullptr);
            return;
        }
        setMark(window, MovedWhileInactive, true);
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
                for (const char* mark : {MovedWhileInactive, BoxAnswered, ActiveSinceShownProperty})
                    setMark(*widget, mark, false);
                if (QWindow* handle = widget->windowHandle())
                    connect(handle, &QWindow::focusObjectChanged, this, &FocusMoves::programMovedFocus,
                            Qt::UniqueConnection);
            }
            break;
        case QEvent::WindowActivate:
            if (widget->isWindow())
                setMark(*widget, ActiveSinceShownProperty, true);
            break;
        case QEvent::WindowDeactivate:
            if (widget->isWindow())
                noteDeactivated(*widget);
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            if (event == redelivered)
                break;
            auto& focus = *static_cast<QFocusEvent*>(event);
            if (focus.type() == QEvent::FocusIn && !widget->isWindow()) {
                QWidget& window = *widget->window();
                if (focus.reason() == Qt::ActiveWindowFocusReason) {
                    const bool moved = takeMark(window, MovedWhileInactive);
                    const bool answered = takeMark(window, BoxAnswered);
                    if (moved)
                        return enterAsMovedByProgram(*widget);
                    if (answered)
                        return focusAsByTab(*widget, isMove(*widget, focus));
                }
            }
            keep(*event, isMove(*widget, focus));
            break;
        }
        default: break;
        }
        return false;
    }
};

} // namespace

void installFocusMoves()
{
    qApp->installEventFilter(new FocusMoves(qApp));
    // Installed last, the box rule sees each event first.
    installBoxFocus();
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
    for (const QPointer<QWidget>& window : deactivated)
        if (window && window->isVisible())
            return window->focusWidget();
    return nullptr;
}

} // namespace ui
