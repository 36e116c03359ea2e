// The board shown bigger and full screen on a desktop with a window manager:
// its right-click menu and keys worked through the X server, the size kept
// across a restart, full screen taking the whole screen while the panel
// stays an ordinary framed window.
#include "tests/desktop/DesktopFixture.h"

#include "board/BoardLayout.h"
#include "board/BoardScale.h"

#include <QThread>

namespace {

using BoardOnDesktop = DesktopFixture;

bool isBlack(QRgb pixel)
{
    return (pixel & 0xFFFFFF) == 0;
}

} // namespace

TEST_F(BoardOnDesktop, TheMenuAndTheKeysSizeTheBoardAndTheSizeIsKept)
{
    start();
    const QPoint at = windows->clientRect(board).topLeft();
    activate(board, boardStrip());
    const auto boardSizeBecomes = [&](double scale) {
        const QSize wanted = BoardScale::scaled(BoardLayout::boardSize(), scale);
        return XWindowReader::waitUntil([&] { return windows->clientRect(board).size() == wanted; }, 5000);
    };

    // 表示倍率, then its second entry, ×1.5, from the keyboard in the menu.
    input->rightClickAt(boardSurface());
    QThread::msleep(300);
    for (const char *key : {"Down", "Right", "Down", "Return"}) {
        input->key(key);
        QThread::msleep(150);
    }
    ASSERT_TRUE(boardSizeBecomes(1.5)) << testing::PrintToString(windows->clientRect(board));
    EXPECT_EQ(windows->clientRect(board).topLeft(), at) << "the board grows from its corner";

    input->keyWithControl("equal");
    EXPECT_TRUE(boardSizeBecomes(2.0));
    input->keyWithControl("minus");
    EXPECT_TRUE(boardSizeBecomes(1.5));
    quit();

    start();
    EXPECT_EQ(windows->clientRect(board).size(), BoardScale::scaled(BoardLayout::boardSize(), 1.5))
        << "the size chosen is kept";
    activate(board, boardStrip());
    input->keyWithControl("0");
    EXPECT_TRUE(boardSizeBecomes(1.0));
    quit();
}

TEST_F(BoardOnDesktop, F11ShowsTheBoardAloneOnTheWholeScreenAndEscBringsItBack)
{
    start();
    const Places before = places();
    activate(board, boardStrip());
    input->key("F11");
    const QRect screen(QPoint(0, 0), session->screenSize());
    ASSERT_TRUE(XWindowReader::waitUntil([&] { return windows->clientRect(board) == screen; }, 5000))
        << testing::PrintToString(windows->clientRect(board));
    QThread::msleep(300); // the last paint reaches the server

    // Centred at the largest scale that fits, black around it.
    const double scale = BoardScale::fitting(screen.size(), BoardLayout::boardSize());
    const QRect area = BoardScale::centred(screen.size(), BoardLayout::boardSize(), scale);
    const QImage shown = windows->screenImage(screen);
    ASSERT_FALSE(shown.isNull());
    for (const QPoint &corner : {screen.topLeft(), screen.bottomRight(), QPoint(area.center().x(), area.top() - 2),
                                 QPoint(area.center().x(), area.bottom() + 2)})
        if (screen.contains(corner) && !area.contains(corner)) {
            EXPECT_TRUE(isBlack(shown.pixel(corner))) << corner.x() << "," << corner.y();
        }
    // The panel's frame at the board's top-left corner and a lit segment
    // of the unlit "8"s in cell 25, where the scale puts them.
    const QRect cell = BoardScale::scaled(BoardLayout::degitRect(25), scale).translated(area.topLeft());
    EXPECT_FALSE(isBlack(shown.pixel(cell.center()))) << "cell 25";
    EXPECT_FALSE(isBlack(shown.pixel(area.topLeft() + QPoint(1, int(area.height() / 2)))))
        << "the panel's light frame";

    // The panel is still an ordinary window with its frame, where it was.
    EXPECT_EQ(windows->clientRect(panel), before.panel);
    EXPECT_EQ(windows->frameRect(panel), before.panelFrame);

    input->key("Escape");
    ASSERT_TRUE(XWindowReader::waitUntil([&] { return windows->clientRect(board) == before.board; }, 5000))
        << testing::PrintToString(windows->clientRect(board));
    quit();
}
