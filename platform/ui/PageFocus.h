#pragma once
// The focus as a tab control turns its page, however it is turned (a click
// on a tab, Ctrl+Tab, an access key, the program): when the page turned
// away holds the focus, the focus goes straight to the control that takes
// it on the page turned to (the one focused there last, else the first Tab
// reaches), where Qt puts it once that page shows. Left to Qt, the hidden
// page first passes the focus on to the next control outside it (a button
// below the pages), which is entered and left for nothing and which a
// screen reader hears on every turn. The control is heard by the page's
// caption with its own name, and the one the focus will come back to on
// the page turned away is named so for the turn back (ControlNames.h:
// nameAsPageTurnedTo, nameAsPageTurnedAway). A tab's access key pressed
// outside the tab control takes the focus along as well
// (turnTakingTheFocus). A reader may know the controls of a page turned
// away, as it was on the screen: when the program changes which control
// takes the focus there while the page is hidden (disables, hides or
// deletes the one named), the one that comes to take it is named so
// instead, told, once the program is back in its event loop; told at the
// turn itself, a reader slow to come to its notices would find the rename
// on the control focused by then, and hear it twice.
// Runs inside the focus rule's filter (FocusMoves.h), on every event.

#include <functional>

class QEvent;
class QTabWidget;
class QWidget;

namespace ui {

// Gives the focus ahead to the page turned to, as `widget`, the page turned
// away, is being hidden (`event`), and names the control that takes the
// focus on `widget` for a turn back to it; follows the changes `event`
// makes to a page turned away.
void focusPageTurnedTo(QWidget& widget, const QEvent& event);

// Runs `turn`, with the focus going along to the page it turns `pages` to
// wherever the focus was.
void turnTakingTheFocus(QTabWidget& pages, const std::function<void()>& turn);

} // namespace ui
