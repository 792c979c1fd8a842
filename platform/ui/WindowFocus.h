#pragma once
// What the focus rule (FocusMoves.h) and the box rule (BoxFocus.h) remember
// of one window between its events, in one record. The record is made as
// the rules first meet the window and goes with the window, once its
// children are gone too: their focus events as they are deleted still meet
// it. A record is read only through its window's guarded pointer, so a
// window freed is never read. What belongs to one opening is cleared each
// time the program shows the window again.

#include <QPointer>
#include <QWidget>

class QFocusEvent;
class QWindow;

namespace ui {

struct WindowFocus {
    // The control that last received the focus and has not left it since,
    // as far as its own focus events go: losing the window's activation, a
    // drop-down list or the menu bar is no leaving. Empty while the window
    // opens, so that it opens with the first control to receive the focus.
    QPointer<QWidget> entered;
    // Active at least once since the program showed it: no longer opening.
    bool activeSinceShown = false;
    // The program moved the focus in the window since it lost the
    // activation (a box held back also counts as lost): the control that
    // gets the focus with the activation is entered as Tab enters it.
    bool movedWhileInactive = false;
    // A box or modal window of the program took the window's activation:
    // the control that has the focus as it comes back, moved or not, is
    // ready to type over as after a Tab.
    bool boxAnswered = false;

    // The boxes of the program shown over the window.
    int boxesHolding = 0;
    // The window got the activation while a box held it: Qt's undone until
    // the program is back in its event loop.
    bool activationHeld = false;
    // Active after a box with no control that can take the focus (a run
    // has them disabled): the first enabled again takes it.
    bool focusOwed = false;
    // The box rule's settlings of the focus still to come: the window takes
    // keys only once none is (BoxFocus.h).
    int settlesDue = 0;

    // The record of `window`, made on first use.
    static WindowFocus& of(QWidget& window);

    // Notes that `window` got the activation, after every window noted
    // before it.
    static void noteActivated(QWidget& window);

    // The shown window or dialog that got the activation last, null when
    // none has since it was shown.
    static QWidget* lastActive();

    // The program shows the window (again): it opens afresh.
    void opening();

private:
    QPointer<QWidget> window_;
    // When the window last got the activation, in the order windows get
    // it; 0 since it was shown.
    quint64 activatedAt_ = 0;
};

// A mark asked once: its value, and the mark cleared.
bool takeMark(bool& mark);

// The focus comes back to a control, or leaves it, with its window's
// activation, a drop-down list or the menu bar: no move of the user's or
// the program's.
bool comesWithActivation(const QFocusEvent& focus);

// The top-level widget whose window `window` is; null for a window of no
// widget.
QWidget* widgetOf(const QWindow& window);

} // namespace ui
