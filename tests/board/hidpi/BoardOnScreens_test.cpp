// The board on screens of other pixel ratios: every picture is made at the
// ratio of the screen it is on, made again when it moves to another, and on
// a screen of ratio 1 is exactly the picture it always was.
#include "board/BoardLayout.h"
#include "board/BoardScale.h"
#include "board/ui/Backlight.h"
#include "board/ui/BoardViewMenu.h"
#include "board/ui/Form1.h"
#include "board/ui/LcdBoard.h"
#include "board/ui/M_Degit.h"
#include "board/ui/mdl482_000.h"
#include "scroller/ui/ChimeiCtl_E.h"
#include "settings/OptionValues.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSignalSpy>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QString kGolden = QStringLiteral(LUMICA_ASSET_DIR "/../tests/board/data/golden/board_off.png");

class BoardOnScreensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        options().resetToDefaults();
        ResetAllDegits(board);
        InitBoardOptions(board);
        // The scene of the golden picture board_off.
        Option4_Click(board, 0);
        for (int i = 1; i <= Form1::CellCount; ++i)
            board.Degit(i)->setValue(
                QVariant::fromValue<std::int16_t>(std::int16_t(i % 7 == 0 ? -1 : i * 37 % 2100)));
        board.Degit(5)->setValue(QStringLiteral("8888"));
        board.ChimeiCtl()->SetChimei(QStringLiteral("本町二丁目"));
        board.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    }

    QScreen *screenNamed(const QString &name) const
    {
        for (QScreen *screen : QGuiApplication::screens())
            if (screen->name() == name)
                return screen;
        return nullptr;
    }

    void moveTo(const QString &name)
    {
        QScreen *target = screenNamed(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        board.move(target->geometry().topLeft() + QPoint(20, 20));
        board.windowHandle()->setScreen(target);
        ASSERT_TRUE(QTest::qWaitFor([&] { return board.screen() == target; })) << name.toStdString();
        QCoreApplication::processEvents();
    }

    QImage shot() { return board.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    Form1 board;
};

// Every picture of the board at `ratio` device pixels to the board's pixel.
void expectDrawnAt(const Form1 &board, qreal ratio)
{
    for (int i = 1; i <= Form1::CellCount; ++i) {
        const QImage &image = board.Degit(i)->image();
        EXPECT_EQ(image.devicePixelRatio(), ratio) << "cell " << i;
        EXPECT_EQ(image.size(), QSize(int(std::ceil(52 * ratio)), int(std::ceil(20 * ratio)))) << "cell " << i;
    }
    const ChimeiCtl_E &strip = *board.ChimeiCtl();
    EXPECT_EQ(strip.shownCanvas().size(), BoardScale::scaled(strip.canvasImage().size(), ratio));
    EXPECT_EQ(board.surface().devicePixelRatio(), ratio);
    EXPECT_EQ(board.surface().size(), QSize(int(std::ceil(710 * ratio)), int(std::ceil(284 * ratio))));
}

// Soft pixels (neither panel black nor white) in the printed 運 legend.
int softLegendPixels(const QImage &image, qreal ratio)
{
    const QRect legend = BoardScale::scaled(QRect(86, 82, 36, 60), ratio);
    int soft = 0;
    for (int y = legend.top(); y <= legend.bottom(); ++y)
        for (int x = legend.left(); x <= legend.right(); ++x) {
            const QRgb pixel = image.pixel(x, y) | 0xFF000000;
            soft += pixel != qRgb(0x0A, 0x0A, 0x0A) && pixel != qRgb(0xFF, 0xFF, 0xFF);
        }
    return soft;
}

} // namespace

// Run on the three screens this is the screen of ratio 1; at
// QT_SCALE_FACTOR=2 the one screen, of ratio 2.
TEST_F(BoardOnScreensTest, OnItsFirstScreenTheBoardIsDrawnAtThatScreensRatio)
{
    const qreal ratio = board.devicePixelRatioF();
    expectDrawnAt(board, ratio);
    const QImage golden = QImage(kGolden).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(golden.isNull());
    const QImage picture = shot();
    if (ratio == 1.0) {
        EXPECT_EQ(picture, golden);
        return;
    }
    // Not the picture of ratio 1 with its pixels doubled: drawn at twice the size.
    ASSERT_EQ(ratio, 2.0);
    const QImage doubled = golden.scaled(golden.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    ASSERT_EQ(picture.size(), doubled.size());
    EXPECT_NE(picture, doubled);
    EXPECT_LT(softLegendPixels(picture, 2.0), softLegendPixels(doubled, 2.0) * 3 / 4);
}

TEST_F(BoardOnScreensTest, MovedToAScreenOfAnotherRatioEveryPictureIsMadeAgain)
{
    if (!screenNamed(QStringLiteral("ratio-2")))
        GTEST_SKIP() << "needs the three screens of screens.json";
    const QImage first = shot();
    struct Step { const char *screen; qreal ratio; };
    const Step steps[] = {{"ratio-2", 2.0}, {"ratio-1.5", 1.5}, {"ratio-1", 1.0}};
    for (const Step &step : steps) {
        moveTo(QString::fromLatin1(step.screen));
        EXPECT_EQ(board.devicePixelRatioF(), step.ratio) << step.screen;
        expectDrawnAt(board, step.ratio);
        const QImage picture = shot();
        EXPECT_EQ(picture.size(), BoardScale::scaled(QSize(710, 284), step.ratio)) << step.screen;
        if (step.ratio != 1.0) {
            EXPECT_LT(softLegendPixels(picture, step.ratio),
                      softLegendPixels(first.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation),
                                       step.ratio))
                << step.screen;
        }
    }
    // Back on a screen of ratio 1 the board is exactly as it started.
    EXPECT_EQ(shot(), first);
    // A new name drawn after the moves is drawn at the ratio of the screen it is on.
    moveTo(QStringLiteral("ratio-2"));
    board.ChimeiCtl()->SetChimei(QStringLiteral("駅前"));
    expectDrawnAt(board, 2.0);
}

// With more than one screen the menu offers the screen for full screen;
// full screen then goes there, fitted to that screen and drawn at its ratio,
// and comes back to the board's own screen when left.
TEST_F(BoardOnScreensTest, FullScreenGoesToTheScreenChosenInTheMenu)
{
    if (!screenNamed(QStringLiteral("ratio-2")))
        GTEST_SKIP() << "needs the three screens of screens.json";
    QScreen *home = board.screen();
    QSignalSpy chosen(&board, &Form1::viewChanged);
    board.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&board));

    // Right click on the bare panel, then the screens' submenu from the
    // keyboard and its second screen clicked.
    QTest::mouseClick(board.windowHandle(), Qt::RightButton, {}, QPoint(60, 270));
    QMenu &menu = board.viewMenu().menu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu.isVisible(); }));
    QAction *screens = board.viewMenu().action(QStringLiteral("全画面表示する画面"));
    ASSERT_NE(screens, nullptr);
    ASSERT_TRUE(screens->isVisible());
    menu.setActiveAction(screens);
    QTest::keyClick(&menu, Qt::Key_Right);
    QMenu *list = screens->menu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    QAction *second = nullptr;
    for (QAction *entry : list->actions())
        if (entry->text().startsWith(QStringLiteral("ratio-2 ")))
            second = entry;
    ASSERT_NE(second, nullptr);
    const QSize pixels = screenNamed(QStringLiteral("ratio-2"))->size() * 2;
    EXPECT_EQ(second->text(), QStringLiteral("ratio-2 (%1×%2)").arg(pixels.width()).arg(pixels.height()));
    QTest::mouseClick(list, Qt::LeftButton, {}, list->actionGeometry(second).center());
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.first().first().value<BoardView>().fullScreenOn, QStringLiteral("ratio-2"));

    QTest::keyClick(&board, Qt::Key_F11);
    QScreen *target = screenNamed(QStringLiteral("ratio-2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return board.screen() == target && board.geometry() == target->geometry(); }));
    const double fitted = BoardScale::fitting(target->geometry().size(), BoardLayout::boardSize());
    EXPECT_EQ(board.viewScale(), fitted);
    EXPECT_EQ(board.Degit(1)->image().devicePixelRatio(), 2.0);
    EXPECT_EQ(board.Degit(1)->image().size(), board.Degit(1)->size() * 2);

    QTest::keyClick(&board, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !board.isFullScreen() && board.screen() == home; }));
    EXPECT_EQ(board.size(), QSize(710, 284));
    expectDrawnAt(board, 1.0);
}

// Run on the three screens this is a 1280 x 800 screen of ratio 1, which
// holds x1 and x1.5; at QT_SCALE_FACTOR=2 an 800 x 600 screen of ratio 2,
// 400 x 300 of the board's pixels, which holds none of the sizes. The menu
// offers only what fits, and fitting goes below the board's own size, drawn
// anew at that size.
TEST_F(BoardOnScreensTest, OnItsFirstScreenOnlyTheSizesThatFitAreOfferedAndFittingGoesBelowX1)
{
    const QSize area = board.screen()->availableGeometry().size();
    board.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&board));
    QTest::mouseClick(board.windowHandle(), Qt::RightButton, {}, QPoint(60, 270));
    QMenu &menu = board.viewMenu().menu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu.isVisible(); }));
    for (double preset : BoardScale::kPresets) {
        const QSize size = BoardScale::scaled(BoardLayout::boardSize(), preset);
        const bool fits = size.width() <= area.width() && size.height() <= area.height();
        EXPECT_EQ(board.viewMenu().action(BoardScale::label(preset))->isEnabled(), fits) << preset;
    }
    EXPECT_FALSE(board.viewMenu().action(QStringLiteral("×3"))->isEnabled());
    EXPECT_TRUE(board.viewMenu().action(QStringLiteral("画面に合わせる"))->isEnabled());
    menu.close();

    board.chooseFitToScreen();
    const double fitted = board.viewScale();
    EXPECT_LE(board.width(), area.width());
    EXPECT_LE(board.height(), area.height());
    EXPECT_TRUE(board.screen()->availableGeometry().contains(board.geometry()));
    if (area.width() < 710) {
        EXPECT_LT(fitted, 1.0);
    }
    // Drawn at the scale: a cell's picture has the pixels of its place on
    // the screen, not those of a larger picture shrunk.
    const qreal ratio = board.devicePixelRatioF();
    const QSize cell = BoardScale::scaled(BoardLayout::degitRect(1).size(), fitted);
    EXPECT_EQ(board.Degit(1)->size(), cell);
    EXPECT_EQ(board.Degit(1)->image().size(), QSize(int(std::ceil(cell.width() * ratio - 1e-9)),
                                                    int(std::ceil(cell.height() * ratio - 1e-9))));
    EXPECT_EQ(board.surface().deviceIndependentSize().toSize(), board.size());

    // Ctrl++ steps to no size the screen cannot hold.
    QTest::keyClick(&board, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(board.viewScale(), fitted);
    EXPECT_TRUE(board.view().fitToScreen);

    // Full screen shows the whole board, however small the screen.
    QTest::keyClick(&board, Qt::Key_F11);
    ASSERT_TRUE(QTest::qWaitFor([&] { return board.isFullScreen() && board.size() == board.screen()->size(); }));
    EXPECT_TRUE(board.rect().contains(board.boardArea())) << board.boardArea().width();
    QTest::keyClick(&board, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !board.isFullScreen(); }));
}

// The colour LCD board is drawn at its screen's ratio too, and again on a
// screen of another ratio.
TEST_F(BoardOnScreensTest, TheLcdBoardOnItsFirstScreenAndOnOthersIsDrawnAtTheirRatio)
{
    BoardView view = board.view();
    view.model = BoardView::Model::Lcd;
    board.setView(view);
    LcdStop stop;
    stop.shown = LcdStop::Shown::Stop;
    stop.name = QStringLiteral("本町二丁目");
    stop.cash = {170, 190};
    stop.languages = {QStringLiteral("Hommachi 2-chome"), QStringLiteral("혼마치 2초메")};
    board.lcd()->setStop(stop);
    QCoreApplication::processEvents();
    const auto expectAt = [&](qreal ratio) {
        const QImage &picture = board.lcd()->picture();
        EXPECT_EQ(picture.devicePixelRatio(), ratio);
        // At its size on the screen (fitted on one too small for it) times the ratio.
        const QSize shown = board.lcd()->size();
        EXPECT_EQ(shown, BoardScale::scaled(QSize(1280, 720), board.viewScale()));
        EXPECT_EQ(picture.size(), QSize(int(std::ceil(shown.width() * ratio - 1e-9)),
                                        int(std::ceil(shown.height() * ratio - 1e-9))));
        // Drawn again at the ratio, a step and a turn of the language later,
        // it is still the whole board, not a part of it drawn larger.
        board.lcd()->setStop(stop);
        board.lcd()->nextLanguage();
        // (A frame rendered at that size alone may differ by rounding at its edges.)
        const QImage whole = board.lcd()->renderFrame(picture.size());
        int far = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                far += std::abs(qGray(picture.pixel(x, y)) - qGray(whole.pixel(x, y))) > 64;
        EXPECT_LT(far, whole.width() * whole.height() / 100) << ratio;
    };
    expectAt(board.devicePixelRatioF());
    if (!screenNamed(QStringLiteral("ratio-2")))
        return;
    for (const auto &[screen, ratio] : {std::pair{"ratio-2", 2.0}, std::pair{"ratio-1.5", 1.5}}) {
        moveTo(QString::fromLatin1(screen));
        expectAt(ratio);
    }
}
