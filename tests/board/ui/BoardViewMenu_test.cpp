// The board shown bigger and full screen, driven as a user does: the
// right-click menu clicked, the keys pressed.
#include "tests/QtPrinters.h"

#include "board/BoardLayout.h"
#include "board/BoardScale.h"
#include "board/LcdLayout.h"
#include "board/ui/LcdBoard.h"
#include "board/ui/BoardViewMenu.h"
#include "board/ui/Form1.h"
#include "board/ui/M_Degit.h"
#include "board/ui/mdl482_000.h"
#include "scroller/ui/ChimeiCtl_E.h"
#include "settings/OptionValues.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class BoardViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        options().resetToDefaults();
        ResetAllDegits(board);
        InitBoardOptions(board);
        board.RoundCorners();
        board.move(40, 30);
        board.show();
        board.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&board));
    }

    // A right click on the bare panel, then a click on each entry on the
    // way to `text`, submenus opened by clicking them.
    void chooseFromMenu(const QStringList &path)
    {
        const QPoint bare(60, 270); // under the stop-name window, off every control
        // Through the window, as the window system delivers it: the right
        // button's release is what asks for the context menu.
        QTest::mouseClick(board.windowHandle(), Qt::RightButton, {}, bare);
        QMenu *menu = &board.viewMenu().menu();
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        for (const QString &text : path) {
            QAction *entry = board.viewMenu().action(text);
            ASSERT_NE(entry, nullptr) << text.toStdString();
            ASSERT_TRUE(menu->actions().contains(entry)) << text.toStdString() << " is not in the open menu";
            const QPoint at = menu->actionGeometry(entry).center();
            if (QMenu *sub = entry->menu()) {
                // Opened from the keyboard: the pointer's hover opens it after
                // a delay and only once the pointer has moved in the menu.
                menu->setActiveAction(entry);
                QTest::keyClick(menu, Qt::Key_Right);
                ASSERT_TRUE(QTest::qWaitFor([sub] { return sub->isVisible(); })) << text.toStdString();
                menu = sub;
            } else {
                QTest::mouseClick(menu, Qt::LeftButton, {}, at);
            }
        }
        EXPECT_TRUE(QTest::qWaitFor([this] { return !board.viewMenu().menu().isVisible(); }));
    }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(&board, Qt::Key(key), modifiers);
    }

    Form1 board;
};

// Every part at its layout place times the scale (its corner within half a
// pixel, its far edges, where its own size is rounded, within one), and every
// picture made at that size.
void expectPlacedAt(const Form1 &board, double scale)
{
    const auto near = [scale](const QRect &shown, const QRect &layout) {
        return std::abs(shown.left() - layout.left() * scale) <= 0.5 &&
               std::abs(shown.top() - layout.top() * scale) <= 0.5 &&
               std::abs(shown.right() + 1 - (layout.right() + 1) * scale) <= 1.0 &&
               std::abs(shown.bottom() + 1 - (layout.bottom() + 1) * scale) <= 1.0;
    };
    const QPoint origin = board.boardArea().topLeft();
    EXPECT_EQ(board.boardArea().size(), BoardScale::scaled(BoardLayout::boardSize(), scale));
    for (int i = 1; i <= Form1::CellCount; ++i) {
        const M_Degit *cell = board.Degit(i);
        EXPECT_TRUE(near(cell->geometry().translated(-origin), BoardLayout::degitRect(i))) << "cell " << i;
        EXPECT_EQ(cell->image().size(), cell->size()) << "cell " << i;
        const QLabel *label = board.lblSeiriNum(i);
        EXPECT_TRUE(near(label->geometry().translated(-origin), BoardLayout::labelRect(i))) << "label " << i;
        EXPECT_EQ(label->font().pixelSize(), std::lround(17 * scale)) << "label " << i;
    }
    EXPECT_TRUE(near(board.ChimeiCtl()->geometry().translated(-origin), BoardLayout::chimeiRect()));
    EXPECT_EQ(board.ChimeiCtl()->shownCanvas().size(),
              BoardScale::scaled(board.ChimeiCtl()->canvasImage().size(), scale));
    EXPECT_EQ(board.surface().size(), board.boardArea().size());
}

} // namespace

TEST_F(BoardViewTest, EachScaleOfTheMenuPlacesAndDrawsEveryPart)
{
    QSignalSpy chosen(&board, &Form1::viewChanged);
    for (double scale : {1.5, 2.0, 3.0, 1.0}) {
        chooseFromMenu({QStringLiteral("表示倍率"), BoardScale::label(scale)});
        EXPECT_EQ(board.viewScale(), scale);
        EXPECT_EQ(board.size(), BoardScale::scaled(BoardLayout::boardSize(), scale));
        expectPlacedAt(board, scale);
        // The rounded corners grow with the board.
        EXPECT_FALSE(board.mask().contains(QPoint(0, 0)));
        EXPECT_TRUE(board.mask().contains(QPoint(board.width() / 2, 0)));
        ASSERT_FALSE(chosen.isEmpty());
        EXPECT_EQ(chosen.takeLast().first().value<BoardView>().scale, scale);
        EXPECT_TRUE(board.viewMenu().action(BoardScale::label(scale))->isChecked());
    }
    // A press on the bare panel at a scale still moves the board; one on a cell does not.
    QSignalSpy moves(&board, &Form1::moveStarted);
    QTest::mouseClick(board.Degit(1), Qt::LeftButton);
    EXPECT_EQ(moves.count(), 0);
}

TEST_F(BoardViewTest, FitToScreenTakesTheLargestScaleThatFits)
{
    chooseFromMenu({QStringLiteral("表示倍率"), QStringLiteral("画面に合わせる")});
    const QSize area = board.screen()->availableGeometry().size();
    EXPECT_TRUE(board.view().fitToScreen);
    EXPECT_EQ(board.viewScale(), BoardScale::fitting(area, BoardLayout::boardSize()));
    EXPECT_LE(board.width(), area.width());
    EXPECT_LE(board.height(), area.height());
    expectPlacedAt(board, board.viewScale());
}

TEST_F(BoardViewTest, KeysStepTheScaleAndResetIt)
{
    QSignalSpy chosen(&board, &Form1::viewChanged);
    struct Step { int key; Qt::KeyboardModifiers modifiers; double scale; };
    const Step steps[] = {
        {Qt::Key_Plus, Qt::ControlModifier, 1.5},
        {Qt::Key_Equal, Qt::ControlModifier, 2.0}, // "+" without its shift
        {Qt::Key_Plus, Qt::ControlModifier, 3.0},
        {Qt::Key_Plus, Qt::ControlModifier, 3.0}, // the largest stays
        {Qt::Key_Minus, Qt::ControlModifier, 2.0},
        {Qt::Key_0, Qt::ControlModifier, 1.0},
        {Qt::Key_Minus, Qt::ControlModifier, 1.0}, // the smallest stays
        {Qt::Key_Plus, Qt::NoModifier, 1.0},       // Ctrl is needed
    };
    for (const Step &step : steps) {
        press(step.key, step.modifiers);
        EXPECT_EQ(board.viewScale(), step.scale) << "after key " << step.key;
        EXPECT_EQ(board.size(), BoardScale::scaled(BoardLayout::boardSize(), step.scale));
    }
    EXPECT_EQ(chosen.count(), 5); // not for the two that stay, nor without Ctrl
}

TEST_F(BoardViewTest, FullScreenCentresTheBoardOnBlackAndEscOrF11Leaves)
{
    board.setView(BoardView{1.5, false, QString()});
    const QPoint windowed = board.pos();
    const QSize windowedSize = board.size();
    QScreen *screen = board.screen();
    const QSize area = screen->geometry().size();
    const double fitted = BoardScale::fitting(area, BoardLayout::boardSize());

    struct Way { const char *name; std::function<void()> enter, leave; };
    const Way ways[] = {
        {"F11 and Esc", [&] { press(Qt::Key_F11, Qt::NoModifier); }, [&] { press(Qt::Key_Escape, Qt::NoModifier); }},
        {"the menu and F11", [&] { chooseFromMenu({QStringLiteral("全画面表示")}); },
         [&] { press(Qt::Key_F11, Qt::NoModifier); }},
    };
    for (const Way &way : ways) {
        way.enter();
        ASSERT_TRUE(QTest::qWaitFor([&] { return board.geometry() == screen->geometry(); })) << way.name;
        EXPECT_TRUE(board.isShownFullScreen());
        EXPECT_TRUE(board.isFullScreen());
        EXPECT_EQ(board.viewScale(), fitted) << way.name;
        EXPECT_EQ(board.boardArea(), BoardScale::centred(area, BoardLayout::boardSize(), fitted)) << way.name;
        expectPlacedAt(board, fitted);
        EXPECT_TRUE(board.mask().isEmpty()) << "no rounded corners on a full screen";
        // The settings file keeps the window's place, not the screen's corner.
        EXPECT_EQ(board.GetFormInfo().left, Twips::fromPixels(windowed.x())) << way.name;
        EXPECT_EQ(board.GetFormInfo().top, Twips::fromPixels(windowed.y())) << way.name;
        const QImage shot = board.grab().toImage();
        EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::black)) << way.name;
        EXPECT_EQ(shot.pixelColor(shot.width() - 1, shot.height() - 1), QColor(Qt::black)) << way.name;
        EXPECT_NE(shot.pixelColor(board.boardArea().center()), QColor(Qt::black)) << way.name;
        // A press on the bare panel does not move a full screen.
        QSignalSpy moves(&board, &Form1::moveStarted);
        QTest::mouseClick(&board, Qt::LeftButton, {}, board.boardArea().topLeft() + QPoint(5, 5));
        EXPECT_EQ(moves.count(), 0);

        way.leave();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !board.isFullScreen(); })) << way.name;
        EXPECT_FALSE(board.isShownFullScreen());
        EXPECT_EQ(board.viewScale(), 1.5) << way.name;
        EXPECT_EQ(board.size(), windowedSize) << way.name;
        EXPECT_EQ(board.pos(), windowed) << way.name;
        EXPECT_FALSE(board.mask().isEmpty()) << way.name;
        expectPlacedAt(board, 1.5);
    }
    // Esc outside full screen does nothing.
    press(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(board.size(), windowedSize);
}

// 表示器 in the menu puts the colour LCD board in the segment board's place,
// at the scale chosen, and back; the segment board comes back as it was.
TEST_F(BoardViewTest, TheModelMenuSwitchesToTheLcdBoardAndBack)
{
    const QImage led = board.grab().toImage();
    QSignalSpy chosen(&board, &Form1::viewChanged);
    chooseFromMenu({QStringLiteral("表示器"), QStringLiteral("液晶")});
    EXPECT_EQ(board.model(), BoardView::Model::Lcd);
    ASSERT_FALSE(chosen.isEmpty());
    EXPECT_EQ(chosen.takeLast().first().value<BoardView>().model, BoardView::Model::Lcd);
    EXPECT_TRUE(board.viewMenu().action(QStringLiteral("液晶"))->isChecked());
    EXPECT_EQ(board.size(), LcdLayout::size());
    ASSERT_TRUE(board.lcd()->isVisible());
    EXPECT_EQ(board.lcd()->geometry(), board.boardArea());
    EXPECT_FALSE(board.ChimeiCtl()->isVisible()) << "no scrolling under the LCD";

    // The menu opens on the LCD board too, and its scales size it.
    chooseFromMenu({QStringLiteral("表示倍率"), BoardScale::label(1.5)});
    EXPECT_EQ(board.size(), BoardScale::scaled(LcdLayout::size(), 1.5));
    EXPECT_EQ(board.lcd()->size(), board.size());
    EXPECT_EQ(board.lcd()->picture().size(), board.size() * board.devicePixelRatioF());
    EXPECT_EQ(board.lcd()->viewScale(), 1.5);

    chooseFromMenu({QStringLiteral("表示倍率"), BoardScale::label(1.0)});
    chooseFromMenu({QStringLiteral("表示器"), QStringLiteral("LED（7セグメント）")});
    EXPECT_EQ(board.model(), BoardView::Model::Led);
    EXPECT_EQ(board.size(), BoardLayout::boardSize());
    EXPECT_FALSE(board.lcd()->isVisible());
    EXPECT_TRUE(board.ChimeiCtl()->isVisible());
    EXPECT_EQ(board.grab().toImage(), led) << "the segment board as it was";
}

// The backlight's OFF is the day scheme, ON1 and ON2 the night scheme.
TEST_F(BoardViewTest, TheBacklightChoosesTheLcdBoardsScheme)
{
    const int modes[] = {1, 2, 0};
    const bool night[] = {true, true, false};
    for (int k = 0; k < 3; ++k) {
        board.setBacklight(modes[k]);
        EXPECT_EQ(board.lcd()->isNight(), night[k]) << modes[k];
    }
}
