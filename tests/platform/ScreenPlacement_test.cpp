/*
 * Runs window placement through tables of screens and stored positions and compares the corner
 * that comes back. onScreens takes the window's rectangle and the list of screens and gives a
 * top-left point; grownLeft takes a widened window and one screen and gives just its x. Expected
 * values are written as sums of screen and panel sizes, so a row shows which edge decides it.
 */
#include "platform/ScreenPlacement.h"

#include "tests/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The two screens meet at x = 1280 and differ in height, 1024 against 1080, so a row can tell
// which screen's bottom edge was used.
const QRect kLeft(0, 0, 1280, 1024);
const QRect kRight(1280, 0, 1920, 1080);
const QSize kPanel(353, 173);

struct PlacementCase
{
    const char *name;
    QList<QRect> screens;
    // Top-left corner of the window; negative values are ordinary input, as for a window partly
    // off the left edge.
    QPoint stored;
    QPoint expected;
};

const PlacementCase kCases[] = {
    {"inside one screen stays", {kLeft}, {400, 300}, {400, 300}},
    {"partly off the left edge stays", {kLeft}, {-200, 300}, {-200, 300}},
    {"partly off the bottom right stays", {kLeft}, {1100, 950}, {1100, 950}},
    {"on the second screen stays", {kLeft, kRight}, {2500, 700}, {2500, 700}},
    {"across the seam stays", {kLeft, kRight}, {1200, 100}, {1200, 100}},
    {"right of the only screen comes to its right edge", {kLeft}, {3000, 500}, {1280 - 353, 500}},
    {"above and left comes to the corner", {kLeft}, {-5000, -4000}, {0, 0}},
    {"below comes to the bottom edge", {kLeft}, {100, 5000}, {100, 1024 - 173}},
    {"the unplugged right screen's place comes to the left one", {kLeft}, {2500, 700}, {1280 - 353, 700}},
    {"beyond the second screen comes onto it", {kLeft, kRight}, {4000, 100}, {1280 + 1920 - 353, 100}},
    {"below the taller second screen comes onto the nearer", {kLeft, kRight}, {1500, 1100}, {1500, 1080 - 173}},
    {"no screen known leaves it", {}, {-5000, -5000}, {-5000, -5000}},
};

TEST(ScreenPlacement, AWindowOnAScreenStaysAndOneOnNoneComesOntoTheNearest)
{
    for (const PlacementCase &c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScreenPlacement::onScreens(QRect(c.stored, kPanel), c.screens), c.expected);
    }
}

TEST(ScreenPlacement, AWindowLargerThanTheScreenKeepsItsTopLeftOnIt)
{
    // The window is 710 by 500, so lining up its right edge would give 640 - 710 = -70; the
    // top-left corner has to win.
    const QRect small(0, 0, 640, 480);
    EXPECT_EQ(ScreenPlacement::onScreens(QRect(QPoint(2000, 2000), QSize(710, 500)), {small}), QPoint(0, 0));
}

// The panel widened for its preview (594 pixels for 353) moves left only as
// far as its right edge needs to stay on the screen.
TEST(ScreenPlacement, AWindowGrownPastTheRightEdgeMovesLeftJustEnough)
{
    // The left edge moves to screen right minus 594, here 1280 - 594 = 686, but not past the
    // screen's own left edge: 500 - 594 = -94 becomes 0. A window that already starts at -50 is
    // not pulled back to the right.
    const struct { const char *name; int left; QRect screen; int expected; } cases[] = {
        {"room on the right: stays", 100, kLeft, 100},
        {"at the bottom right: its right edge comes to the screen's", 1280 - 353, kLeft, 1280 - 594},
        {"partly past the right edge: the same", 1200, kLeft, 1280 - 594},
        {"exactly fitting: stays", 1280 - 594, kLeft, 1280 - 594},
        {"a screen narrower than the window: its left edge", 100, QRect(0, 0, 500, 400), 0},
        {"pushed off the left edge: stays there", -50, QRect(0, 0, 500, 400), -50},
        {"on the second screen: that screen's edge", 1280 + 1920 - 353, kRight, 1280 + 1920 - 594},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScreenPlacement::grownLeft(QRect(c.left, 500, 594, 173), c.screen), c.expected);
    }
}

} // namespace
