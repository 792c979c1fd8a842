#pragma once
// What a screen reader hears for each control Tab reaches: a name of the
// control's own, never merely the caption of the frame around it.
//
// Qt names a field by its accessible name, else by the label beside it
// (same parent) whose buddy it is, else by the title of the group box it
// sits in; the last is one caption for every field of the frame. The rule:
// - a field (line edit, masked or not, spin or date box, text edit) has an
//   accessible name set, or a label beside it whose buddy it is: the label
//   gives the name and the tie a reader follows ("labelled by");
// - a drop-down list has that tie to its label, or stands alone in a group
//   box whose title is then its own: Qt on Linux hands a reader the list's
//   current entry as its name, whatever name it was given, and a reader
//   names the list by what is tied to it as its label (the label and the
//   titled group box around it, together);
// - a grid, table, tree or list has an accessible name set: Qt names a
//   view by nothing else;
// - a button or check box is named by its own caption (or an accessible
//   name);
// - an option button by its own caption, and Qt ties it to the question it
//   answers ("labelled by"): the titled group box it sits in (a question
//   frame, ControlNames.h, draws nothing), named by the question; a frame
//   with a name only is tied to nothing;
// - no two fields, lists or grids of the window are heard by one name.
// Each finding is one readable line naming the control.
//
// A reader is also told the window is one window: none of its parts (a
// frame, a page, a panel) is told as a window, a dialog or an alert of its
// own; a window within the window (an MDI child) is one.

#include <QList>
#include <QStringList>

class QWidget;

// The controls in `order` are the window's, in its Tab order.
QStringList checkNames(const QList<QWidget*>& order);

// What a reader hears the control within, as Qt ties them ("labelled by"):
// the names of its labels and of the titled group box around it, in Qt's
// order. An option's question is among them.
QStringList heardWithin(QWidget& control);

// The parts of the window, the child windows' aside, that a reader is told
// are windows.
QStringList checkPartsAreNoWindows(QWidget& window);
