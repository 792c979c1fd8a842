#pragma once
// The ways a user meets and leaves a window without its buttons, for tests.

class QWidget;

// Shows the window and waits until the window manager has made it active.
void showActive(QWidget& window);

// Closes the window as the window manager's close box or Alt+F4 does: the
// close reaches the window's handle from outside the program, then the
// events it posted (the exit it runs) are served. The window must be shown.
void closeAsTheWindowManagerDoes(QWidget& window);

enum class WayOut { Escape, Close };

// Escape pressed in the window's control with the focus (the window itself
// when none has it), or the window manager's close.
void leaveBy(QWidget& window, WayOut way);

// "Escape" or "close", for a test's messages.
const char* nameOf(WayOut way);
