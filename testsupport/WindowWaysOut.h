#pragma once
// The ways a user meets and leaves a window without its buttons, for tests.

#include <QString>

#include <functional>
#include <memory>
#include <string>

class QWidget;
class RecordingResponder;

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

// What a way out does with a window that holds something typed: it leaves,
// or asks whether to leave without saving ("No" keeps the window and what it
// holds, "Sí" leaves), or does nothing and says nothing (a window that keeps
// Escape for itself).
enum class WayOutTakes { Leaves, AsksToLeave, Stays };

// The question asked before a way out throws away what was typed.
QString leaveUnsavedQuestion();

// Takes the way out and checks that it does as expected; `held` reads back
// what was typed. The responder answers the question.
void expectWayOut(QWidget& window, WayOut way, WayOutTakes takes, RecordingResponder& responder,
                  const std::function<QString()>& held, const std::string& context);

// A window opened afresh for a test, with what keeps it alive (its owner
// window, the window itself).
struct OpenedWindow {
    std::shared_ptr<void> keeps;
    QWidget* window = nullptr;
};

// Escape pressed once in each control of the window that takes the focus by
// Tab (fields, masked fields, lists, grids, options, check boxes, buttons),
// each time in the window opened afresh with nothing typed and the focus
// brought there as by Tab, once as the key usually comes and once through
// a screen reader's key path (WindowReaderKeys.h): the first press takes
// the window's exit button, whatever the control does with its other keys,
// and closes a window without one; in a window that keeps Escape for itself
// (`escapeStays`), and in a main window with a menu bar, it takes nothing
// and the window stays. No press shows a box. A control the window opened
// afresh no longer has is a failure that names it. The exit's own handling
// is cut off for the check: only its press counts.
void expectEscapeTakesTheExitFromEveryControl(const std::function<OpenedWindow()>& open, bool escapeStays,
                                              const std::string& context);
