#include "ui/BoxFocus.h"

#include "ui/FocusMarks.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWindow>

namespace ui {

using namespace focusmarks;

namespace {

// The boxes of the program shown over the window.
constexpr char BoxesHoldingProperty[] = "cajasConActivacion";
// Set from the activation the window got while a box held it until the
// program is back in its event loop.
constexpr char HeldActivationProperty[] = "activacionRetenida";
// Set while the window is active after a box with no control that can take
// the focus (a run has them disabled).
constexpr char FocusOwedProperty[] = "focoPendiente";

int boxesHolding(const QWidget& window)
{
    return window.property(BoxesHoldingProperty).toInt();
}

void countBoxHolding(QWidget& window, int change)
{
    window.setProperty(BoxesHoldingProperty, boxesHolding(window) + change);
}

// A control the user can Tab to in the window as it is now.
bool takesTabFocus(const QWidget& control, const QWidget& window)
{
    return &control != &window && control.window() == &window && (control.focusPolicy() & Qt::TabFocus)
           && !control.focusProxy() && control.isEnabled() && control.isVisibleTo(&window);
}

// A field that shows a value and takes no typing: the user can read it, and
// do nothing there.
bool isReadOnlyField(const QWidget& control)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(&control))
        return line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(&control))
        return text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&control))
        return plain->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&control))
        return spin->isReadOnly();
    return false;
}

// The first control in the window's Tab chain that can take the focus, as
// Qt would put it there, passing by the read-only fields unless nothing
// else can take it.
QWidget* firstToTakeFocus(QWidget& window)
{
    QWidget* readOnly = nullptr;
    for (QWidget* next = window.nextInFocusChain(); next && next != &window; next = next->nextInFocusChain()) {
        if (!takesTabFocus(*next, window))
            continue;
        if (!isReadOnlyField(*next))
            return next;
        if (!readOnly)
            readOnly = next;
    }
    return readOnly;
}

// The control of the window that has Qt's focus.
QWidget* focusIn(const QWidget& window)
{
    QWidget* control = QApplication::focusWidget();
    return control && control != &window && control->window() == &window ? control : nullptr;
}

// While its activation is held the window's controls get no focus-in; a
// move of the program's (or Qt passing the focus on from a control it
// disabled or hid) counts as made while the window was inactive.
bool holdsFocusIn(QWidget& control, const QFocusEvent& focus)
{
    QWidget& window = *control.window();
    if (&control == &window || !isMarked(window, HeldActivationProperty))
        return false;
    if (focus.reason() != Qt::ActiveWindowFocusReason)
        setMark(window, MovedWhileInactive, true);
    return true;
}

// An activation that came while a list of names was open: Qt ignored it.
// A window a modal window of the program blocks stays inactive.
void activateAsThePlatformDid(QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    const QWidget* modal = QApplication::activeModalWidget();
    if (handle && QGuiApplication::focusWindow() == handle && QApplication::activeWindow() != &window
        && !QApplication::activePopupWidget() && (!modal || modal == &window))
        QApplication::setActiveWindow(&window);
}

// The window back in the program's event loop after a box: the platform's
// activation counts in Qt, the held one reaches its control, and a window
// active with no focused control gives the focus to the first that can
// take it, or waits for one.
void settleFocus(QWidget& window)
{
    if (boxesHolding(window) > 0)
        return;
    activateAsThePlatformDid(window);
    const bool held = takeMark(window, HeldActivationProperty);
    if (QApplication::activeWindow() != &window)
        return;
    QWidget* control = focusIn(window);
    if (control && !held)
        return;
    if (!control)
        control = firstToTakeFocus(window);
    setMark(window, FocusOwedProperty, !control);
    if (!control)
        return;
    // The focus event as the activation brings it, once: the focus rule
    // judges it.
    setMark(window, BoxAnswered, true);
    if (control->hasFocus()) {
        QFocusEvent withTheActivation(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(control, &withTheActivation);
    } else {
        control->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void settleFocusLater(QWidget& window)
{
    QMetaObject::invokeMethod(&window, [&window] { settleFocus(window); }, Qt::QueuedConnection);
}

// The activation a window gets while a box holds it is held; one it gets
// back after a box, with no control that can take the focus yet, waits for
// one.
void activated(QWidget& window)
{
    if (boxesHolding(window) > 0)
        setMark(window, HeldActivationProperty, true);
    else if (isMarked(window, BoxAnswered))
        settleFocusLater(window);
}

// The focus Qt passes on from a control the program disables (a run
// disables the window's controls) goes to the next that can take it, and
// may come to rest on a read-only field, the only one left: the window
// keeps the control it was taken from, and gives it back as the control is
// enabled again while the focus rests there. A move of the user's or the
// program's in between ends it.
constexpr char FocusTakenFromProperty[] = "focoTomadoDe";
constexpr char FocusPassingOnProperty[] = "focoPasando";

void focusLeaves(QWidget& control)
{
    QWidget& window = *control.window();
    if (&control == &window || control.isEnabled())
        return;
    if (!markedControl(window, FocusTakenFromProperty))
        setMarkedControl(window, FocusTakenFromProperty, &control);
    setMark(window, FocusPassingOnProperty, true);
}

void focusComes(QWidget& control, const QFocusEvent& focus)
{
    QWidget& window = *control.window();
    if (&control == &window)
        return;
    const bool passedOn = takeMark(window, FocusPassingOnProperty);
    if (!passedOn && !comesWithActivation(focus))
        setMarkedControl(window, FocusTakenFromProperty, nullptr);
}

void enabledAgain(QWidget& control)
{
    QWidget& window = *control.window();
    if (&control == &window || markedControl(window, FocusTakenFromProperty) != &control)
        return;
    setMarkedControl(window, FocusTakenFromProperty, nullptr);
    if (const QWidget* resting = window.focusWidget(); resting && isReadOnlyField(*resting))
        control.setFocus(Qt::OtherFocusReason);
}

class BoxFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        switch (event->type()) {
        case QEvent::WindowActivate:
            if (widget->isWindow())
                activated(*widget);
            break;
        case QEvent::FocusIn: {
            const auto& focus = *static_cast<QFocusEvent*>(event);
            focusComes(*widget, focus);
            return holdsFocusIn(*widget, focus);
        }
        case QEvent::FocusOut: focusLeaves(*widget); break;
        case QEvent::EnabledChange:
            if (!widget->isEnabled())
                break;
            if (isMarked(*widget->window(), FocusOwedProperty))
                settleFocusLater(*widget->window());
            enabledAgain(*widget);
            break;
        default: break;
        }
        return false;
    }
};

} // namespace

// A box shown while the activation is held finds the window as the user
// left it: the activation it takes is no longer held.
BoxHoldsActivation::BoxHoldsActivation() : owner_(QApplication::activeWindow())
{
    if (!owner_)
        return;
    countBoxHolding(*owner_, +1);
    setMark(*owner_, HeldActivationProperty, false);
}

BoxHoldsActivation::~BoxHoldsActivation()
{
    if (!owner_)
        return;
    QWidget& window = *owner_;
    countBoxHolding(window, -1);
    const bool active = QApplication::activeWindow() == &window;
    setMark(window, BoxAnswered, !active || isMarked(window, HeldActivationProperty));
    settleFocusLater(window);
}

QWidget* boxOwnerWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    QWidget* owner = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (!window->isVisible() || (type != Qt::Window && type != Qt::Dialog))
            continue;
        if (!owner || (type == Qt::Dialog && owner->windowType() != Qt::Dialog))
            owner = window;
    }
    return owner;
}

void installBoxFocus()
{
    qApp->installEventFilter(new BoxFocus(qApp));
}

} // namespace ui
