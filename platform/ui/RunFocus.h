#pragma once
// The focus while a window runs its work with its controls disabled. Left
// to Qt, each control disabled while it has the focus passes it on to the
// next, which the run disables in turn: a screen reader hears them one by
// one. The focus goes aside to the window itself before the run disables
// anything, so nothing passes on, and a reader hears nothing of it while
// the run lasts (ReaderNotices.h: FocusAside); once the run has enabled its controls
// again, the focus goes back to the control the user left it in, unless the
// run put it elsewhere meanwhile. A box the run showed answers as any box
// does (BoxFocus.h): the window gets the activation back with the focus
// where it rests by then.

#include <QPointer>
#include <QWidget>

#include <memory>

namespace ui {

class FocusAside;

class RunFocus {
public:
    // Takes the focus aside in the window that has it; nothing when none
    // has.
    RunFocus();
    ~RunFocus();
    RunFocus(const RunFocus&) = delete;
    RunFocus& operator=(const RunFocus&) = delete;

    // The run has enabled its controls again: the focus goes back to the
    // control it was taken from, when it still rests aside and the control
    // can take it.
    void giveBack();

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> left_;
    std::unique_ptr<FocusAside> aside_;
};

} // namespace ui
