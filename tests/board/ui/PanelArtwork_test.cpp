#include "board/BoardLayout.h"
#include "board/ui/Form1.h"

#include <gtest/gtest.h>

namespace {

bool isWindowGrey(const QColor &c)
{
    return c.red() == c.green() && c.green() == c.blue() && c.red() >= 0x40 && c.red() <= 0xA0;
}

bool isPanelBlack(const QColor &c)
{
    return c.red() < 0x20 && c.green() < 0x20 && c.blue() < 0x20;
}

} // namespace

// The printed cell windows must lie under the fare cells: grey all over each
// cell, black panel just beside it.
TEST(PanelArtwork, CellWindowsSitUnderTheCells)
{
    Form1 board;
    for (int picture = 0; picture <= 1; ++picture) {
        const QImage image = board.imgRes(picture);
        ASSERT_EQ(image.size(), QSize(709, 284));
        for (int i = 1; i <= BoardLayout::CellCount; ++i) {
            const QRect cell = BoardLayout::degitRect(i);
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= std::min(cell.right(), 708); ++x)
                    ASSERT_TRUE(isWindowGrey(image.pixelColor(x, y))) << "cell " << i << " at " << x << "," << y;
            const int middle = cell.center().y();
            EXPECT_TRUE(isPanelBlack(image.pixelColor(cell.left() - 3, middle))) << "left of cell " << i;
            if (i % 10 != 0) {
                EXPECT_TRUE(isPanelBlack(image.pixelColor(cell.right() + 3, middle))) << "right of cell " << i;
            }
        }
        const QRect strip = BoardLayout::chimeiRect();
        EXPECT_TRUE(isWindowGrey(image.pixelColor(strip.center())));
        EXPECT_TRUE(isWindowGrey(image.pixelColor(strip.topLeft())));
    }
}

TEST(PanelArtwork, LitPanelTintsTheLegendsOnly)
{
    Form1 board;
    const QImage off = board.imgRes(0), on = board.imgRes(1);
    int whiteLegend = 0, greenLegend = 0;
    const QRect label = BoardLayout::labelRect(25);
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x) {
            whiteLegend += off.pixelColor(x, y) == QColor(0xFF, 0xFF, 0xFF);
            greenLegend += on.pixelColor(x, y) == QColor(0xC8, 0xFF, 0xC8);
        }
    EXPECT_GT(whiteLegend, 10);
    EXPECT_EQ(greenLegend, whiteLegend);
    const QRect cell = BoardLayout::degitRect(25);
    EXPECT_EQ(off.copy(cell), on.copy(cell));
}
