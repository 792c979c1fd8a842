#pragma once
// Every way out of a window is the window's own exit: one rule for every
// window of the suite (installed once by prepareApplication).
// - Escape that no control of the window uses, and the window manager's
//   close (the title bar's close box, Alt+F4), press the window's exit or
//   cancel button ("Salir" or "Cancelar", whatever its access key), so that
//   its own questions are asked; nothing happens while that button is
//   disabled. A window without such a button closes as Qt closes it (its
//   own reject or close handling), and Qt's own dialogs keep their keys.
// - A window where the user enters a record to keep (holdsRecord) throws
//   nothing typed away unasked: while something has been typed or chosen in
//   it (a field, a list, an option, a check box) since it opened or was
//   last saved, and its exit asks nothing of its own, Escape and the window
//   manager's close ask whether to leave without saving; "Sí" takes the exit, "No" stays with what was typed. Windows
//   that only search, choose or set the parameters of a report or a run
//   leave on every way out, as their exit does.
// - A window that keeps Escape for itself (escapeStays) does nothing on
//   Escape; its buttons and the window manager's close still take its exit.
// A window that closes itself after its exit has run (close, reject, accept)
// is not asked again.

class QPushButton;
class QWidget;

namespace ui {

// Installs the rule on the application. Call once, after the QApplication
// is made.
void installWindowExits();

// The window's exit asks before it throws away what was typed (a save
// question): Escape and the window manager's close press it whatever the
// window holds. A window whose exit asks only while its content is marked
// changed says so each time the mark changes.
void setExitAsks(QWidget& window, bool asks = true);

// Escape does nothing in the window: only its buttons close it.
void setEscapeStays(QWidget& window);

// The user enters a record to keep in the window (a voucher, a declarant, a
// declaration's line, a user...): what was typed there is not thrown away
// by Escape or the window manager's close without a question.
void setHoldsRecord(QWidget& window);

// What the window holds has been saved (or was put there by the program):
// typing starts to count again from here. Call after each save that leaves
// the window open.
void markSaved(QWidget& window);

// Something has been typed, or chosen in a list, an option or a check box,
// in the window since it opened or was last marked saved.
bool holdsTypedData(const QWidget& window);

// The one shown exit or cancel button of the window; none when it has none
// or more than one, or when it is one of Qt's own dialogs.
QPushButton* exitButton(QWidget& window);

} // namespace ui
