#pragma once
// A check that runs before the user leaves a page of a tab control, so that
// a change it refuses never happens: the page, the focus and what a screen
// reader says stay where they were, and only the check's box is seen. Qt
// turns the page first and tells afterwards; a check run then would let the
// focus visit the other page and come back.
//
// The guard takes the user's ways of turning the page before the tab
// control acts on them: a press of the left button on another tab of its
// strip, the strip's arrow keys, the wheel over it and Alt with a tab's
// access key (where two tabs share a key, each press goes to the next of
// them after the current tab). Ctrl+Tab and Ctrl+Shift+Tab are turned by
// the desktop keys (Keyboard.h), which ask the guard first. A disabled or
// hidden tab is never a target. A change the program makes
// (setCurrentIndex) is not checked.

#include <functional>

class QTabWidget;

namespace ui {

// True lets the page change from `from` to `to`; false keeps `from`, the
// check having told the user why.
using PageLeavingCheck = std::function<bool(int from, int to)>;

// Runs `check` before every change of page the user asks of `pages`.
void checkBeforeLeavingPage(QTabWidget& pages, PageLeavingCheck check);

// Whether the user may turn `pages` to page `to` now: the guard's check, or
// true without a guard.
bool mayTurnPage(QTabWidget& pages, int to);

} // namespace ui
