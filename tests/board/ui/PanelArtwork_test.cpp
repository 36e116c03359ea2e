#include "board/BoardLayout.h"
#include "board/BoardScale.h"
#include "board/ui/PanelArtwork.h"
#include "board/ui/Form1.h"
#include "board/ui/mdl482_000.h"
#include "platform/ui/RawPicture.h"
#include "settings/OptionValues.h"

#include <QLabel>
#include <QResource>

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

namespace {

// Pixels in the ticket-number label boxes that are lit (brighter than the
// grey cell windows, which reach into the boxes), as the board shows
// itself on screen.
int litPixelsInLabelBoxes(Form1 &board)
{
    const QImage shot = board.grab().toImage();
    int lit = 0;
    for (int i = 1; i <= BoardLayout::CellCount; ++i) {
        const QRect box = BoardLayout::labelRect(i);
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                lit += shot.pixelColor(x, y).lightness() > 0x70;
    }
    return lit;
}

} // namespace

// With the labels on, the built-in pictures' own printed numbers must not
// show beside the labels' numbers; with them off, the pictures show theirs.
TEST(PanelArtwork, LabelsHideThePrintedNumbersAtEveryBacklight)
{
    for (int backlight = 0; backlight <= 2; ++backlight) {
        SCOPED_TRACE(backlight);
        options().resetToDefaults();
        Form1 board;
        InitBoardOptions(board);
        board.setBacklight(backlight);
        options().setCheck(Option::ShowTicketLabels, 1);
        SetProp(board);
        ASSERT_FALSE(board.lblSeiriNum(1)->isHidden());
        // Blank labels leave only what the picture shows in their boxes.
        for (int i = 1; i <= BoardLayout::CellCount; ++i)
            board.lblSeiriNum(i)->setText(QString());
        EXPECT_EQ(litPixelsInLabelBoxes(board), 0);

        options().setCheck(Option::ShowTicketLabels, 0);
        SetProp(board);
        EXPECT_GT(litPixelsInLabelBoxes(board), 60 * 10) << "the printed numbers show without labels";
    }
    options().resetToDefaults();
}

// A picture of the user's own is shown as it is, labels or not.
TEST(PanelArtwork, AUsersPictureKeepsWhatIsUnderTheLabels)
{
    options().resetToDefaults();
    Form1 board;
    InitBoardOptions(board);
    options().setCheck(Option::ShowTicketLabels, 1);
    SetProp(board);
    QImage own(709, 284, QImage::Format_RGB32);
    own.fill(Qt::white);
    board.setPicture(own);
    EXPECT_EQ(board.surface().pixelColor(BoardLayout::labelRect(5).center()), QColor(Qt::white));
    options().resetToDefaults();
}

// The board draws its pictures with the generator of the built-in ones; at
// ratio 1 that must be the very pictures the program carries.
TEST(PanelArtwork, AtRatioOneTheGeneratorMakesTheCarriedPictures)
{
    using Numbers = PanelArtwork::TicketNumbers;
    const struct { const char *file; QColor legend; Numbers numbers; } kPictures[] = {
        {":/panel/panel_off.rgb32", PanelArtwork::unlitLegend(), Numbers::Printed},
        {":/panel/panel_on.rgb32", PanelArtwork::litLegend(), Numbers::Printed},
        {":/panel/panel_off_bare.rgb32", PanelArtwork::unlitLegend(), Numbers::Bare},
        {":/panel/panel_on_bare.rgb32", PanelArtwork::litLegend(), Numbers::Bare},
    };
    for (const auto &picture : kPictures) {
        const QImage carried = RawPicture::decode(QResource(QString::fromLatin1(picture.file)).uncompressedData());
        ASSERT_FALSE(carried.isNull()) << picture.file;
        EXPECT_EQ(PanelArtwork::draw(picture.legend, picture.numbers, 1.0), carried) << picture.file;
    }
}

// Shown bigger, the built-in pictures are drawn anew at that size: the cell
// windows' edges fall on whole pixels, grey inside and panel black outside,
// nothing in between; the printed numbers still give way to the labels.
TEST(PanelArtwork, AtAScaleThePicturesAreDrawnAnewWithSharpEdges)
{
    for (double scale : {1.5, 2.0, 3.0}) {
        SCOPED_TRACE(scale);
        options().resetToDefaults();
        Form1 board;
        InitBoardOptions(board);
        board.setView(BoardView{scale, false, QString()});
        const QImage surface = board.surface();
        ASSERT_EQ(surface.size(), BoardScale::scaled(BoardLayout::boardSize(), scale));
        for (int i : {1, 25, 60}) {
            const QRect window = BoardScale::scaled(BoardLayout::degitRect(i).adjusted(-1, -1, 1, 1), scale);
            const int middle = window.center().y();
            EXPECT_EQ(surface.pixelColor(window.left(), middle), PanelArtwork::windowGrey()) << "cell " << i;
            EXPECT_EQ(surface.pixelColor(window.right(), middle), PanelArtwork::windowGrey()) << "cell " << i;
            EXPECT_EQ(surface.pixelColor(window.left() - 1, middle), QColor(0x0A, 0x0A, 0x0A)) << "cell " << i;
            EXPECT_EQ(surface.pixelColor(window.center().x(), window.top() - 1), QColor(0x0A, 0x0A, 0x0A))
                << "cell " << i;
        }
        options().setCheck(Option::ShowTicketLabels, 1);
        SetProp(board);
        for (int i = 1; i <= BoardLayout::CellCount; ++i)
            board.lblSeiriNum(i)->setText(QString());
        const QImage shot = board.grab().toImage();
        int lit = 0;
        for (int i = 1; i <= BoardLayout::CellCount; ++i) {
            const QRect box = BoardScale::scaled(BoardLayout::labelRect(i), scale);
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    lit += shot.pixelColor(x, y).lightness() > 0x70;
        }
        EXPECT_EQ(lit, 0) << "printed numbers beside the labels";
    }
    options().resetToDefaults();
}

// A picture of the user's own can only be enlarged: smoothly, from the top
// left corner, the rest of the board plain grey as at scale 1.
TEST(PanelArtwork, AUsersPictureIsEnlargedSmoothly)
{
    options().resetToDefaults();
    Form1 board;
    QImage own(400, 200, QImage::Format_RGB32);
    own.fill(Qt::white);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            own.setPixel(x, y, qRgb(0, 0, 0));
    board.setPicture(own);
    board.setView(BoardView{2.0, false, QString()});
    const QImage surface = board.surface();
    EXPECT_EQ(surface.pixelColor(10, 10), QColor(Qt::black));
    EXPECT_EQ(surface.pixelColor(790, 390), QColor(Qt::white));
    EXPECT_EQ(surface.pixelColor(810, 100), Form1::plainBackground());
    EXPECT_EQ(surface.pixelColor(100, 410), Form1::plainBackground());
    int blended = 0;
    for (int x = 396; x <= 404; ++x) {
        const QColor c = surface.pixelColor(x, 100);
        blended += c != QColor(Qt::black) && c != QColor(Qt::white);
    }
    EXPECT_GT(blended, 0) << "the black and white halves meet in a smooth step";
}
