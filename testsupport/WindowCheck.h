#pragma once
// Checks a window as it is drawn, at the size it has: every label, button,
// check box, option button, combo box item, tab and grid column header shows
// its whole text in the font it is drawn with; no visible control lies
// outside the window; a menu bar shows every top menu without its overflow
// button. The window must be shown (and laid out) first. Each finding is one
// readable line naming the control, so a test writes
//     EXPECT_THAT(checkWindow(window), IsEmpty());

#include <QStringList>

class QWidget;

QStringList checkWindow(QWidget& window);

// Shows the window, lets it lay itself out, and checks it.
QStringList showAndCheckWindow(QWidget& window);
