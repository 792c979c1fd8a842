#pragma once
// What every program of the suite (and every test program) sets once, right
// after its QApplication exists: the desktop's style, with the arrows going
// over a menu's disabled items too, the one window font, in which the
// windows' sizes hold their texts, a palette whose texts are readable in every state
// (Palette.h), the desktop's keyboard (Keyboard.h: Enter that presses a
// focused button, Tab that leaves a grid, the arrows, Alt and the access
// keys, Ctrl+Tab), the desktop's mouse (Mouse.h: a click into an empty
// masked field), every way out of a window through its own exit, Escape
// among them (WindowExit.h), the focus moves that entry handling answers to
// (FocusMoves.h), Tab onto the chosen option (TabOrder.h), tab bars named
// by their page in use (ControlNames.h), what a screen reader is told each
// part of a window is (ReaderRoles.h) and which renames it is told
// (ReaderNotices.h), windows as wide as their titles, and
// Qt's own dialogs and buttons in Spanish; the order in which the rules see
// each event is stated at prepareApplication. The application itself is
// ui::Application, which keeps a box from keys typed before it could be
// seen (BoxKeys.h) and delivers the keys from the window system by the
// screen reader's rule (ReaderKeys.h).

#include <QApplication>

#include <memory>

class QFont;
class QString;
class QLineEdit;
class QWidget;

namespace ui {

class BoxKeys;
class ReaderKeys;

// The QApplication of every program of the suite, and of every test program:
// keys from the window system reach the program by BoxKeys' rule, then by
// ReaderKeys'.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    ~Application() override;

    bool notify(QObject* receiver, QEvent* event) override;

    ReaderKeys& readerKeys();

private:
    // Made first: making the key rule already sends the application events.
    std::unique_ptr<BoxKeys> boxKeys_;
    // Null until made: making it already sends the application events.
    ReaderKeys* readerKeys_ = nullptr;
};

// The suite's window font: an 8-point sans serif at 96 dots per inch, held
// in pixels because the windows are sized in pixels.
QFont applicationFont();

// A font `points` points larger than `base`, whether `base` holds its size
// in points or in pixels (the application font holds pixels).
QFont largerFont(const QFont& base, int points);

// Sets the application font and the readable palette, installs the rules
// below, and loads Qt's Spanish translations (when the system has them).
// Call once, after the QApplication is made.
//
// Each event from the window system meets two rules first, in
// Application::notify, before any filter sees it: the box's keys rule
// (BoxKeys.h) drops a key that would answer a box not yet on the screen a
// person's reaction time; then keys reach the program by the key rule
// (ReaderKeys.h), which also takes each shortcut a key matched as that key's
// delivery. Then every event, a key handed back too, passes the
// application's filters in this order, each seeing what the ones before it
// let through, before the receiver's own filters and handlers:
// 1. the focus rule (FocusMoves.h), with the page turn's focus and the box
//    rule: every filter and handler after it sees focus events judged;
// 2. the ways out of a window (WindowExit.h): it notes what is typed before
//    the keyboard's rules act on a key, and takes Escape;
// 3. the desktop's mouse (Mouse.h);
// 4. the desktop's keyboard (Keyboard.h);
// 5. the chosen option's Tab stop (TabOrder.h);
// 6. the tab bars' names (ControlNames.h);
// 7. windows widened to show their whole title;
// 8. on X, the focus handed over as a box closes (FocusHandOver.h), which
//    only watches windows being shown; its filter of X events re-addresses
//    the keys still on their way to a box a key closed, before Qt reads
//    them.
// The parts' roles for a reader (ReaderRoles.h) are no filter: Qt asks
// them of each part a reader meets; nor is what a reader is told of renames
// (ReaderNotices.h), which sits on Qt's notices and watches the keys, ahead
// of every filter above, eating none.
void prepareApplication();

// The font a window manager draws titles in, as wide as the common ones or
// wider: a bold sans serif of 10 points (their defaults are bold, 8 to 10
// points), or the desktop's own title-bar font where Qt can tell it and it
// is wider.
QFont titleBarFont();

// The least width of a window whose title bar shows `title` whole: the
// title in the title-bar font beside the window's icon and the title bar's
// buttons. Every window and box of the suite is at least this wide (the
// programs widen a narrower one as it is shown).
int widthForTitle(const QString& title);

// The same for a window as it stands: its title's width when the window
// has a title bar, 0 when it has none (a frameless window, a pop-up, a
// window that left out its title).
int widthForTitle(const QWidget& window);

// A password field that echoes "*" for each character typed.
void setStarEcho(QLineEdit& field);

// A window of fixed size: no maximise button (the hint needs Qt's
// customised frame to take effect) and no resizing. A window that set its
// own title-bar buttons (with Qt::CustomizeWindowHint) keeps them; any other
// gets the title, system menu and close button. Call before showing it.
void setFixedWindow(QWidget& window, int width, int height);

} // namespace ui
