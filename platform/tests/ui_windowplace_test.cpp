// The one rule for a centred window, message box or form alike: where the
// window's own corner goes for its frame to stand over its owner's middle
// (or the screen's), kept on the screen's free area.

#include "ui/WindowPlace.h"

#include <QDialog>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// What the window is centred over (its owner's frame, or the free area
// itself when it has none), the window's size, its frame's margins, the
// screen's free area, and the window's own corner.
struct CentredCase {
    QRect over;
    QSize size;
    QMargins frame;
    QRect free;
    QPoint place;
};

const QRect Screen(0, 0, 1280, 1024);
const QRect BelowTaskBar(0, 30, 1280, 994);
const QMargins Borders(1, 20, 1, 1);

class CentredPlace : public ::testing::TestWithParam<CentredCase> {};

TEST_P(CentredPlace, PutsTheFrameOverTheMiddleAndKeepsItOnTheScreen)
{
    const CentredCase& c = GetParam();
    EXPECT_EQ(ui::centredPlace(c.over, c.size, c.frame, c.free), c.place);
}

INSTANTIATE_TEST_SUITE_P(
    BoxesAndWindows, CentredPlace,
    ::testing::Values(
        // Fits: half the difference each way, the fraction dropped (a frame
        // an odd number of pixels smaller leans half a pixel left and up).
        CentredCase{{0, 0, 800, 600}, {301, 201}, {}, Screen, {249, 199}},
        CentredCase{{0, 0, 800, 600}, {300, 200}, {}, Screen, {250, 200}},
        CentredCase{{0, 0, 801, 601}, {300, 200}, {}, Screen, {250, 200}},
        // A title bar of 20 and borders of 1 count in the window's size.
        CentredCase{{0, 0, 800, 600}, {300, 200}, Borders, Screen, {250, 209}},
        CentredCase{{100, 50, 690, 480}, {390, 261}, Borders, Screen, {250, 169}},
        // An owner that stands off the screen's corner, with its own frame.
        CentredCase{{-4, -4, 650, 513}, {414, 342}, Borders, Screen, {114, 91}},
        // Larger than its owner: it starts left of and above it, the
        // fraction dropped towards the left and the top as well.
        CentredCase{{150, 100, 800, 600}, {1001, 700}, {4, 30, 4, 4}, Screen, {49, 63}},
        CentredCase{{150, 100, 800, 600}, {1001, 701}, {4, 30, 4, 4}, Screen, {49, 62}},
        // ... but never left of or above the free area: its title bar stays
        // reachable, below a task bar too.
        CentredCase{{0, 0, 800, 600}, {1001, 700}, {4, 30, 4, 4}, Screen, {4, 30}},
        CentredCase{{0, 0, 800, 600}, {1001, 700}, {4, 30, 4, 4}, BelowTaskBar, {4, 60}},
        CentredCase{{-40, 10, 300, 200}, {400, 300}, Borders, Screen, {1, 20}},
        // Over an owner by the screen's right and bottom edges, a window
        // that fits the free area is moved back inside it.
        CentredCase{{900, 800, 400, 300}, {500, 400}, Borders, Screen, {779, 623}},
        CentredCase{{1100, 900, 400, 300}, {200, 100}, Borders, Screen, {1079, 923}},
        // Larger than the free area: it starts at its left and top edges.
        CentredCase{{900, 800, 400, 300}, {1400, 1100}, Borders, Screen, {1, 20}},
        CentredCase{Screen, {1400, 1100}, Borders, BelowTaskBar, {1, 50}},
        // No owner: over the free area itself.
        CentredCase{Screen, {301, 201}, Borders, Screen, {489, 421}},
        CentredCase{BelowTaskBar, {301, 201}, Borders, BelowTaskBar, {489, 436}},
        // A free area that starts off the origin (a second screen on the left).
        CentredCase{{-1000, 100, 600, 400}, {301, 201}, {}, {-1280, 0, 1280, 1024}, {-851, 199}},
        // No free area: kept nowhere (a child widget inside its parent).
        CentredCase{{0, 0, 800, 600}, {1001, 700}, {4, 30, 4, 4}, {}, {-101, -37}}));

// The widget's rule gathers what the arithmetic takes: the owner's frame
// when it is visible, else the screen's free area; the size the window is
// held to; until the window is framed, the frame its owner has.
TEST(CentredPlaceOfAWindow, TakesTheVisibleOwnerOrTheScreen)
{
    QWidget owner;
    owner.setGeometry(40, 30, 600, 400);
    QDialog window;
    window.setFixedSize(300, 200);
    const QRect free = window.screen()->availableGeometry();
    const QPoint overScreen = ui::centredPlace(free, {300, 200}, {}, free);
    EXPECT_EQ(ui::centredPlace(window, nullptr), overScreen);
    EXPECT_EQ(ui::centredPlace(window, &owner), overScreen);   // hidden: no owner

    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    EXPECT_EQ(ui::centredPlace(window, &owner),
              ui::centredPlace(owner.frameGeometry(), {300, 200}, ui::drawnFrame(owner), free));
}

} // namespace
