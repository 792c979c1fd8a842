#include "ui/ReaderNotices.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QString>
#include <QTabBar>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>
#include <vector>

namespace ui {

namespace {

// The handler Qt had before the rule's, if any.
QAccessible::UpdateHandler toldBefore = nullptr;

// The control being renamed by renameUntold.
const QObject* renamedUntold = nullptr;

// The windows holding the focus aside (FocusAside), once for each.
std::vector<const QObject*> focusAside;

// The window is being made or shown, or is hidden: its controls are named
// as it is built and as its parts are first shown (a tab bar as it is
// polished), before it is on the screen.
bool inAWindowOffTheScreen(const QObject* object)
{
    const auto* widget = qobject_cast<const QWidget*>(object);
    const QWindow* window = widget ? widget->window()->windowHandle() : nullptr;
    return widget && (!window || !window->isExposed());
}

// Qt tells the focus on the tab turned to as a focused tab bar turns its
// page; the bar's new name, told as well (ControlNames.h: installTabBarNames),
// says the same, and keeps what a reader has read of the bar up to date.
bool tabTurnedToAtItsFocusedBar(const QAccessibleEvent& notice)
{
    return notice.child() >= 0 && qobject_cast<const QTabBar*>(notice.object());
}

// The control the menu bar last gave the focus back to, until Qt tells
// its focus, and the one whose focus is held (FocusFromTheMenuBar).
QPointer<QObject> givenBackByTheMenuBar;
QPointer<QWidget> focusHeld;

// Given back to the window, not on into the open menu: a menu that takes
// the focus from the bar is heard item by item as the arrows go.
void noteFocusChange(QWidget* from, QWidget* to)
{
    const bool givenBack = qobject_cast<QMenuBar*>(from) && to && to->window()->windowType() != Qt::Popup;
    givenBackByTheMenuBar = givenBack ? to : nullptr;
}

bool givenBackByAMenu(const QAccessibleEvent& notice)
{
    return notice.type() == QAccessible::Focus && givenBackByTheMenuBar
        && notice.object() == givenBackByTheMenuBar;
}

// Still where the user is once the program has gone on from the menu: it
// has the focus, and neither a menu nor a modal window is in front of it.
bool stillWhereTheUserIs(const QWidget& control)
{
    const QWidget* modal = QApplication::activeModalWidget();
    return control.hasFocus() && !QApplication::activePopupWidget() && (!modal || modal == control.window());
}

// Qt tells the focus of a drop-down's list, as it opens, on the entry it
// stands on and on the list itself, which has no name of its own: the
// entry's notice says what the user is on.
bool openDropDownList(const QAccessibleEvent& notice)
{
    const auto* list = qobject_cast<const QAbstractItemView*>(notice.object());
    return notice.child() < 0 && list && list->window()->windowType() == Qt::Popup
        && qobject_cast<const QComboBox*>(list->window()->parentWidget()) && list->currentIndex().isValid();
}

bool untold(const QAccessibleEvent& notice)
{
    if (notice.type() == QAccessible::Focus)
        return std::ranges::find(focusAside, notice.object()) != focusAside.end()
            || tabTurnedToAtItsFocusedBar(notice) || openDropDownList(notice);
    return notice.type() == QAccessible::NameChanged
        && (notice.object() == renamedUntold || inAWindowOffTheScreen(notice.object()));
}

void tell(QAccessibleEvent* notice);

void passOn(QAccessibleEvent* notice)
{
    if (toldBefore) {
        toldBefore(notice);
        return;
    }
    // Qt has applied a table's change to the table's cells before it called
    // the handler; passed on again, the change would be applied twice. The
    // Linux bridge of the Qt the suite is built with (6.4) tells a reader
    // nothing of it.
    if (notice->type() == QAccessible::TableModelChanged)
        return;
    // Qt hands a notice to the platform's bridge only while no handler is
    // installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(notice);
    QAccessible::installUpdateHandler(tell);
}

// The Alt key is down, and the focus held waits for the next key: Qt
// closes an open menu as Alt is pressed, and the letter typed with it
// opens another.
bool altDown = false;
bool waitingForAKey = false;

void tellHeldFocus();

// Once the program is back in its event loop: after the key being
// delivered, if any.
void tellHeldFocusLater()
{
    waitingForAKey = false;
    QMetaObject::invokeMethod(qApp, tellHeldFocus, Qt::QueuedConnection);
}

// Watches the keys, eating none: whether Alt is down, and the key a held
// focus waits for.
class AltKeyWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt) {
                altDown = true;
            } else if (altDown) {
                altDown = false;
                if (waitingForAKey)
                    tellHeldFocusLater();
            }
            break;
        case QEvent::ApplicationDeactivate:
            altDown = waitingForAKey = false;
            focusHeld = nullptr;
            break;
        default:
            break;
        }
        return false;
    }
};

void tellHeldFocus()
{
    QWidget* control = std::exchange(focusHeld, nullptr);
    if (!control || !stillWhereTheUserIs(*control))
        return;
    QAccessibleEvent notice(control, QAccessible::Focus);
    if (!untold(notice))
        passOn(&notice);
}

void holdFocus(QObject& control)
{
    givenBackByTheMenuBar = nullptr;
    focusHeld = qobject_cast<QWidget*>(&control);
    if (altDown)
        waitingForAKey = true;
    else
        tellHeldFocusLater();
}

void tell(QAccessibleEvent* notice)
{
    if (givenBackByAMenu(*notice))
        holdFocus(*notice->object());
    else if (!untold(*notice))
        passOn(notice);
}

} // namespace

void installReaderNotices()
{
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(tell);
    if (before != tell)
        toldBefore = before;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, noteFocusChange);
    qApp->installEventFilter(new AltKeyWatch(qApp));
}

void dropFocusGivenBackByTheMenu()
{
    focusHeld = nullptr;
}

void renameUntold(QWidget& control, const QString& name)
{
    const QObject* before = std::exchange(renamedUntold, &control);
    control.setAccessibleName(name);
    renamedUntold = before;
}

FocusAside::FocusAside(QWidget& window) : window_(&window)
{
    focusAside.push_back(window_);
    window.setFocus(Qt::OtherFocusReason);
}

FocusAside::~FocusAside()
{
    focusAside.erase(std::ranges::find(focusAside, window_));
}

} // namespace ui
