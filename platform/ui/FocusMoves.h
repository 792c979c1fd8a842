#pragma once
// Which focus changes a control's entry and leaving handling answers to.
// A control that does something when it is entered or left (selects its
// text, checks what was typed, shows a notice) does it when the focus moves
// because of the user (Tab, Shift+Tab, a click, an access key, Enter moving
// on), because the program moved it, or as its window opens with the focus
// there. It does nothing when the focus only comes back to it with its
// window made active again (after a box, a modal window or another
// program's window), comes back from a drop-down list or the menu bar, or
// goes with its window's activation: a box shown on entry would otherwise
// show again each time it is answered. A move the program made while its
// window was inactive (after a box, before the window manager gives the
// activation back, or while the box rule holds the activation: BoxFocus.h)
// reaches the control only with the activation, and counts then, even when
// the program put the focus back where it was.
//
// What the rule does to the events, beyond judging them:
// - The control a window opens with (or any control the activation brings
//   the focus to that was not the one entered last) gets its focus event as
//   a Tab's: what it holds is ready to type over, so a default typed over at
//   once is replaced, not added to.
// - After a box or modal window shown through the message seam, the control
//   that has the focus as the window gets the activation back gets its
//   focus event as a Tab's: it is ready to type over (its text selected, a
//   masked field's caret at its first place), and it is entered, with its
//   own entry handling, only when the program moved the focus there.
// - The entered control the program takes the focus from while its window
//   is inactive is sent its leaving at once, as on a Tab, and never again
//   when the activation comes back.
// What happens when the window gets the activation back before the program
// has gone on from the box is the box rule's (BoxFocus.h). One
// application-wide filter runs, for each event, the page turn's focus
// (PageFocus.h), then the box rule, then this rule. What the rules remember
// of a window is its record (WindowFocus.h).
// Installed once by prepareApplication.

class QEvent;
class QKeyEvent;
class QWidget;

namespace ui {

// Installs the rule, the box rule with it, on the application. Call once,
// after the QApplication is made.
void installFocusMoves();

// The event, being delivered to a control, is the control being entered,
// as the rule above counts it.
bool focusEntered(const QEvent& event);

// The event, being delivered to a control, is the control being left, as
// the rule above counts it.
bool focusLeft(const QEvent& event);

// Either of the two.
bool focusMoved(const QEvent& event);

// The event's delivery is over: its verdict goes. Application::notify
// tells each delivery's end.
void deliveryEnded(const QEvent* event);

// The user's Tab or Shift+Tab is about to move the focus on from `control`:
// the control is left now, while it still has the focus, as the move would
// leave it, so that a box its leaving handling shows comes before Qt's
// focus change, not in the middle of it (Qt ends that change by telling a
// screen reader of the control the focus went to, once more after the
// box). The focus-out the move then sends is no leaving. False when the
// leaving handling moved the focus, or put it back in the control after its
// box (a refusal): the move is not to be made.
bool leaveBeforeTab(QWidget& control);

// A key typed in `control` that has leaving handling of its own: when it is
// a Tab or Shift+Tab that moves the focus on (neither Ctrl nor Alt held),
// the control is left first (leaveBeforeTab). True when the key is to go no
// further: the leaving handling moved the focus or kept it in the control.
bool tabLeavesFirst(QWidget& control, const QKeyEvent& key);

// The control that has the focus or, while no window is active (a box was
// just answered and the window manager has yet to give the activation
// back), the control that gets it back with the activation. Null when there
// is none.
QWidget* focusedControl();

} // namespace ui
