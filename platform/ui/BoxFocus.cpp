#include "ui/BoxFocus.h"

#include "ui/TabOrder.h"
#include "ui/WindowFocus.h"

#include <QApplication>
#include <QMenuBar>
#include <QWindow>

#include <utility>

namespace ui {

namespace {

// The control of the window that has Qt's focus, or the window itself
// holding it (a run put it aside there, a main window holds it).
QWidget* focusIn(const QWidget& window)
{
    QWidget* control = QApplication::focusWidget();
    return control && control->window() == &window ? control : nullptr;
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
// activation counts in Qt, bringing the focus to the control the program
// left it in or moved it to, and a window active with no focused control
// gives the focus to the first that can take it, or waits for one.
void settleFocus(QWidget& window)
{
    WindowFocus& record = WindowFocus::of(window);
    if (record.boxesHolding > 0)
        return;
    record.activationHeld = false;
    activateAsThePlatformDid(window);
    if (QApplication::activeWindow() != &window || focusIn(window))
        return;
    QWidget* control = firstToTakeFocus(window);
    record.focusOwed = !control;
    if (!control)
        return;
    // The focus event as the activation brings it, once: the focus rule
    // judges it.
    record.boxAnswered = true;
    control->setFocus(Qt::ActiveWindowFocusReason);
}

// The window whose activation came back while a box held it, until the
// program is back in its event loop.
QWidget* windowHoldingActivation()
{
    QWidget* last = WindowFocus::lastActive();
    return last && WindowFocus::of(*last).activationHeld ? last : nullptr;
}

std::function<void()>& settledCall()
{
    static std::function<void()> call;
    return call;
}

void settleFocusLater(QWidget& window)
{
    ++WindowFocus::of(window).settlesDue;
    QMetaObject::invokeMethod(
        &window,
        [&window] {
            --WindowFocus::of(window).settlesDue;
            settleFocus(window);
            if (settledCall())
                settledCall()();
        },
        Qt::QueuedConnection);
}

// The activation a window gets while a box holds it is held: Qt's is
// undone as it is being given, before Qt brings the focus back to the
// control the window had, so that the control the focus comes to rest on
// once the program has gone on is the one heard. One the window gets back
// after a box, with no control that can take the focus yet, waits for one.
void activationChanged(QWidget& window)
{
    WindowFocus& record = WindowFocus::of(window);
    if (!window.isActiveWindow())
        return;
    if (record.boxesHolding > 0) {
        record.activationHeld = true;
        QApplication::setActiveWindow(nullptr);
        return;
    }
    if (!record.boxAnswered)
        return;
    // With the focused control deleted Qt would bring the focus to the first
    // in the Tab chain, a read-only field too.
    if (!window.focusWidget()) {
        if (QWidget* first = firstToTakeFocus(window))
            first->setFocus(Qt::ActiveWindowFocusReason);
    }
    settleFocusLater(window);
}

// The menu bar holds the focus only while the user is in it: Alt pressed,
// a menu of it current or open. Qt leaves it there when it took the focus
// from no control (a menu opened by a key that came before the window's
// activation): Qt then gives the window's activation back to the bare bar,
// unnamed, of which a reader hears nothing.
bool bareMenuBar(const QWidget* widget)
{
    const auto* bar = qobject_cast<const QMenuBar*>(widget);
    return bar && !bar->activeAction() && !QApplication::activePopupWidget();
}

// Once the program is back in its event loop, a bare menu bar that still
// has the focus gives it back as Qt does when the user leaves the bar: to
// the first control that can take it, or to the window itself (a main
// window whose controls take no focus, heard by its title).
void leaveBareMenuBarLater(QMenuBar& bar)
{
    QMetaObject::invokeMethod(
        &bar,
        [&bar] {
            if (QApplication::focusWidget() != &bar || !bareMenuBar(&bar))
                return;
            QWidget& window = *bar.window();
            QWidget* control = firstToTakeFocus(window);
            (control ? control : &window)->setFocus(Qt::MenuBarFocusReason);
        },
        Qt::QueuedConnection);
}

} // namespace

// A box shown while the activation is held belongs to the window holding it.
BoxHoldsActivation::BoxHoldsActivation() : owner_(QApplication::activeWindow())
{
    if (!owner_)
        owner_ = windowHoldingActivation();
    if (owner_)
        ++WindowFocus::of(*owner_).boxesHolding;
}

BoxHoldsActivation::~BoxHoldsActivation()
{
    if (!owner_)
        return;
    QWidget& window = *owner_;
    WindowFocus& record = WindowFocus::of(window);
    --record.boxesHolding;
    record.boxAnswered = QApplication::activeWindow() != &window;
    settleFocusLater(window);
}

QWidget* boxOwnerWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    if (QWidget* last = WindowFocus::lastActive())
        return last;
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

bool boxRuleLetsKeysIn(QWidget& window)
{
    const WindowFocus& record = WindowFocus::of(window);
    // Keys the window system sent to the box as it went follow the focus
    // to the window before its activation is back, and with it the focus
    // made ready to type over.
    const bool activationDue = record.boxAnswered && QApplication::activeWindow() != &window;
    return record.boxesHolding == 0 && !record.activationHeld && record.settlesDue == 0 && !activationDue;
}

void whenBoxRuleSettles(std::function<void()> settled)
{
    settledCall() = std::move(settled);
}

void boxRuleSees(QWidget& widget, QEvent& event)
{
    switch (event.type()) {
    case QEvent::ActivationChange:
        if (widget.isWindow())
            activationChanged(widget);
        break;
    case QEvent::EnabledChange:
        if (widget.isEnabled() && WindowFocus::of(*widget.window()).focusOwed)
            settleFocusLater(*widget.window());
        break;
    // The bar gets the focus (the activation brings it back there too), or
    // a key leaves the bar's keyboard use (Escape, Alt).
    case QEvent::FocusIn:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (auto* bar = qobject_cast<QMenuBar*>(&widget))
            leaveBareMenuBarLater(*bar);
        break;
    default: break;
    }
}

} // namespace ui
