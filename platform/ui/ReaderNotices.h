#pragma once
// What a screen reader is told of changes to a window's controls. Qt hands
// each change to the reader's bridge as it is made; the reader reads it
// later, when it comes to it, and asks the control then what it is. A
// rename told so was read as a rename of the control that had the focus by
// then: the first control of a window built and shown at once, named as the
// window was built, was heard twice (its rename, then its focus), and a
// box's default button three times. So a rename is not told
// - while the control's window is not on the screen (being made or shown,
//   or hidden): no reader can know the control then, and it meets the
//   control by its name as the window shows;
// - when the program makes it untold (renameUntold): it names a control for
//   what the focus about to come is to tell.
// Nor is a window's focus told while it holds the focus aside itself
// (FocusAside): the user went nowhere; nor the focus Qt tells on the tab a
// focused tab bar turns to: the bar's rename tells the page, once; nor the
// focus of a drop-down's list as it opens, which has no name (Qt tells the
// focus of the entry it stands on as well, and that one is heard). The
// focus the menu bar gives back as its menu closes (Qt gives it back before
// the item chosen runs) is told only once the program is back in an event
// loop (after the next key, when the menu closed as Alt was pressed: the
// letter typed with it opens another menu), and only while it still rests
// there with neither a menu nor a modal window in front: an item that opens
// a window is heard by that window alone. Every other notice is told as Qt
// tells it. Installed once by prepareApplication.

class QObject;
class QString;
class QWidget;

namespace ui {

// Installs the rule above on Qt's notices. Call once, after the
// QApplication is made.
void installReaderNotices();

// The item chosen from a menu starts another program, whose window is where
// the user goes: the focus the menu bar gave back as the menu closed is not
// told. The window is heard again as it gets the activation back.
void dropFocusGivenBackByTheMenu();

// Gives the control its accessible name without telling a reader of it.
void renameUntold(QWidget& control, const QString& name);

// Gives the window itself the focus, and while it lives no notice of the
// window's focus is told: it holds the focus aside while its controls are
// disabled for a run (RunFocus.h), and the activation that comes back after
// the run's box brings the focus there first.
class FocusAside {
public:
    explicit FocusAside(QWidget& window);
    ~FocusAside();
    FocusAside(const FocusAside&) = delete;
    FocusAside& operator=(const FocusAside&) = delete;

private:
    const QObject* window_;
};

} // namespace ui
