#include "ui/FocusMoves.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <array>
#include <utility>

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
// Set while the program has moved the focus in the window since it lost the
// activation: the control that gets the focus with the activation is then
// entered as Tab enters it, ready to type over. A window not yet active
// since it was shown is opening, and opens as its controls have it.
constexpr char MovedWhileInactiveProperty[] = "focoMovidoSinActivacion";
constexpr char ActiveSinceShownProperty[] = "activaDesdeQueSeMostro";
// Set when a box or modal window of the program took the window's
// activation: the control that has the focus as it comes back, moved or
// not, is ready to type over as after a Tab (a check that keeps the focus
// in its field after its box).
constexpr char BoxAnsweredProperty[] = "cajaRespondida";
// The boxes of the program shown over the window, and whether the window got
// the activation back while one still was: the window manager answered
// before the program went on from the box (a screen reader's calls on the
// accessibility bus let its answer in first).
constexpr char BoxesHoldingProperty[] = "cajasConActivacion";
constexpr char ActivatedWhileHeldProperty[] = "activadaConCaja";
// The control whose focus is set aside while the program goes on from such
// a box, as if the window were not yet active again.
constexpr char SetAsideProperty[] = "controlApartado";
using Control = QPointer<QWidget>;

// The control whose focus is being set aside or given back in silence: its
// focus events are no moves and reach no handler.
const QWidget* inSilence = nullptr;

QWidget* setAside(const QWidget& window)
{
    return window.property(SetAsideProperty).value<Control>();
}

QWidget* entered(const QWidget& window)
{
    return window.property(EnteredProperty).value<Control>();
}

void setEntered(QWidget& window, QWidget* control)
{
    window.setProperty(EnteredProperty, QVariant::fromValue(Control(control)));
}

void setMark(QWidget& window, const char* mark, bool set)
{
    window.setProperty(mark, set);
}

// A mark of the window asked once, as a control gets the focus with the
// activation.
bool takeMark(QWidget& window, const char* mark)
{
    const bool marked = window.property(mark).toBool();
    setMark(window, mark, false);
    return marked;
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
        if (!control || control == inSilence || control->isActiveWindow())
            return;
        QWidget& window = *control->window();
        if (control == &window || !window.property(ActiveSinceShownProperty).toBool()) {
            setEntered(window, nullptr);
            return;
        }
        setMark(window, MovedWhileInactiveProperty, true);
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
                for (const char* mark : {MovedWhileInactiveProperty, BoxAnsweredProperty, ActiveSinceShownProperty})
                    setMark(*widget, mark, false);
                if (QWindow* handle = widget->windowHandle())
                    connect(handle, &QWindow::focusObjectChanged, this, &FocusMoves::programMovedFocus,
                            Qt::UniqueConnection);
            }
            break;
        case QEvent::WindowActivate:
            if (widget->isWindow()) {
                setMark(*widget, ActiveSinceShownProperty, true);
                if (widget->property(BoxesHoldingProperty).toInt() > 0)
                    setMark(*widget, ActivatedWhileHeldProperty, true);
            }
            break;
        case QEvent::WindowDeactivate:
            if (widget->isWindow())
                noteDeactivated(*widget);
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            if (event == redelivered)
                break;
            if (widget == inSilence)
                return true;
            auto& focus = *static_cast<QFocusEvent*>(event);
            if (focus.type() == QEvent::FocusIn && !widget->isWindow()) {
                QWidget& window = *widget->window();
                // The program moved the focus while the window's control
                // was set aside after a box.
                if (setAside(window) && !comesWithActivation(focus)) {
                    window.setProperty(SetAsideProperty, {});
                    return enterAsMovedByProgram(*widget);
                }
                if (focus.reason() == Qt::ActiveWindowFocusReason) {
                    const bool moved = takeMark(window, MovedWhileInactiveProperty);
                    const bool answered = takeMark(window, BoxAnsweredProperty);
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

namespace {

void countBoxHolding(QWidget& window, int change)
{
    window.setProperty(BoxesHoldingProperty, window.property(BoxesHoldingProperty).toInt() + change);
}

// The control's focus taken or given in silence: no handler hears of it,
// and the rule judges nothing.
template <typename Change>
void inSilenceOf(QWidget& control, Change change)
{
    const QWidget* outer = std::exchange(inSilence, &control);
    change();
    inSilence = outer;
}

// The control set aside gets its focus back: as with the activation (ready
// to type over) while its window is active, else in silence, to get it
// with the activation as usual.
void giveFocusBack(QWidget& window, bool asWithTheActivation)
{
    QWidget* control = setAside(window);
    window.setProperty(SetAsideProperty, {});
    if (!control || QApplication::focusWidget())
        return;
    if (asWithTheActivation) {
        setMark(window, BoxAnsweredProperty, true);
        control->setFocus(Qt::ActiveWindowFocusReason);
    } else {
        inSilenceOf(*control, [control] { control->setFocus(Qt::ActiveWindowFocusReason); });
    }
}

// The window got the activation back before the program went on from the
// box. The focus of its control is set aside until the program is back in
// its event loop, so that the program goes on as when the window manager
// answers after it: no control has the focus, a move it makes (even into
// the control that had it) reaches its control as with the activation, and
// the control it leaves is left at once. Back in the event loop, a control
// the focus was left in gets it back as with the activation.
void setFocusAside(QWidget& window)
{
    QWidget* control = QApplication::focusWidget();
    if (!control || control == &window || control->window() != &window)
        return;
    window.setProperty(SetAsideProperty, QVariant::fromValue(Control(control)));
    inSilenceOf(*control, [control] { control->clearFocus(); });
    QMetaObject::invokeMethod(
        &window, [&window] { giveFocusBack(window, QApplication::activeWindow() == &window); }, Qt::QueuedConnection);
}

} // namespace

// A box shown while the focus is set aside finds the window as the user
// left it.
BoxHoldsActivation::BoxHoldsActivation() : owner_(QApplication::activeWindow())
{
    if (!owner_)
        return;
    countBoxHolding(*owner_, +1);
    giveFocusBack(*owner_, false);
}

BoxHoldsActivation::~BoxHoldsActivation()
{
    if (!owner_)
        return;
    QWidget& window = *owner_;
    countBoxHolding(window, -1);
    const bool activatedWhileHeld = takeMark(window, ActivatedWhileHeldProperty);
    const bool active = QApplication::activeWindow() == &window;
    setMark(window, BoxAnsweredProperty, !active);
    if (active && activatedWhileHeld)
        setFocusAside(window);
}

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
    if (QWidget* active = QApplication::activeWindow())
        return setAside(*active);
    for (const QPointer<QWidget>& window : deactivated)
        if (window && window->isVisible())
            return window->focusWidget();
    return nullptr;
}

} // namespace ui
