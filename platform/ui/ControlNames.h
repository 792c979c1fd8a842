#pragma once
// How a screen reader hears a window's controls: each field, list and grid
// by the caption that stands for it on the window. Qt names a field by its
// accessible name, else by the label beside it whose buddy it is (which
// also ties the two for a reader: "labelled by", how a reader names a
// drop-down list), else by its group box's title, one caption for every
// field of the frame. Captions and access keys stay as they are.

#include <QStringList>

#include <initializer_list>
#include <utility>

class QGroupBox;
class QLabel;
class QWidget;

namespace ui {

// Ties the label to the control it stands for: the label becomes the
// control's buddy when it lies beside it (same parent) and has no '&' that
// a buddy would turn into an access key (one that has is left as it is).
// A control that Qt does not name by its buddy's caption (not beside it, not
// its buddy, a grid or a button) is named by the caption as drawn; a
// drop-down list is named by the tie alone (Qt on Linux hands a reader its
// entry as its name), so its label lies beside it.
void tieLabel(QLabel& label, QWidget& control);
void tieLabels(std::initializer_list<std::pair<QLabel*, QWidget*>> labelsAndControls);

// Names the control by the captions that together stand for it (a row's and
// a column's), as a user reads them: in order, joined by a blank, without
// access-key marks and trailing colons. Call it again when a caption changes.
void nameByCaptions(QWidget& control, const QStringList& captions);

// Names the control (a grid: Qt names a view by its accessible name alone)
// by the title of the group box it sits in.
void nameByFrame(QWidget& control);

// Sets the group box's title, and names the grids and lists it frames by it.
void setFrameTitle(QGroupBox& frame, const QString& title);

// A frame of its own, drawn as nothing and taking no room beyond its
// options, for the options that answer `question` where they share their
// frame with other fields or their frame has no title: a screen reader
// hears each option by its caption, labelled by the question. Rename it
// with setAccessibleName when the question's caption changes.
QGroupBox* questionFrame(QWidget& parent, const QString& question);

// The widget is such a frame: its title is there for a reader, not drawn.
bool isQuestionFrame(const QWidget& widget);

// Every tab bar of the application is named by the caption of its page in
// use, as the page changes. Qt's name for a tab bar is that caption, but Qt
// tells a reader of no change to it, and a reader keeps the name it read
// first (the first page's); a name set is told. A tab bar that lies on a
// page of another tab control is named by that page's caption first: the
// focus comes to it as that page is turned to, and it is all a reader
// hears of the turn. Installed once by prepareApplication.
void installTabBarNames();

// The control the focus is given as a page of a tab control is turned to
// is heard by the page's caption before its own name ("Resumen de
// comprobantes Resumen"), as the turn is all the user did, until it loses
// the focus on its shown page (not to a box or a list of its own: it gets
// it back), or its page shows without the focus coming to it; a name the
// program gives it meanwhile stays. A control already heard with the
// caption (a tab bar on the page) keeps its name. A reader keeps the names
// it has read and learns a rename only when told, and it hears a told
// rename of the control it holds focused: so the name is told while the
// control is hidden or has lost the focus, never as the focus comes.
// - nameAsPageTurnedAway: the control the focus will come back to on a page
//   turned away (hidden) is named so now, told; also one that comes to take
//   the focus there while the page is hidden, as a reader may know it;
// - nameAsPageTurnedTo: the control the focus is given on a page shown for
//   the first time, or not named for the turn back (the program changed the
//   page in the same go as it turned to it), is named untold
//   before the focus is given (ReaderNotices.h): no reader has met it yet,
//   and the focus tells it;
// - giveBackOwnName: a control so named that the focus will no longer come
//   to at the turn gets back the name it had, told (it is hidden then).
void nameAsPageTurnedAway(QWidget& control, const QString& caption);
void nameAsPageTurnedTo(QWidget& control, const QString& caption);
void giveBackOwnName(QWidget& control);

// The label's caption as it is drawn: a label with a buddy shows its access
// key underlined, its '&' marks not.
QString drawnCaption(const QLabel& label);

} // namespace ui
