#pragma once
// The boxes a control shows as it is entered or left, for tests. A real box
// takes the activation from its window and gives it back when answered; so
// does a modal window, a drop-down list or another program's window. Giving
// the activation back is no move of the user's and shows nothing again.

#include "RecordingResponder.h"

#include <string>

class QWidget;

// Makes the window active again as answering a box does: a window of its
// own takes the activation, then the window gets it back.
void giveActivationBack(QWidget& window);

// Answers each box as the user does, and takes and gives back the
// activation of the window that was active, as the real box does. A box
// shown again by that is answered in turn, a few times at most: the test
// sees each one, and ends.
class ActivatingResponder : public RecordingResponder {
public:
    using RecordingResponder::RecordingResponder;
    ui::Answer messageBox(const ui::MessageBoxRequest& request) override;

private:
    int depth_ = 0;
};

enum class FocusMove { Enter, Leave };

// What the user sees in the window's controls: every field's text, list's
// choice and option's or box's state, in the order of the controls.
QStringList controlsContent(const QWidget& window);

// The user's move into `control` (as Tab enters it) or out of it (Tab)
// shows the box `text` once. Answering it, and the window made active again
// twice more (after a leave, with the control entered again by a click),
// shows nothing more and changes nothing in the window. The window must be
// shown and active, and for a leave the control must hold the focus and
// what makes it show its box.
void expectBoxOnlyOnTheUsersMove(QWidget& window, QWidget& control, FocusMove move, ActivatingResponder& responder,
                                 const QString& text, const std::string& context);
