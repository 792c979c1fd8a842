#pragma once
// The mouse of the desktop the programs come from, one rule for every
// window of the suite (installed once by prepareApplication):
// - a click into an empty masked field puts the caret at its first place,
//   so typing fills it from the start as after Tab; a field with text keeps
//   the caret where the click put it.
// The keyboard's rules are in Keyboard.h.

namespace ui {

// Installs the rules on the application. Call once, after the
// QApplication is made.
void installDesktopMouse();

} // namespace ui
