#pragma once
// Checks a window as it is drawn, at the size it has: every label, button,
// check box, option button, combo box item (up to a run of four or more
// blanks, after which a list hides its data on purpose), tab, grid column
// header (also with the vertical scroll bar that rows filling the grid
// bring) shows its whole text in the font it is drawn with, and the window's
// own title shows whole in the title bar's font (ui::widthForTitle); no
// visible control lies outside the window; a menu bar shows every top menu
// without its overflow button; a grid shows all its columns without a
// horizontal scroll; every control that shows text has readable
// colours in its present state (enabled, read-only or disabled).
// It also walks the window by keyboard: Tab from the first control reaches
// every enabled control in the tab order and comes back to the first, and
// neither Tab nor Shift+Tab is kept by any control or shows a box on the
// way. From the window's first control, a button that closes the window or
// saves its fields comes after every field of the frame it acts on. A
// button is judged by what it does, whatever its caption, and the check
// presses none: it is the window's exit (ui::exitButton), the default
// button that Enter in a field of a dialog presses (made default by the
// window, auto-default or not; not the one Qt chooses for a dialog shown
// without one), the button the window marked as saving its fields
// (ui::setSavesFields), or its click is wired to the window's close, hide,
// accept or reject. The check also watches the other buttons
// of the window: one whose click (the test's) closed the window closes it
// at every later check, and is a test failure at once when the last check
// found Tab reaching it before a field. A window whose fields refuse to be
// left empty is given valid sample text before it is checked. Boxes shown
// during the walk are answered and reported, never shown; the focus is put
// back where it was. Every control Tab reaches is heard by a name of its
// own, not merely by its group box's caption, and no two fields by one name,
// and no part of the window is told to a reader as a window of its own
// (WindowNames.h says the rules).
// The window must be shown (and laid out) first. Each finding is one
// readable line naming the control, so a test writes
//     EXPECT_THAT(checkWindow(window), IsEmpty());
// With JXW_WINDOWCHECK_TRACE set, every finding is also written to the log.

#include "ui/MsgBox.h"

#include <QStringList>

// A window's frame that moves its children itself (a preview's page frame,
// moved by its own scroll bars) carries this property set to true; its
// children may then lie beyond the window.
inline constexpr char ScrolledContentProperty[] = "contenidoDesplazable";

// A grid whose columns are wider than the grid on purpose (a register of
// many columns read by scrolling) carries this property set to true.
inline constexpr char ScrolledColumnsProperty[] = "columnasDesplazables";

// A list narrowed on purpose (to make room beside it) shows the start of
// its chosen item; it carries this property set to true, and its items are
// held against its drop-down, which shows them whole.
inline constexpr char NarrowedListProperty[] = "listaAngosta";

class QWidget;

QStringList checkWindow(QWidget& window);

// The controls of the shown window that Tab reaches, in its order: each
// takes the focus by Tab itself (not through a proxy), shown and enabled,
// not inside a child window.
QList<QWidget*> tabOrder(QWidget& window);

// Shows the window, lets it lay itself out, and checks it.
QStringList showAndCheckWindow(QWidget& window);

// Builds the box that the message seam would show for the request, shows it
// and checks it.
QStringList checkMessageBox(const ui::MessageBoxRequest& request);
