#pragma once
// What the focus does around a box: a message box, an input box, a file or
// folder chooser, the printer set-up or a modal window the program shows
// through the message seam (MsgBox.h, Dialogs.h). The window the box
// belongs to gets the activation back when the box is answered, before or
// after the program goes on from it, and ends with a focused control either
// way.
//
// - After (the usual order): Qt gives the focus back with the activation,
//   to the control the program left it in or moved it to, and the focus
//   rule (FocusMoves.h) judges that focus event as it comes.
// - Before (a screen reader's calls on the accessibility bus let the window
//   manager answer first): the activation is held until the program is back
//   in its event loop (the first that runs, a nested one too), so that it
//   counts as in the usual order. Qt's is undone as it is given, before Qt
//   brings the focus back to the control the window had: a screen reader
//   would hear that control, then the one the program moves the focus to.
//   Back in an event loop the window is made active again, and the focus
//   comes with the activation to the control it rests on, heard once.
// - A box shown while the activation is held belongs to the window holding
//   it.
//
// A window never stays without a focused control. Back in an event loop
// after a box, a window the platform made active and Qt did not (its
// activation held, or come while a chooser's list of names was still open)
// is made active; an active window with no focused control (the program
// deleted it) gives the focus to the first control that can take it, or,
// when none can yet (a run has them disabled), to the first that is
// enabled again.
//
// Nor does a window keep the focus on its bare menu bar: the bar holds it
// only while the user is in it (Alt pressed, a menu current or open). Qt
// leaves it there when the bar took it from no control (a menu opened by a
// key that came before the window had its activation back), and gives the
// activation back to the unnamed bar, of which a reader hears nothing. Back
// in an event loop, a bare bar with the focus gives it, as Qt's bar does
// when the user leaves it, to the first control that can take it, else to
// the window itself (a main window whose parts take no focus, heard by its
// title).
//
// A read-only field, where nothing can be typed, is where the focus rests
// only while nothing else can take it: the first control the rule gives the
// focus to is a read-only field only when no other control can take it
// (TabOrder.h). A run that disables the window's controls puts the focus
// aside and gives it back itself (RunFocus.h).
// Runs inside the focus rule's filter, before its verdicts (FocusMoves.h).

#include <QPointer>
#include <QWidget>

#include <functional>

namespace ui {

// Made around each box the program shows, for the window that was active.
class BoxHoldsActivation {
public:
    BoxHoldsActivation();
    ~BoxHoldsActivation();
    BoxHoldsActivation(const BoxHoldsActivation&) = delete;
    BoxHoldsActivation& operator=(const BoxHoldsActivation&) = delete;

private:
    QPointer<QWidget> owner_;
};

// The window a box or dialog belongs to: the program's modal window; else
// its active window; else, while the focus passes between windows (the box
// before it has just closed), the shown window that was active last; else,
// when none has been active yet, a shown dialog (the form the program shows
// over its main window), else a shown window (its main window).
QWidget* boxOwnerWindow();

// The box rule lets `window` take keys now: no box of the program holds its
// activation, a window a box left inactive has its activation back, and the
// focus it gets back after a box has settled (the control it rests on is
// ready to type over). The key rule (ReaderKeys.h) delivers keys to a
// window only then.
bool boxRuleLetsKeysIn(QWidget& window);

// `settled` is called each time the box rule has settled a window's focus
// after a box; empty to stop.
void whenBoxRuleSettles(std::function<void()> settled);

// The box rule's part in the focus rule's one filter (FocusMoves.cpp),
// which shows it each event of `widget` before judging the event.
void boxRuleSees(QWidget& widget, QEvent& event);

} // namespace ui
