#include "ui/Keyboard.h"

#include "ui/FocusMoves.h"
#include "ui/PageFocus.h"
#include "ui/PageGuard.h"
#include "ui/TabOrder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QShortcutEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <memory>

namespace ui {

namespace {

// A key pressed alone (a keypad key counts as alone).
bool alone(const QKeyEvent& key)
{
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// ---- Enter on a button ----

// Enter on a focused push button presses it, in every window, as on the
// desktop the programs come from; Qt presses it only inside a dialog.
bool enterPressesButton(QObject* watched, const QKeyEvent& key)
{
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!enter || !button || !alone(key) || !button->isEnabled())
        return false;
    button->click();
    return true;
}

// ---- Grids ----

// The suite's grids are read and chosen from, and Tab moves on from them to
// the next control as it does from any other; the arrows move among cells.
void gridPassesTab(QObject* watched)
{
    if (auto* grid = qobject_cast<QTableView*>(watched))
        grid->setTabKeyNavigation(false);
}

// ---- Option groups ----

// The options that exclude each other with `option`.
QList<QAbstractButton*> optionGroup(QRadioButton& option)
{
    const QButtonGroup* group = option.group();
    return group && !group->exclusive() ? QList<QAbstractButton*>{} : optionsTogether(option);
}

bool canBeChosen(const QAbstractButton& option)
{
    return option.isEnabled() && option.isVisible() && option.focusPolicy() != Qt::NoFocus;
}

// Where the arrows step from: the chosen option of the group. The focus may
// rest on another option of it (the program put it there), and the first
// arrow would choose nothing new.
QAbstractButton* chosenOrFocused(const QList<QAbstractButton*>& group, QAbstractButton& focused)
{
    for (QAbstractButton* option : group)
        if (option->isChecked())
            return option;
    return &focused;
}

// Chooses the next or previous option of the group.
bool arrowChooses(QObject* watched, const QKeyEvent& key)
{
    auto* option = qobject_cast<QRadioButton*>(watched);
    if (!option || !alone(key))
        return false;
    int step = 0;
    switch (key.key()) {
    case Qt::Key_Down:
    case Qt::Key_Right: step = 1; break;
    case Qt::Key_Up:
    case Qt::Key_Left: step = -1; break;
    default: return false;
    }
    const QList<QAbstractButton*> group = optionGroup(*option);
    if (!group.contains(option))
        return false;
    const qsizetype here = group.indexOf(chosenOrFocused(group, *option));
    for (qsizetype moved = 1; moved < group.size(); ++moved) {
        QAbstractButton* next = group.at((here + step * moved + group.size() * moved) % group.size());
        if (!canBeChosen(*next))
            continue;
        // Focus first: the click's own handler may send the focus on.
        next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        next->click();
        break;
    }
    return true;
}

// ---- Access keys ----

// The button an access key's holder stands for: the button itself, or the
// button a label names.
QAbstractButton* buttonOf(QObject* holder)
{
    if (auto* button = qobject_cast<QAbstractButton*>(holder))
        return button;
    if (auto* label = qobject_cast<QLabel*>(holder))
        return qobject_cast<QAbstractButton*>(label->buddy());
    return nullptr;
}

bool carries(const QString& caption, const QKeySequence& key)
{
    return !caption.isEmpty() && QKeySequence::mnemonic(caption) == key;
}

bool live(const QWidget& control)
{
    return control.isVisible() && control.isEnabled();
}

// Every live holder of the key in the window: a button, a label that
// stands for a control, a group, a tab, a menu, a shortcut or an action.
QObjectList holdersOf(QWidget& window, const QKeySequence& key)
{
    QObjectList holders;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (control->window() != &window || !live(*control))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            if (carries(button->text(), key) || button->shortcut() == key)
                holders << button;
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            if (label->buddy() && carries(label->text(), key))
                holders << label;
        } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
            if (carries(box->title(), key))
                holders << box;
        } else if (auto* tabs = qobject_cast<QTabBar*>(control)) {
            for (int tab = 0; tab < tabs->count(); ++tab)
                if (tabs->isTabEnabled(tab) && carries(tabs->tabText(tab), key))
                    holders << tabs;
        } else if (auto* menus = qobject_cast<QMenuBar*>(control)) {
            for (const QAction* menu : menus->actions())
                if (menu->isVisible() && carries(menu->text(), key))
                    holders << menus;
        }
    }
    for (QShortcut* shortcut : window.findChildren<QShortcut*>())
        if (shortcut->isEnabled() && shortcut->keys().contains(key))
            holders << shortcut;
    for (QAction* action : window.findChildren<QAction*>())
        if (action->isEnabled() && action->shortcuts().contains(key))
            holders << action;
    return holders;
}

// True when every live holder of the key in the window leads to `button`.
bool onlyTo(QWidget& window, const QKeySequence& key, const QAbstractButton* button)
{
    const QObjectList holders = holdersOf(window, key);
    return std::all_of(holders.cbegin(), holders.cend(), [button](QObject* holder) { return buttonOf(holder) == button; });
}

bool accessKeyPresses(QObject* watched, const QShortcutEvent& shortcut)
{
    QAbstractButton* button = buttonOf(watched);
    if (!button || !live(*button))
        return false;
    if (shortcut.isAmbiguous() && !onlyTo(*button->window(), shortcut.key(), button))
        return false;
    if (button->focusPolicy() != Qt::NoFocus)
        button->setFocus(Qt::ShortcutFocusReason);
    button->click();
    return true;
}

// ---- Keys sent on their way first ----

// The copies of keys on their way: they pass the rules that sent them.
QList<const QEvent*> resentKeys;

bool isResent(const QEvent& key)
{
    return resentKeys.contains(&key);
}

// Sends a copy of the key every way the key itself would go (the window's
// own filters, the control's own keys), so a rule can act on what it did.
void sendOnItsWay(QObject& receiver, QKeyEvent& key)
{
    const std::unique_ptr<QKeyEvent> copy(key.clone());
    resentKeys << copy.get();
    QCoreApplication::sendEvent(&receiver, copy.get());
    resentKeys.removeOne(copy.get());
    key.setAccepted(copy->isAccepted());
}

// ---- Lists of one choice ----

bool movesTheCaret(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
    }
}

// The item the caret stands on is chosen before the key moves it: a key
// that moves it on chooses the next as Qt does, and one that leaves it
// where it stood (Home on the first, any key in a list of one) has chosen
// it all the same.
void caretItemChosen(QObject* watched, const QKeyEvent& key)
{
    auto* view = qobject_cast<QAbstractItemView*>(watched);
    if (!view || view->selectionMode() != QAbstractItemView::SingleSelection || !alone(key)
        || !movesTheCaret(key.key()) || !view->selectionModel())
        return;
    const QModelIndex current = view->currentIndex();
    if (!current.isValid() || view->selectionModel()->isSelected(current))
        return;
    QItemSelectionModel::SelectionFlags how = QItemSelectionModel::ClearAndSelect;
    if (view->selectionBehavior() == QAbstractItemView::SelectRows)
        how |= QItemSelectionModel::Rows;
    else if (view->selectionBehavior() == QAbstractItemView::SelectColumns)
        how |= QItemSelectionModel::Columns;
    view->selectionModel()->select(current, how);
}

// The line of the list that is chosen: the one the caret stands on, when it
// is selected; a row as a whole where the list chooses rows.
QModelIndex chosenLine(const QAbstractItemView& view)
{
    const QModelIndex current = view.currentIndex();
    if (!current.isValid() || !view.selectionModel() || !view.selectionModel()->isSelected(current))
        return {};
    return view.selectionBehavior() == QAbstractItemView::SelectRows ? current.siblingAtColumn(0) : current;
}

bool choosesByKey(const QKeyEvent& key)
{
    if (movesTheCaret(key.key()) || key.key() == Qt::Key_Space)
        return alone(key);
    // A typed letter goes to the first line that begins with it.
    const Qt::KeyboardModifiers held = key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    return held == Qt::NoModifier && !key.text().isEmpty() && key.text().front().isPrint();
}

// A line chosen by the keyboard (the arrows, Home, End, the page keys,
// Space, a typed letter) is chosen as by a click: the list's click handling
// runs, once for each change of the chosen line. The key first goes its way
// (the window's own filters, the list's own keys).
bool lineChosenByKey(QObject* watched, QKeyEvent& key)
{
    auto* view = qobject_cast<QAbstractItemView*>(watched);
    if (!view || view->selectionMode() != QAbstractItemView::SingleSelection || !choosesByKey(key)
        || view->window()->windowType() == Qt::Popup || isResent(key))
        return false;
    const QModelIndex before = chosenLine(*view);
    const QPointer<QAbstractItemView> alive(view);
    sendOnItsWay(*view, key);
    if (alive) {
        const QModelIndex after = chosenLine(*view);
        if (after.isValid() && after != before)
            emit view->clicked(view->currentIndex());
    }
    return true;
}

// ---- Closed lists ----

// The next or previous entry that can be chosen from `from` (-1: none
// chosen); -1 when there is none that way.
int nextEntry(const QComboBox& list, int from, int step)
{
    for (int entry = from + step; entry >= 0 && entry < list.count(); entry += step)
        if (list.model()->flags(list.model()->index(entry, list.modelColumn(), list.rootModelIndex())) & Qt::ItemIsEnabled)
            return entry;
    return -1;
}

// Chooses the entry as the user does, when there is one and it is not
// chosen already.
void choose(QComboBox& list, int entry)
{
    if (entry < 0 || entry == list.currentIndex())
        return;
    list.setCurrentIndex(entry);
    emit list.activated(entry);
    emit list.textActivated(list.itemText(entry));
}

// The arrows in a closed list of one choice choose, as the desktop's lists
// do: Down the next entry (the first while none is chosen), Up the previous;
// Alt+Down and F4 open it. The key first goes its way (the window's own
// filters, the list's own keys), so a list that keeps its keys keeps them;
// a plain arrow that left the list open (whatever opened it) closes it
// again and chooses.
bool arrowInClosedList(QObject* watched, QKeyEvent& key)
{
    auto* list = qobject_cast<QComboBox*>(watched);
    const int step = key.key() == Qt::Key_Down ? 1 : key.key() == Qt::Key_Up ? -1 : 0;
    if (!list || step == 0 || !alone(key) || list->isEditable() || list->view()->isVisible() || isResent(key))
        return false;
    const int before = list->currentIndex();
    const QPointer<QComboBox> alive(list);
    sendOnItsWay(*list, key);
    // The copy went every way the key would have gone.
    key.accept();
    if (!alive)
        return true;
    if (list->view()->isVisible()) {
        list->hidePopup();
        choose(*list, nextEntry(*list, before, step));
    }
    // A blank first entry stands for no choice: the first Down goes past it.
    if (before < 0 && step > 0 && list->currentIndex() >= 0 && list->currentText().trimmed().isEmpty())
        choose(*list, nextEntry(*list, list->currentIndex(), step));
    return true;
}

// Ctrl+Tab and Ctrl+Shift+Tab in a closed list of one choice pass it by to
// the tab control around it, as from any other control: Qt's list takes
// the tab character the key carries as the start of an entry to search
// for, and keeps the key, so the page never turned.
bool ctrlTabPassesAClosedList(QObject* watched, QKeyEvent& key)
{
    auto* list = qobject_cast<QComboBox*>(watched);
    const bool tab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
    if (!list || list->isEditable() || !tab || !key.modifiers().testFlag(Qt::ControlModifier))
        return false;
    // Ignored, the key goes on to the list's parents.
    key.ignore();
    return true;
}

// ---- Drop-down lists ----

// An open drop-down list chooses at Enter's shortcut override, before the
// key press itself is delivered, and closes. While a screen reader listens,
// the key press is held and handed back later, when the list has closed,
// and Qt overrides it again: the list would choose a second time, its click
// handling and any box it shows with it. A key for a drop-down that has
// closed goes nowhere.
bool keyForClosedDropDown(QObject* watched, QEvent& key)
{
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control || control->window()->windowType() != Qt::Popup || control->window()->isVisible())
        return false;
    key.accept();
    return true;
}

// ---- Pages ----

// Ctrl+Tab and Ctrl+Shift+Tab turn the pages of a tab control, as Qt's own
// keys do, but a page's handler that shows a box and moves the focus (a
// check that names its field) keeps its move: Qt gives the focus to the tab
// strip whenever the application has no focus control, which is the case
// while the box has just taken the activation. The strip takes it here only
// when no control of the window has it. A page's guard (PageGuard.h) may
// keep the page.
bool ctrlTabTurnsThePage(QObject* watched, QKeyEvent& key)
{
    auto* pages = qobject_cast<QTabWidget*>(watched);
    const bool ctrl = key.modifiers().testFlag(Qt::ControlModifier);
    if (!pages || !ctrl || (key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab) || pages->count() < 2)
        return false;
    const int step = key.key() == Qt::Key_Backtab || key.modifiers().testFlag(Qt::ShiftModifier) ? -1 : 1;
    const QPointer<QTabWidget> alive(pages);
    const int count = pages->count();
    QTabBar& strip = *pages->tabBar();
    for (int page = pages->currentIndex(), pass = 0; pass < count; ++pass) {
        page = (page + step + count) % count;
        if (strip.isTabEnabled(page) && strip.isTabVisible(page)) {
            if (mayTurnPage(*pages, page))
                pages->setCurrentIndex(page);
            break;
        }
    }
    if (alive && !pages->window()->focusWidget())
        strip.setFocus(Qt::TabFocusReason);
    key.accept();
    return true;
}

// Alt with a tab's access key turns the page wherever the focus is, and Qt
// leaves the focus there: from outside the tab control (a button below the
// pages, the strip of the pages around it) a screen reader heard nothing of
// the turn. The focus goes along to the page turned to, as it does from the
// page turned away (PageFocus.h); a focused strip keeps it, heard by its new
// name.
bool accessKeyTurnsThePage(QObject* watched, QShortcutEvent& shortcut)
{
    static bool turning = false;
    auto* strip = qobject_cast<QTabBar*>(watched);
    auto* pages = strip ? qobject_cast<QTabWidget*>(strip->parentWidget()) : nullptr;
    if (!pages || turning || focusedControl() == strip)
        return false;
    const QScopedValueRollback<bool> once(turning, true);
    turnTakingTheFocus(*pages, [strip, &shortcut] { QCoreApplication::sendEvent(strip, &shortcut); });
    return true;
}

// ---- Menus ----

// The menu's items that a letter chooses, as Qt matches them: by the
// letter marked in their caption, whatever their case.
QList<QAction*> itemsOfLetter(const QMenu& menu, const QString& letter)
{
    QList<QAction*> items;
    for (QAction* item : menu.actions()) {
        const QKeySequence marked = QKeySequence::mnemonic(item->text());
        if (!marked.isEmpty() && QChar(char16_t(marked[0].key())) == letter.front().toUpper())
            items << item;
    }
    return items;
}

// The letter of an open menu's current item runs the item as Enter does:
// Qt would make the item current again first, and a screen reader hears it
// twice. The letter of another item keeps Qt's way.
bool letterOfCurrentItem(QObject* watched, QKeyEvent& key)
{
    auto* menu = qobject_cast<QMenu*>(watched);
    const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::ShiftModifier;
    if (!menu || !menu->activeAction() || key.text().size() != 1 || !key.text().front().isLetterOrNumber()
        || (held != Qt::NoModifier && held != Qt::AltModifier))
        return false;
    if (itemsOfLetter(*menu, key.text()) != QList<QAction*>{menu->activeAction()})
        return false;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &enter);
    key.accept();
    return true;
}

// ---- Alt ----

// A character typed with Alt held. AltGr, which some setups send as
// Ctrl+Alt, is not: it types its characters.
bool typedWithAlt(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers held = key.modifiers();
    return (held & Qt::AltModifier) && !(held & Qt::ControlModifier) && !key.text().isEmpty()
        && key.text().front().isPrint();
}

// Alt with a key that no access key took reaches the control without its
// character: the control and the window's own filters still see the key,
// and nothing is typed, searched for or edited. Menus keep theirs: inside
// an open menu Alt with a letter chooses its item.
bool altTypesNothing(QObject* watched, QKeyEvent& key)
{
    if (!typedWithAlt(key) || !watched->isWidgetType() || qobject_cast<QMenu*>(watched) || qobject_cast<QMenuBar*>(watched))
        return false;
    QKeyEvent bare(key.type(), key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
                   key.nativeModifiers(), QString(), key.isAutoRepeat(), key.count(), key.device());
    QCoreApplication::sendEvent(watched, &bare);
    // The copy went every way the key would have gone.
    key.accept();
    return true;
}

class DesktopKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyRelease: return keyForClosedDropDown(watched, *event);
        case QEvent::KeyPress: {
            if (keyForClosedDropDown(watched, *event))
                return true;
            auto& key = *static_cast<QKeyEvent*>(event);
            if (lineChosenByKey(watched, key))
                return true;
            caretItemChosen(watched, key);
            return letterOfCurrentItem(watched, key) || altTypesNothing(watched, key) || arrowChooses(watched, key)
                   || arrowInClosedList(watched, key) || ctrlTabPassesAClosedList(watched, key)
                   || ctrlTabTurnsThePage(watched, key) || enterPressesButton(watched, key);
        }
        case QEvent::Shortcut: {
            auto& shortcut = *static_cast<QShortcutEvent*>(event);
            return accessKeyPresses(watched, shortcut) || accessKeyTurnsThePage(watched, shortcut);
        }
        case QEvent::Polish: gridPassesTab(watched); return false;
        default: return false;
        }
    }
};

} // namespace

bool altKeyIsTaken(QWidget& window, const QKeySequence& key)
{
    return !holdersOf(window, key).isEmpty();
}

void installDesktopKeys()
{
    qApp->installEventFilter(new DesktopKeys(qApp));
}

} // namespace ui
