#pragma once
// What a screen reader is told a window's parts are. Qt tells a reader that
// a frame (QFrame, and the classes built on it that have no part of their
// own, such as a rubber band) is a window's frame wherever it is placed,
// and a dialog or message box placed inside another window is told as a
// window too; the Linux bridge hands each on as a window of its own, so a
// reader announces windows inside the one window. Here such a part that is
// not a window is told as what it is: a frame drawn as a line is a
// separator, anything else a plain part of its window, as a bare container
// is. A window keeps what Qt tells of it. (A main window placed inside
// another keeps Qt's own part, which tells its docks and bars; the suite
// places none so.) A dialog's row of buttons and a tab widget are told
// focused only when they hold the focus themselves, not while their focus
// proxy (the default button, the tab bar) has it, and a tab bar's current
// tab only while its bar has it (ReaderTabBar.h): a reader asking for the
// focus is told of the one control that has it.

namespace ui {

// Installs the rule for every window of the application (prepareApplication
// does). Call once, after the QApplication is made.
void installReaderRoles();

} // namespace ui
