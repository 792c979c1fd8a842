#pragma once
// The order Tab takes the user through a window: the fields first, then the
// buttons that act on them. A button that closes its window or saves what
// the fields of its frame hold comes after every one of those fields, so
// that Tab and Enter from the fields reach it once every field has been
// passed; a button that opens another window or does something else may
// stand among them. The window check holds every window to it.

#include <initializer_list>

class QPushButton;
class QWidget;

namespace ui {

// Puts the controls, in the order given, at the end of their window's Tab
// order: after every field, whatever order the window made them in.
void putLastInTabOrder(std::initializer_list<QWidget*> controls);

// The button saves what the fields of its frame hold (a "Grabar" that may
// keep the window open for the next record): it goes after them as a
// closing button does. Call once as the button is made; a button that
// only closes its window or is the window's default needs no mark.
void setSavesFields(QPushButton& button);

// The window marked the button as saving its fields.
bool savesFields(const QPushButton& button);

// A field that shows a value and takes no typing: the user can read it and
// do nothing there.
bool isReadOnlyField(const QWidget& control);

// The first control in `area` (a window, or a part of one such as a page,
// shown or not) that Tab can reach as the area stands now: where Qt puts
// the focus when none in the area has it, passing by the read-only fields
// unless nothing else can take it. Null when none can take it.
QWidget* firstToTakeFocus(QWidget& area);

} // namespace ui
