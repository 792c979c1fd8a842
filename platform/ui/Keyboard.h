#pragma once
// The keyboard of the desktop the programs come from, one rule for every
// window of the suite (installed once by prepareApplication):
// - Enter presses the push button with the focus, in every window (Qt
//   does so only in a dialog); in a dialog, Enter in a field that leaves
//   the key to its window presses the dialog's default button, as Qt does;
// - Tab moves on from a grid to the next control, as from any other, and
//   Shift+Tab back: the arrows move among its cells;
// - an arrow key in an option group chooses the next or previous option to
//   the chosen one (Down and Right the next, Up and Left the previous, round
//   the group, the disabled and hidden ones passed over), wherever Tab put
//   the focus in the group: the option takes the focus and is then clicked,
//   so a click handler that moves the focus on keeps its way (Tab into the
//   group lands on its chosen option: TabOrder.h);
// - Escape is the window's way out (WindowExit.h);
// - Alt with an access key that leads to one button only (its own caption,
//   or labels that stand for it) presses that button at once; where the key
//   leads to several controls, Qt moves the focus among them;
// - Alt with a letter, a digit or any other character that neither an
//   access key nor a menu takes types nothing, in any field, list, closed
//   list or grid: the key still reaches the control and its window's
//   filters, without its character; AltGr (Ctrl+Alt on some setups) types;
// - in a list from which one item is chosen, moving with the arrows, Home,
//   End or the page keys chooses the item the caret stands on, also when it
//   stood there already; a line chosen by the keyboard (those keys, Space,
//   a typed letter) is chosen as by a click: the list's clicked signal is
//   raised once for each change of the chosen line;
// - in a closed list of one choice, Down chooses the next entry (the first
//   while none is chosen, past a blank first entry, which stands for no
//   choice) and Up the previous, whatever the list's style;
//   Alt+Down and F4 open it;
// - an entry chosen in an open list by Enter is chosen once: a key that
//   reaches the list after it closed (a screen reader hands each key back
//   to the program after the list chose with it) goes nowhere;
// - in an open menu, the letter of the current item (the only one with
//   that letter) runs it as Enter does, without making it current again
//   (Qt does, and a screen reader hears the item twice);
// - Ctrl+Tab and Ctrl+Shift+Tab turn the pages of a tab control as Qt's
//   own keys do, from a closed list of one choice too (Qt's list keeps
//   them), and leave the focus where a page's handler put it (after a
//   check's box), the tab strip taking it only when no control has it;
// - Alt with a tab's access key takes the focus along to the page it turns
//   to from outside the tab control too, as a turn does from the page
//   turned away (PageFocus.h): Qt leaves it where it was, and a screen
//   reader heard nothing of the turn. A focused tab strip keeps it.
// The focus moves that a control's entry and leaving handling answers to
// are in FocusMoves.h; the mouse's rules in Mouse.h; the Tab order of a
// window's fields, buttons and options in TabOrder.h.

class QKeySequence;
class QWidget;

namespace ui {

// Installs the rules on the application. Call once, after the
// QApplication is made.
void installDesktopKeys();

// True when the key (Alt with a character) leads to something in the
// window: a control by its access key, a menu, a shortcut or an action.
bool altKeyIsTaken(QWidget& window, const QKeySequence& key);

} // namespace ui
