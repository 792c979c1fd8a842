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

// When the window a box belongs to gets the activation back: as the window
// manager usually answers, after the program went on from the box (and may
// have moved the focus meanwhile); or before, as while a screen reader is
// listening, whose calls let the window manager's answer in first.
enum class GiveBack { AfterTheProgramGoesOn, BeforeTheProgramGoesOn };

// Answers each box as the user does, in the real order: the box (a message
// box, an input box, a chooser, the printer set-up or a modal window) takes
// the activation of the window that was active, the answer goes back to the
// program, and the window gets the activation back in the order given. A
// box shown again by that is answered in turn, a few times at most: the
// test sees each one, and ends.
class ActivatingResponder : public RecordingResponder {
public:
    explicit ActivatingResponder(BoxCheck check = BoxCheck::Checked,
                                 GiveBack order = GiveBack::AfterTheProgramGoesOn)
        : RecordingResponder(check), order_(order)
    {
    }
    ui::Answer messageBox(const ui::MessageBoxRequest& request) override;
    QString inputBox(const ui::InputBoxRequest& request) override;
    QString fileDialog(const ui::FileDialogRequest& request) override;
    bool printerSetup(QPrinter& printer) override;
    int modal(QDialog& dialog) override;

private:
    // The answer the recording responder gives, then the activation taken
    // from the window that had it and given back.
    template <typename Answering>
    auto answerActivating(Answering answering);
    void activationAnswered(QWidget* owner);
    void giveBack(QWidget& owner);
    void giveBackLater(QWidget& owner);

    GiveBack order_;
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
