#pragma once
// The order Tab takes the user through a window: the fields first, then the
// buttons that act on them. A button that closes its window or saves what
// the fields of its frame hold comes after every one of those fields, so
// that Tab and Enter from the fields reach it once every field has been
// passed; a button that opens another window or does something else may
// stand among them. The window check holds every window to it.
//
// Tab and Shift+Tab into an option group land on its chosen option (on the
// first they meet while none is chosen). Qt hands Tab to the option of a
// group that last had the focus, chosen or not, and passes by a group the
// user has not been in for its first option. So the rule rewrites the focus
// policy of every option of the suite: only the chosen one of its group
// takes Tab (the others keep their click and arrow focus), as the choice,
// the options' enabled state and the focus leaving them change; with none
// chosen, or the chosen one unable to take the focus, every option does.

#include <QList>

#include <initializer_list>

class QAbstractButton;
class QPushButton;
class QRadioButton;
class QWidget;

namespace ui {

// Installs the rule of the chosen option's Tab stop on the application.
// Call once, after the QApplication is made (prepareApplication does).
void installChosenOptionTabStops();

// The options that answer one question with `option`, in their order: its
// button group (a program may lift its exclusion for a moment, to clear
// every option), or the auto-exclusive options of its parent.
QList<QAbstractButton*> optionsTogether(QRadioButton& option);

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

// A control where typing types text: a field that is not read-only, or a
// drop-down list one may type into.
bool takesText(const QWidget& control);

// The first control in `area` (a window, or a part of one such as a page,
// shown or not) that Tab can reach as the area stands now: where Qt puts
// the focus when none in the area has it, passing by the read-only fields
// unless nothing else can take it. Null when none can take it.
QWidget* firstToTakeFocus(QWidget& area);

} // namespace ui
