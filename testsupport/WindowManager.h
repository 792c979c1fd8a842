#pragma once
// What the window manager does to a program's window, for tests.

class QWidget;

// Closes the window as the window manager's close box or Alt+F4 does: the
// close reaches the window's handle from outside the program, then the
// events it posted (the exit it runs) are served. The window must be shown.
void closeAsTheWindowManagerDoes(QWidget& window);
