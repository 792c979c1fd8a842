#include "ui/PageFocus.h"

#include "ui/ControlNames.h"
#include "ui/TabOrder.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>
#include <vector>

namespace ui {

namespace {

// The tab control being turned with the focus going along (turnTakingTheFocus).
const QTabWidget* takingTheFocus = nullptr;

// The tab control whose page `widget` is.
QTabWidget* pagesOf(const QWidget& widget)
{
    auto* stack = qobject_cast<QStackedWidget*>(widget.parentWidget());
    return stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

// Where Qt puts the focus on a page shown in place of the one that held it:
// the control focused there last, else the first Tab reaches, else the
// page itself.
QWidget* takesFocusOn(QWidget& page)
{
    QWidget* last = page.focusWidget();
    if (last && last->isEnabled() && (last == &page || last->isVisibleTo(&page)))
        return last;
    QWidget* first = firstToTakeFocus(page);
    return first ? first : &page;
}

// A page turned away while on the screen, so one whose controls a reader
// may know, and the control named for the turn back to it, while the page
// stays hidden.
struct TurnedAway {
    QPointer<QWidget> page;
    QPointer<QWidget> named;
};

std::vector<TurnedAway>& turnedAway()
{
    static std::vector<TurnedAway> pages;
    return pages;
}

TurnedAway& recordOf(QWidget& page)
{
    auto& pages = turnedAway();
    const auto found = std::ranges::find_if(pages, [&page](const TurnedAway& turned) { return turned.page == &page; });
    return found != pages.end() ? *found : pages.emplace_back(TurnedAway{&page, nullptr});
}

// The page is turned to; pages deleted go as well.
void forget(const QWidget& page)
{
    std::erase_if(turnedAway(), [&page](const TurnedAway& turned) { return !turned.page || turned.page == &page; });
}

// Names `control`, which takes the focus on the hidden page, for the turn
// back, told, and gives the one named before, if another, its own name.
void nameForTurnBack(TurnedAway& turned, QWidget& control, const QTabWidget& pages)
{
    if (turned.named && turned.named != &control)
        giveBackOwnName(*turned.named);
    nameAsPageTurnedAway(control, pages.tabText(pages.indexOf(turned.page)));
    turned.named = &control;
}

// The pages turned away are followed once the program is back in its
// event loop, before the user's next key: each change made to them in one
// go (a frame disabled, control by control) is judged whole, once.
bool followScheduled = false;

void followPagesTurnedAway()
{
    // A page shown without a turn (the tab control lost its current page)
    // or taken from its tab control is no longer turned away.
    std::erase_if(turnedAway(), [](const TurnedAway& turned) {
        return !turned.page || !turned.page->isHidden() || !pagesOf(*turned.page);
    });
    // Renaming the controls here changes the pages again: that is no
    // change to follow.
    for (TurnedAway& turned : turnedAway()) {
        QWidget& control = *takesFocusOn(*turned.page);
        if (turned.named != &control)
            nameForTurnBack(turned, control, *pagesOf(*turned.page));
    }
    followScheduled = false;
}

// The event may change which control takes the focus on a page: a control
// disabled or enabled, hidden or shown, added or deleted.
bool mayChangeTheFocusTaker(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::EnabledChange:
    case QEvent::HideToParent:
    case QEvent::ShowToParent:
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved: return true;
    default: return false;
    }
}

void followChangeOn(QWidget& widget, const QEvent& event)
{
    if (followScheduled || !mayChangeTheFocusTaker(event)
        || std::ranges::none_of(turnedAway(), [&widget](const TurnedAway& turned) {
               return turned.page && turned.page->isAncestorOf(&widget);
           }))
        return;
    followScheduled = true;
    QMetaObject::invokeMethod(qApp, followPagesTurnedAway, Qt::QueuedConnection);
}

} // namespace

void focusPageTurnedTo(QWidget& widget, const QEvent& event)
{
    followChangeOn(widget, event);
    if (event.type() != QEvent::Hide || event.spontaneous())
        return;
    QTabWidget* pages = pagesOf(widget);
    // The tab bar turns first: the index is already the new page's while
    // the old one is being hidden (a window closing hides its current page
    // with the index unchanged).
    QWidget* turnedTo = pages ? pages->widget(pages->currentIndex()) : nullptr;
    if (!turnedTo || turnedTo == &widget)
        return;
    forget(*turnedTo);
    QWidget& turnedBackTo = *takesFocusOn(widget);
    QWidget* focused = QApplication::focusWidget();
    if (pages == takingTheFocus || (focused && widget.isAncestorOf(focused))) {
        QWidget& control = *takesFocusOn(*turnedTo);
        nameAsPageTurnedTo(control, pages->tabText(pages->currentIndex()));
        control.setFocus(Qt::OtherFocusReason);
    }
    nameForTurnBack(recordOf(widget), turnedBackTo, *pages);
}

void turnTakingTheFocus(QTabWidget& pages, const std::function<void()>& turn)
{
    const QScopedValueRollback<const QTabWidget*> along(takingTheFocus, &pages);
    turn();
}

} // namespace ui
