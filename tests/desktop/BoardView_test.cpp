// The board shown bigger and full screen on a desktop with a window manager:
// its right-click menu and keys worked through the X server, the size kept
// across a restart, full screen taking the whole screen while the panel
// stays an ordinary framed window.
#include "tests/desktop/DesktopFixture.h"

#include "board/BoardLayout.h"
#include "board/BoardScale.h"

#include <QThread>

namespace {

// A full HD screen: it holds the board at x2 (1420 x 568), not at x3.
class BoardOnDesktop : public DesktopFixture
{
protected:
    QSize screenSize() const override { return QSize(1920, 1080); }
};

bool isBlack(QRgb pixel)
{
    return (pixel & 0xFFFFFF) == 0;
}

// The panel's light outer frame, not its dark inside nor the black around.
bool isLight(QRgb pixel)
{
    return qGray(pixel) > 150;
}

// A HiDPI desktop on a screen smaller than the board: ratio 2 on 1280 x
// 1024 is 640 x 512 of the board's pixels, and the board is 710 wide.
class BoardOnASmallScreen : public DesktopFixture
{
protected:
    void SetUp() override
    {
        DesktopFixture::SetUp();
        if (program)
            program->setEnvironment(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    }

    static constexpr int kRatio = 2;

    // Both ends of the board shown in `area` (screen pixels): its light frame
    // on the left and on the right, and the unlit segments of cell 10 at the
    // end of the first row.
    void expectWholeBoardIn(const QRect &area, double scale)
    {
        const QImage shown = windows->screenImage(QRect(QPoint(0, 0), session->screenSize()));
        ASSERT_FALSE(shown.isNull());
        const int middle = area.center().y();
        EXPECT_TRUE(isLight(shown.pixel(area.left() + 1, middle))) << "the left frame at " << area.left();
        EXPECT_TRUE(isLight(shown.pixel(area.right() - 2, middle))) << "the right frame at " << area.right();
        const QRect cell = BoardScale::scaled(BoardLayout::degitRect(10), scale * kRatio).translated(area.topLeft());
        EXPECT_FALSE(isBlack(shown.pixel(cell.center()))) << "cell 10";
    }
};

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

TEST_F(BoardOnASmallScreen, FitAndFullScreenShowTheWholeBoard)
{
    start();
    const QRect screen(QPoint(0, 0), session->screenSize());
    const QSize logical = session->screenSize() / kRatio;
    const double fitted = BoardScale::fitting(logical, BoardLayout::boardSize());
    ASSERT_LT(fitted, 1.0);
    const QSize fittedSize = BoardScale::scaled(BoardLayout::boardSize(), fitted) * kRatio;
    // x1 does not fit: the board opens at the size that does.
    ASSERT_TRUE(XWindowReader::waitUntil([&] { return windows->clientRect(board).size() == fittedSize; }, 5000))
        << testing::PrintToString(windows->clientRect(board));
    EXPECT_TRUE(screen.contains(windows->clientRect(board))) << testing::PrintToString(windows->clientRect(board));

    // 表示倍率, then 画面に合わせる from the keyboard: none of the sizes is
    // offered, so the first entry the keys reach is 画面に合わせる.
    const QPoint strip = windows->clientRect(board).topLeft() +
                         BoardScale::scaled(BoardLayout::chimeiRect(), fitted * kRatio).center();
    activate(board, strip);
    input->rightClickAt(strip);
    QThread::msleep(300);
    for (const char *key : {"Down", "Right", "Return"}) {
        input->key(key);
        QThread::msleep(150);
    }
    QThread::msleep(300);
    EXPECT_EQ(windows->clientRect(board).size(), fittedSize);
    EXPECT_TRUE(screen.contains(windows->clientRect(board))) << testing::PrintToString(windows->clientRect(board));
    expectWholeBoardIn(windows->clientRect(board), fitted);

    input->key("F11");
    ASSERT_TRUE(XWindowReader::waitUntil([&] { return windows->clientRect(board) == screen; }, 5000))
        << testing::PrintToString(windows->clientRect(board));
    QThread::msleep(300); // the last paint reaches the server
    const double full = BoardScale::fitting(logical, BoardLayout::boardSize());
    const QRect area = BoardScale::centred(logical, BoardLayout::boardSize(), full);
    expectWholeBoardIn(QRect(area.topLeft() * kRatio, area.size() * kRatio), full);
    input->key("Escape");
    ASSERT_TRUE(XWindowReader::waitUntil([&] { return windows->clientRect(board).size() == fittedSize; }, 5000));
    quit();
}
