#pragma once
// Keys as the desktop delivers them while a screen reader listens, for
// tests. The reader's bridge holds each key press the window system sends
// the program and hands it back once the reader has heard it, posted to the
// window it was meant for; Qt then sends the key's shortcut override again,
// as for any key the program posts. The window system's own shortcut
// override comes first, before the key is held: a control that acts on the
// override (an open drop-down list chooses there at Enter) meets the key
// twice.

#include <Qt>

class QWidget;

// Presses and releases the key in the control as above: the shortcut
// override at once, the press and its release handed back from the event
// loop. A key that a shortcut takes goes no further, as on the desktop.
void pressWithTheReaderListening(QWidget& control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
