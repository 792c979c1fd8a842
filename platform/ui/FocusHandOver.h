#pragma once
// A box closing hands the X input focus to the window it belongs to itself,
// and the keys still on their way to the box follow it there when a key of
// the user's closed the box.
//
// On X the server sends each key to the window holding the input focus. A
// box unmapped while it holds it leaves the focus to no window of the
// program until the window manager gives it to the window beneath; keys
// typed in between (Enter answers the box, the value typed at once) are
// lost at the server, before the program can see them. A client holding
// the focus may move it between its own windows (ICCCM 4.1.7), so as a
// window with a transient parent (a box, a chooser, a modal window) is
// hidden while it holds the X focus, the focus goes to that parent before
// the unmap reaches the server.
//
// Keys the server sent before that request reached it are still addressed
// to the box, which Qt has hidden (or deleted) and whose keys it drops
// before any filter sees them. From the hand-over until the box's focus-out
// such key presses and releases are re-addressed, as X events, to the
// window the box belongs to when the box was closed by a key of the user's
// (ReaderKeys::closedByAKey); the keys of a box the program closed keep
// their address and act nowhere. Which control then takes the keys is
// decided by the box rule (BoxFocus.h) and the key rule (ReaderKeys.h).
//
// Only on the X platform; elsewhere nothing is installed, which is why the
// offscreen tests cannot reach it: it is tried on a live X display.

namespace ui {

class ReaderKeys;

// `readerKeys` tells the boxes closed by a key; without it no key is
// re-addressed.
void installFocusHandOver(const ReaderKeys* readerKeys);

} // namespace ui
