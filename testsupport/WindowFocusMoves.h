#pragma once
// The boxes a control shows as it is entered or left, for tests. A real box
// takes the activation from its window and gives it back when answered; so
// does a modal window, a drop-down list or another program's window. Giving
// the activation back is no move of the user's and shows nothing again.

#include "RecordingResponder.h"

#include <QObject>

#include <string>

class QWidget;

// Makes the window active again as answering a box does: a window of its
// own takes the activation, then the window gets it back.
void giveActivationBack(QWidget& window);

// Makes the window active again now, after a box the program showed took
// the activation: as a window manager may give it back before the program
// serves what it queued as it went on after the box (a zero timer). The
// offscreen platform serves that first, so an ActivatingResponder alone
// never tells this order. Its pending give-back then finds the window
// active and does nothing.
void giveActivationBackAtOnce(QWidget& window);

// Answers each box as the user does, in the real order: the box takes the
// activation of the window that was active, the answer goes back to the
// program, which goes on (and may move the focus meanwhile), and the window
// gets the activation back only with the next round of events, as from the
// window manager. A box shown again by that is answered in turn, a few
// times at most: the test sees each one, and ends.
class ActivatingResponder : public RecordingResponder {
public:
    using RecordingResponder::RecordingResponder;
    ui::Answer messageBox(const ui::MessageBoxRequest& request) override;

private:
    void giveBackLater(QWidget& owner);

    QObject pending_;   // the give-backs still to come go with the responder
    bool givingBack_ = false;
    int comebacks_ = 0;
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
