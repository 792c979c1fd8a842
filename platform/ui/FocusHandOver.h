#pragma once
// A box closing hands the X input focus to the window it belongs to itself.
//
// On X the server sends each key to the window holding the input focus. A
// box unmapped while it holds it leaves the focus to no window of the
// program until the window manager gives it to the window beneath; keys
// typed in between (Enter answers the box, the value typed at once) are
// lost at the server, before the program can see them. A client holding
// the focus may move it between its own windows (ICCCM 4.1.7), so as a
// window with a transient parent (a box, a chooser, a modal window) is
// hidden while it holds the X focus, the focus goes to that parent before
// the unmap reaches the server. Which control then takes the keys is still
// decided by the box rule (BoxFocus.h) and the key rule (ReaderKeys.h).
//
// Only on the X platform; elsewhere nothing is installed.

namespace ui {

void installFocusHandOver();

} // namespace ui
