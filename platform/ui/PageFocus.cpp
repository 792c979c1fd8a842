#include "ui/PageFocus.h"

#include "ui/ControlNames.h"
#include "ui/TabOrder.h"

#include <QApplication>
#include <QEvent>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTabWidget>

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

} // namespace

void focusPageTurnedTo(QWidget& widget, const QEvent& event)
{
    if (event.type() != QEvent::Hide || event.spontaneous())
        return;
    QTabWidget* pages = pagesOf(widget);
    // The tab bar turns first: the index is already the new page's while
    // the old one is being hidden (a window closing hides its current page
    // with the index unchanged).
    QWidget* turnedTo = pages ? pages->widget(pages->currentIndex()) : nullptr;
    if (!turnedTo || turnedTo == &widget)
        return;
    QWidget& turnedBackTo = *takesFocusOn(widget);
    QWidget* focused = QApplication::focusWidget();
    if (pages == takingTheFocus || (focused && widget.isAncestorOf(focused))) {
        QWidget& control = *takesFocusOn(*turnedTo);
        nameAsPageTurnedTo(control, pages->tabText(pages->currentIndex()));
        control.setFocus(Qt::OtherFocusReason);
    }
    nameAsPageTurnedAway(turnedBackTo, pages->tabText(pages->indexOf(&widget)));
}

void turnTakingTheFocus(QTabWidget& pages, const std::function<void()>& turn)
{
    const QScopedValueRollback<const QTabWidget*> along(takingTheFocus, &pages);
    turn();
}

} // namespace ui
