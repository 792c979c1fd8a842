#pragma once
// The ways a user leaves a window without its buttons, for tests.

class QWidget;

enum class WayOut { Escape, Close };

// Escape pressed in the window's control with the focus (the window itself
// when none has it), or the window manager's close
// (closeAsTheWindowManagerDoes: the window must be shown).
void leaveBy(QWidget& window, WayOut way);

// "Escape" or "close", for a test's messages.
const char* nameOf(WayOut way);
