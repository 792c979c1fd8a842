#pragma once
// A box never takes a key typed before it could be seen. The window manager
// gives a box the keyboard a few milliseconds after the program shows it, so
// a key typed right after the one that asked for the box goes to the box's
// own window, unseen. A key press from the window system that would answer a
// modal window (a message box, an input box, a modal form) is dropped while
// that window has been on the screen (exposed) for less than a person's
// reaction time, boxReactionMs(). Such keys are Return, Enter, Space, Escape,
// Alt with a letter or digit, and in a message box the plain letter of one
// of its buttons; a letter typed at once into a form's field goes on, and so
// does a blank: Space in a text field types. A key held down answers a box
// only when its first press there went on. The release of a dropped key goes
// on: Qt acts on no release without its press. A window a key of the user's
// opened takes the keys typed after that key whenever they come
// (ReaderKeys::takesKeysTypedAhead): the rule keeps no key from it. Keys the
// reader's bridge hands back (ReaderKeys.h) were judged as they were typed,
// and keys the program sends itself are no user's: both go on.
// Application::notify shows this rule every event before the key rule.

#include <QPointer>
#include <QWindow>

#include <unordered_map>

class QEvent;
class QKeyEvent;
class QObject;

namespace ui {

class ReaderKeys;

class BoxKeys {
public:
    // True when the event, on its way to `receiver`, is a key to drop as
    // above; `keyRule` tells the windows that take keys typed ahead. Also
    // notes when windows are exposed and hidden.
    bool drops(QObject& receiver, QEvent& event, const ReaderKeys& keyRule);

private:
    // The last key first pressed, not yet released, and where it went.
    struct Press {
        QPointer<QWindow> window;
        int key = 0;
        bool dropped = false;
    };
    struct Exposure {
        QPointer<QWindow> window;
        qint64 since = 0;
    };

    bool dropsKey(QWindow& window, QKeyEvent& key);
    bool seenLongEnough(const QWindow& window) const;
    bool pressedThere(const QWindow& window, const QKeyEvent& key) const;
    void noteExposure(QWindow& window, const QEvent& event);

    Press held_;
    std::unordered_map<const QWindow*, Exposure> exposed_;
};

// How long a modal window must have been on the screen before a key from the
// window system answers it: a person's reaction time, 100 ms, in the
// programs. 0 turns the rule off: test programs set it, so that their boxes
// answer at once.
int boxReactionMs();
void setBoxReaction(int ms);

} // namespace ui
