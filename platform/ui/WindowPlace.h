#pragma once
// Putting a top-level window at a place chosen for its frame. Qt learns a
// window's frame only once the window manager has framed it: until then a
// place is worked out with a frame borrowed from another window, and the
// keeper puts the window where it belongs once the manager has answered.
// Where a centred window goes is decided here once, for the message boxes,
// the windows the programs centre (Centra_Formulario and Centra_Pantalla)
// and a window widened to show its title alike.

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QList>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;
class QWindow;

namespace ui {

// The frame the window manager has drawn around the widget's window, asked
// of its window each time; none before it is framed, or for a child widget.
QMargins drawnFrame(const QWidget& widget);

// The frame the window will have: its own once drawn, else that of `model`
// (a window of the same program the manager has framed), else none.
QMargins expectedFrame(const QWidget& window, const QWidget* model);

// The rule for a centred window, in screen pixels: where the window's own
// corner (inside its frame) goes, for a window of `size` in a frame of
// `frame`'s margins, centred over `over` and kept on the screen's free area
// `free`.
// - The frame's corner stands half the difference of the frame's and
//   `over`'s sizes from `over`'s corner, each way, the fraction dropped: a
//   frame an odd number of pixels narrower (or lower) stands half a pixel
//   left of (or above) the middle. A frame larger than `over` starts left
//   of (or above) it.
// - The frame is then kept on `free`: moved left (up) as far as it needs to
//   end inside it, then right (down) as far as it needs to start inside it.
//   A frame that fits keeps all four edges inside; one wider (higher) than
//   `free` starts at its left (top) edge, so its title bar stays reachable.
//   An empty `free` keeps nothing.
QPoint centredPlace(const QRect& over, const QSize& size, const QMargins& frame, const QRect& free);

// The rule for the top-level widget `window`: over the frame of `owner`
// when it is visible (a window's frame as the manager drew it, a child
// widget's own rectangle), else over the screen's free area; kept on the
// free area of the screen under the owner's middle, else of the window's
// screen. The size is the one the window is held to (its fixed size), not a
// size the manager reports in passing; the frame is expectedFrame()'s, with
// the owner's window as the model, or the active window without an owner.
// Without a screen and without a visible owner the window stays where it is.
QPoint centredPlace(const QWidget& window, const QWidget* owner);

// Keeps the top-level widget `window` centred by centredPlace() over
// `owner` (null: the screen): it is put there now, again as it is shown
// (between the centring and the showing it may have taken another size;
// shown again, it keeps where it was), and held there by a PlaceKeeper
// until the window manager has framed it, should its frame not be the one
// its owner has. Centring it again changes its owner; an owner closed since
// counts as none.
void keepCentred(QWidget& window, const QWidget* owner);

// Widens the window to `width`, a fixed one staying fixed. A window placed
// by its program grows about its middle by the centring rule, over the
// frame it had, kept on its screen.
void widenAboutItsMiddle(QWidget& window, int width);

// While the window manager frames a window, Qt may hear a passing position
// (the corner of the new frame) and send it back with the next size the
// window asks for: the window would open in the screen's corner. Once the
// window is framed and shown, any other place is undone until the manager
// has answered with its place and the window is active there. Then the user
// may move it; only the manager's late answer with a place heard while it
// framed the window is still undone. A window manager that will not have the
// window there is given up on after a few tries.
//
// The place is the window's own corner (inside its frame), never the
// widget's pos(), which is its frame's corner; and the window is only ever
// sent to its place: a window sent to its frame's corner first, for it to
// move at all, stayed a title bar too high whenever the manager's last
// answer was that move.
//
// Made as the window is shown (the widget's own show event), as a child of
// `owner` (the widget, or what keeps its place); it lives until the user
// moves the window.
class PlaceKeeper : public QObject {
public:
    PlaceKeeper(QObject& owner, QWindow& window, std::function<QPoint()> place);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int MostTries = 5;
    std::function<QPoint()> place_;
    int tries_ = 0;
    // Whether the manager has answered the last place the window was sent
    // to; where it was shown is answered before it is shown.
    bool answered_ = true;
    // Shown and active in its place: the user may move it now.
    bool settled_ = false;
    // The places Qt heard of while the window was framed, which a late
    // answer of the manager may bring back.
    QList<QPoint> heard_;
};

} // namespace ui
