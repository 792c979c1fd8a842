#pragma once
// Checks a window as it is drawn, at the size it has: every label, button,
// check box, option button, combo box item (up to a run of four or more
// blanks, after which a list hides its data on purpose), tab and grid column
// header shows
// its whole text in the font it is drawn with; no visible control lies
// outside the window; a menu bar shows every top menu without its overflow
// button. The window must be shown (and laid out) first. Each finding is one
// readable line naming the control, so a test writes
//     EXPECT_THAT(checkWindow(window), IsEmpty());

#include <QStringList>

// A window's frame that moves its children itself (a preview's page frame,
// moved by its own scroll bars) carries this property set to true; its
// children may then lie beyond the window.
inline constexpr char ScrolledContentProperty[] = "contenidoDesplazable";

class QWidget;

QStringList checkWindow(QWidget& window);

// Shows the window, lets it lay itself out, and checks it.
QStringList showAndCheckWindow(QWidget& window);
