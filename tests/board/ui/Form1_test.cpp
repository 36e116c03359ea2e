/*
 * Checks the board window through its real widgets: the places of its controls, which presses move
 * it, per-cell settings, the clock cells, its position in twips, its background picture and how
 * little a new stop name repaints. Each test gets a fresh board and default options; those that
 * need the start-up state call startUp first. Dialog tests queue their answer before opening the
 * dialog, and digits are read back from pixels by DegitReading.
 */
#include "tests/board/ui/DegitReading.h"
#include "tests/PaintCounter.h"

#include "board/BoardLayout.h"
#include "board/ui/Form1.h"
#include "board/ui/M_Degit.h"
#include "board/ui/mdl482_000.h"
#include "platform/ui/Dlg100.h"
#include "scroller/ui/ChimeiCtl_E.h"
#include "settings/OptionValues.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTime>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class Form1Test : public ::testing::Test
{
protected:
    void SetUp() override { options().resetToDefaults(); }

    // Answers the next per-cell dialog with a shift, and notes whether the
    // panel was disabled meanwhile.
    void answerDialog(bool confirm, int shift)
    {
        // Must be queued before the dialog opens: the zero timer fires inside the dialog's own
        // event loop, when it is the active modal widget. The shift is entered even when the
        // dialog is then rejected, so a cancel has something to discard.
        QTimer::singleShot(0, [this, confirm, shift] {
            auto *dialog = qobject_cast<Dlg100 *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            panelEnabledDuringDialog = panel.isEnabled();
            dialog->findChild<QSpinBox *>(QStringLiteral("shift"))->setValue(shift);
            confirm ? dialog->accept() : dialog->reject();
        });
    }

    // The board's part of the program's start-up, with a stand-in panel.
    void startUp()
    {
        board.setPanel(&panel);
        ResetAllDegits(board);
        InitBoardOptions(board);
    }

    // Declared before the board, so it is destroyed after it and the pointer given to setPanel
    // outlives the board.
    QWidget panel;
    Form1 board;
    // Starts true, so finding it false proves that the dialog was answered while the panel was
    // disabled.
    bool panelEnabledDuringDialog = true;
};

} // namespace

TEST_F(Form1Test, ControlsSitAtTheirPlaces)
{
    EXPECT_EQ(board.size(), QSize(710, 284));
    EXPECT_TRUE(board.windowFlags() & Qt::FramelessWindowHint);
    // Places come from twips at 15 to the pixel: 2781 / 15 = 185.4 gives 185, 2790 gives 186 and
    // 2760 gives 184, so a label may sit a pixel off its cell.
    struct Row { int index; QRect cell; QRect label; };
    const Row rows[] = {
        {1, QRect(129, 47, 52, 20), QRect(129, 30, 52, 16)},
        {2, QRect(185, 47, 52, 20), QRect(186, 30, 52, 16)},   // 2781 and 2790 twips
        {12, QRect(185, 86, 52, 20), QRect(184, 67, 52, 16)},  // 2760 twips
        {52, QRect(185, 241, 52, 20), QRect(185, 223, 52, 16)},
        {60, QRect(638, 241, 52, 20), QRect(638, 223, 52, 16)},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(board.Degit(row.index)->geometry(), row.cell) << row.index;
        EXPECT_EQ(board.lblSeiriNum(row.index)->geometry(), row.label) << row.index;
    }
    EXPECT_EQ(board.ChimeiCtl()->geometry(), QRect(32, 43, 38, 197));
    EXPECT_EQ(board.TimeDegit(0)->geometry(), QRect(363, 2, 26, 20));
    EXPECT_EQ(board.TimeDegit(1)->Keta(), 2);
    EXPECT_TRUE(board.TimeDegit(0)->isHidden());
    EXPECT_FALSE(board.Timer1()->isActive());
    EXPECT_EQ(board.Timer1()->interval(), 1000);
    // Cells are numbered from 1 to 60; an index just outside either end gives null.
    EXPECT_EQ(board.Degit(0), nullptr);
    EXPECT_EQ(board.Degit(61), nullptr);
}

TEST_F(Form1Test, OnlyABarePanelPressMovesTheBoard)
{
    QSignalSpy moves(&board, &Form1::moveStarted);
    QTest::mousePress(&board, Qt::LeftButton, {}, QPoint(300, 8));
    EXPECT_EQ(moves.count(), 1);
    QTest::mousePress(&board, Qt::RightButton, {}, QPoint(300, 8));
    QTest::mousePress(board.Degit(14), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mousePress(board.ChimeiCtl(), Qt::LeftButton, {}, QPoint(10, 100));
    // Sent to the board itself at the strip's centre, so the place of the press is tested too, not
    // just which widget receives it.
    QTest::mousePress(&board, Qt::LeftButton, {}, board.ChimeiCtl()->geometry().center());
    EXPECT_EQ(moves.count(), 1);
}

TEST_F(Form1Test, ConfirmedCellSettingsGoToAllCellsWithinTheirLimits)
{
    startUp();
    // Eight places leave room for a shift of 5, while the four-place cells hold it to 3, one less
    // than their places.
    board.Degit(1)->setKeta(8);
    for (int i = 1; i <= Form1::CellCount; ++i)
        DegitReading::useTestColours(*board.Degit(i));
    board.Degit(30)->setValue(45);

    answerDialog(true, 5);
    // Returns only once the queued answer has closed the dialog, so the checks below see the final
    // state.
    emit board.Degit(1)->DblClick();

    EXPECT_FALSE(panelEnabledDuringDialog);
    EXPECT_TRUE(panel.isEnabled());
    EXPECT_EQ(board.Degit(1)->Shift(), 5);
    for (int i = 2; i <= Form1::CellCount; ++i)
        ASSERT_EQ(board.Degit(i)->Shift(), 3) << i;
    // 45 moved three places left in a four-place cell pushes the 4 out and leaves the 5 in front;
    // the stored value stays 45.
    EXPECT_EQ(DegitReading::shownText(*board.Degit(30)), QStringLiteral("5   "));
    EXPECT_EQ(board.Degit(30)->Value(), QVariant(45));
    EXPECT_EQ(board.TimeDegit(0)->Shift(), 0);
}

TEST_F(Form1Test, CancelledOrRefusedCellSettingsChangeNothing)
{
    startUp();
    answerDialog(false, 2);
    board.onDegitDblClick(5);
    EXPECT_TRUE(panel.isEnabled());
    for (int i = 1; i <= Form1::CellCount; ++i)
        ASSERT_EQ(board.Degit(i)->Shift(), 0) << i;

    // With UserSet off no dialog opens; one that did would stay open and fail here.
    board.Degit(5)->setUserSet(false);
    bool dialogOpened = false;
    QTimer::singleShot(0, [&dialogOpened] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            dialogOpened = true;
            modal->close();
        }
    });
    board.onDegitDblClick(5);
    // Runs the timer if no dialog's event loop did, while the local flag it refers to still
    // exists.
    QApplication::processEvents();
    EXPECT_FALSE(dialogOpened);
}

TEST_F(Form1Test, ClockCellsTakeHoursAndMinutesAsNumbers)
{
    board.showTime(QTime(9, 5, 30));
    EXPECT_EQ(board.TimeDegit(0)->Value(), QVariant(9.0));
    EXPECT_EQ(board.TimeDegit(1)->Value(), QVariant(5.0));
    DegitReading::useTestColours(*board.TimeDegit(1));
    // The minute 0 is stored as a number, yet nothing is lit for it.
    board.showTime(QTime(10, 0, 0));
    EXPECT_EQ(board.TimeDegit(1)->Value(), QVariant(0.0));
    EXPECT_EQ(DegitReading::shownText(*board.TimeDegit(1)), QStringLiteral("  ")) << "zero rule 0 blanks it";
}

TEST_F(Form1Test, PositionRoundTripsInTwips)
{
    board.show();
    // 1500 / 15 = 100 and 3000 / 15 = 200 pixels; both are whole, so reading them back loses
    // nothing.
    board.SetFormInfo(FormInfo{1500, 3000});
    EXPECT_EQ(board.pos(), QPoint(100, 200));
    const FormInfo info = board.GetFormInfo();
    EXPECT_EQ(info.left, 1500);
    EXPECT_EQ(info.top, 3000);
}

TEST_F(Form1Test, PictureIsDrawnUnscaledOverPlainGrey)
{
    QImage small(400, 200, QImage::Format_RGB32);
    small.fill(Qt::blue);
    board.setPicture(small);
    // Column 399 is the picture's last and column 400 the first beyond it; a stretched picture
    // would be blue there as well.
    EXPECT_EQ(board.surface().pixelColor(399, 199), QColor(Qt::blue));
    EXPECT_EQ(board.surface().pixelColor(400, 100), Form1::plainBackground());
    EXPECT_EQ(board.surface().pixelColor(100, 200), Form1::plainBackground());

    QImage large(800, 400, QImage::Format_RGB32);
    large.fill(Qt::black);
    // The last pixel inside the 710 by 284 board is red and its right-hand neighbour green, so
    // scaling or shifting the larger picture would change the corner read below.
    large.setPixelColor(709, 283, Qt::red);
    large.setPixelColor(710, 283, Qt::green);
    board.setPicture(large);
    EXPECT_EQ(board.surface().size(), QSize(710, 284));
    EXPECT_EQ(board.surface().pixelColor(709, 283), QColor(Qt::red));
}

// A step shows a new stop name: only the strip's inside is repainted, not the
// board's picture and the strip's border around it.
TEST_F(Form1Test, ANewStopNameRepaintsTheStripsInsideAlone)
{
    startUp();
    board.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    // Lets paints still pending from show() finish before the counters are installed, so they
    // count only what SetChimei causes.
    QCoreApplication::processEvents();
    ChimeiCtl_E &strip = *board.ChimeiCtl();
    QWidget *inside = strip.findChild<QWidget *>();
    ASSERT_NE(inside, nullptr);
    PaintCounter boardPaints, stripPaints, insidePaints;
    board.installEventFilter(&boardPaints);
    strip.installEventFilter(&stripPaints);
    inside->installEventFilter(&insidePaints);

    strip.SetChimei(QStringLiteral("本町"));
    QCoreApplication::processEvents();
    EXPECT_EQ(boardPaints.paints, 0);
    EXPECT_EQ(stripPaints.paints, 0);
    EXPECT_GE(insidePaints.paints, 1);
}
