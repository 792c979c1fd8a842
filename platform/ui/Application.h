#pragma once
// What every program of the suite (and every test program) sets once, right
// after its QApplication exists: the one window font, in which the windows'
// sizes hold their texts, and Qt's own dialogs and buttons in Spanish.

class QFont;

namespace ui {

// The suite's window font: an 8-point sans serif at 96 dots per inch, held
// in pixels because the windows are sized in pixels.
QFont applicationFont();

// Sets the application font and loads Qt's Spanish translations (when the
// system has them). Call once, after the QApplication is made.
void prepareApplication();

} // namespace ui
