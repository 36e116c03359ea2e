/*
 * Drives the panel and the board behind it with synthesised clicks and keys, and reads the outcome
 * from fare cells, strip, sound commands and labels. A typical test writes a fare file through
 * routes, enters route and section with resetOnKeypad, steps with Command2, then compares the
 * cells with RouteFolder's figures for the expected row. The reset has to come before a step,
 * because the step buttons start disabled. Panel, board and operationState() take part in the same
 * flow, so a click on one is often checked on the other. Hooks such as onSleep, onPlay and
 * whenModalOpens are set before the action, since they run inside it.
 */
#include "tests/operation/ui/PanelFixture.h"

#include "board/ui/Backlight.h"
#include "operation/DataIo.h"
#include "operation/ui/EntryFrame.h"
#include "operation/ui/PreviewBox.h"
#include "platform/AppInfo.h"
#include "platform/ui/Dlg110.h"
#include "platform/ui/PanelLook.h"
#include "scroller/ChimeiLayout.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <functional>
#include <map>

namespace {

using PanelTest = PanelFixture;

// Clicks the digit on a list as a user does, once it is scrolled into view.
void clickDigit(QListWidget *list, int row)
{
    // The row must exist, because item() gives null for one outside the list. Scrolling comes
    // before visualItemRect(), whose rectangle is in viewport coordinates: for a digit out of view
    // its centre would lie outside the viewport and the click would miss.
    QListWidgetItem *item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// The state before any reset: without a loaded route there is nothing to step through or clear, so
// those controls are disabled and both sliders stand at their lowest values, 1 and 0.
TEST_F(PanelTest, StartsWithSteppingLockedAndTheKeypadInFront)
{
    // A braced list in a range-for needs one element type, hence the casts of the different widget
    // classes to QWidget.
    for (QWidget *w : {static_cast<QWidget *>(panel->Command2(0)), static_cast<QWidget *>(panel->Command2(1)),
                       static_cast<QWidget *>(panel->Check1()), static_cast<QWidget *>(panel->grpM_Tape())})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(panel->grpM_Tape()->title(), QStringLiteral("音合使用不可"));
    EXPECT_EQ(panel->shownEntryFrameMode(), 0);
    EXPECT_TRUE(panel->Option4(0)->isChecked());
    EXPECT_EQ(panel->Label1(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(panel->Label1(1)->text(), QStringLiteral("0"));
    EXPECT_EQ(panel->size(), QSize(frmCtl::FoldedWidth, frmCtl::InnerHeight));
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::Tool)); // kept out of the task bar
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("集中操作盤"));
    EXPECT_EQ(board->windowTitle(), QStringLiteral("ルミカ - 型番:") + exeBaseName());
    // Keys 0 to 9 are digits; 10 and 11 start the route and the section entry. All twelve share
    // one mask.
    for (int i = 0; i <= 11; ++i)
        EXPECT_EQ(panel->CommandButton1(i)->mask(), PanelLook::keypadKeyRegion()) << i;
    // Samples of the route and section lists: no digit may look chosen before the user has clicked
    // one.
    for (QListWidget *list : {panel->List2(0), panel->List2(4), panel->List3(2)})
        EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_EQ(panel->picSeirikenPrev()->image().pixelColor(10, 10), QColor(Qt::white));
}

// The groups with a coloured caption carry a style sheet, which would hand
// their buttons the application's font.
TEST_F(PanelTest, EveryButtonWritesInThePanelsFaces)
{
    const auto buttons = panel->findChildren<QAbstractButton *>();
    // Guards the loop below, which would pass without checking anything if the search found no
    // buttons.
    ASSERT_GE(buttons.size(), 25);
    for (QAbstractButton *button : buttons) {
        // The family is read from the button itself, after style sheet and inheritance have been
        // applied, so a caption's style sheet that changed the face would show here.
        const QString family = button->font().family();
        EXPECT_TRUE(family == QStringLiteral("IPAPGothic") || family == QStringLiteral("IPAGothic"))
            << button->text().toStdString() << ": " << family.toStdString();
    }
    EXPECT_EQ(panel->Option4(1)->font().pixelSize(), panel->font().pixelSize());
}

// Needs no panel, as the region is computed without a widget; hence TEST and not TEST_F.
TEST(KeypadRegion, CutsTheCornersAndKeepsTheInside)
{
    const QRegion key = PanelLook::keypadKeyRegion();
    // QRect built from two points includes both, so the key spans x 2 to 27 and y 2 to 24, which
    // is 26 by 23 pixels. The bounding box still reaches the edges although the corner pixels are
    // cut, because their neighbours such as (3, 2) and (2, 3) belong to the region.
    EXPECT_EQ(key.boundingRect(), QRect(QPoint(2, 2), QPoint(27, 24)));
    for (QPoint corner : {QPoint(2, 2), QPoint(27, 2), QPoint(2, 24), QPoint(27, 24)})
        EXPECT_FALSE(key.contains(corner));
    for (QPoint inside : {QPoint(3, 2), QPoint(2, 3), QPoint(15, 13), QPoint(27, 23)})
        EXPECT_TRUE(key.contains(inside));
    // One pixel past the right edge, at mid height.
    EXPECT_FALSE(key.contains(QPoint(28, 13)));
}

TEST_F(PanelTest, KeypadClicksFillTheFieldsWithinTheirLimits)
{
    // Key 10 restarts the route field, so the first 1 and 2 vanish and 1 to 5 fill it; the 6 is
    // dropped as a sixth digit. Key 11 moves to the section field, which takes 7, 8, 9 and drops
    // the 0. The dropped digits still sound.
    pressKeys({1, 2, 10, 1, 2, 3, 4, 5, 6, 11, 7, 8, 9, 0});
    EXPECT_EQ(panel->Label2(0)->text(), QStringLiteral("12345"));
    EXPECT_EQ(panel->Label2(2)->text(), QStringLiteral("789"));
    // Each of the 14 keys sounds in S1 with the key sound.
    EXPECT_EQ(playsOf(1).size(), 14);
    EXPECT_TRUE(playsOf(1).first().contains(QStringLiteral("alias ") + exeBaseName() + QStringLiteral("S1")));

    // Starting the section entry again empties that field alone: 789 gives way to 4 and the route
    // stays 12345.
    pressKeys({11, 4});
    EXPECT_EQ(panel->Label2(2)->text(), QStringLiteral("4"));
    EXPECT_EQ(panel->Label2(0)->text(), QStringLiteral("12345"));
}

// The reset lights the whole board, pauses, then writes the start row. The lamp test is gone when
// the reset returns, so it has to be captured from within the pause.
TEST_F(PanelTest, ResetShowsTheLampTestThenTheFirstStop)
{
    routes.write(QStringLiteral("12"), 10);
    QStringList litDuringPause;
    bool titleDuringPause = false;
    // Runs during the pause and copies what the board shows at that moment; the locals it fills
    // are checked after the reset is over.
    onSleep = [&] {
        for (int i = 1; i <= 60; ++i)
            litDuringPause << cell(i).toString();
        titleDuringPause = stripShows(QStringLiteral("系統設定"));
    };
    resetOnKeypad(QStringLiteral("12"), QStringLiteral("3"));

    EXPECT_EQ(sleeps, QList<int>{3000});
    EXPECT_EQ(litDuringPause, QStringList(60, QStringLiteral("8888")));
    EXPECT_TRUE(titleDuringPause);
    EXPECT_EQ(playsOf(0).size(), 1); // the route-set sound
    EXPECT_EQ(shownRow(), 3);
    // Cells before the start section stay 0. With start section 3, cells 1 and 2 are empty and
    // cells 3 to 60 take the fares of row 3.
    EXPECT_EQ(fare(1), 0);
    EXPECT_EQ(fare(2), 0);
    for (int i = 3; i <= 60; ++i)
        EXPECT_EQ(fare(i), RouteFolder::fare(3, i)) << i;
    EXPECT_TRUE(stripShows(RouteFolder::stopName(3)));
    EXPECT_TRUE(panel->Command2(0)->isEnabled() && panel->Command2(1)->isEnabled() && panel->Check1()->isEnabled());
}

TEST_F(PanelTest, SectionIsLimitedToOneAndThreeHundred)
{
    // 301 rows, one more than the limit, so that 999 stops at 300 because of the limit and not
    // because the file ends there.
    routes.write(QStringLiteral("7"), 301);
    // An empty section and 0 both rise to 1; 999 falls to 300. The last case follows two resets
    // that wrote cell 60, so its expected 0 also covers the clearing of old fares.
    const std::pair<QString, int> cases[] = {{"", 1}, {"0", 1}, {"999", 300}};
    for (const auto &[section, row] : cases) {
        resetOnKeypad(QStringLiteral("7"), section);
        EXPECT_EQ(operationState().StartSection, row) << section.toStdString();
        EXPECT_EQ(shownRow(), row);
        // Fares are written from the start section to cell 60, so above 60 none are.
        EXPECT_EQ(fare(60), row <= 60 ? RouteFolder::fare(row, 60) : 0);
    }
}

TEST_F(PanelTest, ListFrameReadsTheSelectedDigits)
{
    routes.write(QStringLiteral("12"), 10);
    // The double click lands on a bare spot of the frame, which brings the list entry to the
    // front. The shown frame and the mode kept in operationState() must agree.
    QTest::mouseDClick(panel->Frame1(1), Qt::LeftButton, {}, QPoint(5, 150));
    EXPECT_EQ(panel->shownEntryFrameMode(), 1);
    EXPECT_EQ(operationState().EntryFrameMode, 1);

    // One row per digit list, from the highest place down: 0, 0, 0, 1, 2 reads as route 00012, and
    // the section lists below give 005, so section 5.
    const int route[] = {0, 0, 0, 1, 2};
    for (int i = 0; i < 5; ++i)
        clickDigit(panel->List2(i), route[i]);
    const int section[] = {0, 0, 5};
    for (int i = 0; i < 3; ++i)
        clickDigit(panel->List3(i), section[i]);
    // Route lists sound the key sound, section lists the route-set sound.
    EXPECT_EQ(playsOf(1).size(), 5);
    EXPECT_EQ(playsOf(0).size(), 3);

    click(panel->Command1(0));
    // The lists yield all five digits with leading zeros, while the file was written under 12; the
    // reset still finds it, as the shown row proves.
    EXPECT_EQ(operationState().RouteNumber, QStringLiteral("00012"));
    EXPECT_EQ(shownRow(), 5);
    // Section 5 is the start, so cell 5 is the first one written and cell 4 stays 0.
    EXPECT_EQ(fare(5), RouteFolder::fare(5, 5));
    EXPECT_EQ(fare(4), 0);

    QTest::mouseDClick(panel->Frame1(0), Qt::LeftButton, {}, QPoint(5, 150));
    EXPECT_EQ(panel->shownEntryFrameMode(), 0);
    EXPECT_EQ(operationState().EntryFrameMode, 0);
}

TEST_F(PanelTest, EveryClickOnADigitListSoundsOnceAndFocusIsSilent)
{
    QTest::mouseDClick(panel->Frame1(1), Qt::LeftButton, {}, QPoint(5, 150));
    // A widget gets keyboard focus only in a shown, active window; without these two calls
    // hasFocus() would be false below.
    panel->show();
    QApplication::setActiveWindow(panel);

    // The focus arrives by Tab: no sound, and no digit becomes current.
    for (QListWidget *list : {panel->List2(2), panel->List3(1)}) {
        list->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(list->hasFocus());
        // A stock Qt item view makes its first item current when focus arrives other than by
        // mouse. Here that must not happen, as a digit would then be current that nobody chose.
        EXPECT_EQ(list->currentRow(), -1);
    }
    // The log has been empty since the start, so this covers the switch to the list frame as well
    // as the focus changes.
    EXPECT_TRUE(mediaLayer().commands().isEmpty());

    // A second click on the selected digit sounds again.
    clickDigit(panel->List2(2), 3);
    clickDigit(panel->List2(2), 3);
    EXPECT_EQ(playsOf(1).size(), 2);
    clickDigit(panel->List3(1), 0);
    clickDigit(panel->List3(1), 0);
    clickDigit(panel->List3(1), 7);
    EXPECT_EQ(playsOf(0).size(), 3);
    EXPECT_EQ(panel->List2(2)->currentRow(), 3);
    EXPECT_EQ(panel->List3(1)->currentRow(), 7);
}

// The event goes to the frame itself, with a position inside the label, as when a label passes an
// unhandled double click up to its parent. The frame therefore has to judge by position whether
// its bare surface was hit.
TEST_F(PanelTest, DoubleClickOnAControlIsNotAFrameSwitch)
{
    QTest::mouseDClick(panel->Frame1(1), Qt::LeftButton, {}, panel->Label2(0)->geometry().center());
    EXPECT_EQ(panel->shownEntryFrameMode(), 0);
    EXPECT_EQ(operationState().EntryFrameMode, 0);
}

// Route 99 has no file. The refusal leaves the board and the loaded route 12 in place, but the
// newly entered section 6 does take effect for the following steps.
TEST_F(PanelTest, RefusedResetKeepsTheBoardAndShowsItsMessage)
{
    routes.write(QStringLiteral("12"), 10);
    resetOnKeypad(QStringLiteral("12"), QStringLiteral("2"));
    click(panel->Command2(1));
    ASSERT_EQ(shownRow(), 3);

    QString title, text;
    // Has to be registered before the reset: the message box blocks inside resetOnKeypad until its
    // button is pressed.
    whenModalOpens([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    resetOnKeypad(QStringLiteral("99"), QStringLiteral("6"));

    EXPECT_EQ(title, QStringLiteral("ルミカZad4"));
    EXPECT_EQ(text, FareFileMessages::NoData);
    // Cell 2 still holds the fare from row 3, written by the step before the refusal.
    EXPECT_EQ(fare(2), RouteFolder::fare(3, 2));
    EXPECT_TRUE(stripShows(RouteFolder::stopName(3)));
    EXPECT_TRUE(panel->Command2(1)->isEnabled());

    // The next step writes from the new start section on.
    click(panel->Command2(1));
    // The step goes on from row 3 to row 4 of the old route, but writes from cell 6. Cell 5
    // therefore keeps its row 3 fare while cell 6 has the one of row 4.
    EXPECT_EQ(shownRow(), 4);
    EXPECT_EQ(fare(5), RouteFolder::fare(3, 5));
    EXPECT_EQ(fare(6), RouteFolder::fare(4, 6));
}

TEST_F(PanelTest, AStopNameOfSixtyThousandBytesShowsWithinTheCanvasBound)
{
    // The character takes two bytes in code page 932, so 30000 of them make 60000 bytes. Rows 1
    // and 3 keep ordinary names to step from and to.
    routes.write(QStringLiteral("60"), 3, [](int row, FareRecord &r) {
        if (row == 2)
            r.StopName = Cp932::encode(QStringLiteral("駅").repeated(30000));
    });
    resetOnKeypad(QStringLiteral("60"), QStringLiteral("1"));
    ASSERT_EQ(shownRow(), 1);
    click(panel->Command2(1));
    EXPECT_EQ(shownRow(), 2);
    // The table keeps the name at full length; just the canvas is bounded, at 32 per glyph for
    // kMaxGlyphs glyphs.
    EXPECT_EQ(fareTable()(2).StopName.size(), 30000);
    EXPECT_EQ(board->ChimeiCtl()->canvasHeight(), 32 * ChimeiLayout::kMaxGlyphs);
    EXPECT_TRUE(board->ChimeiCtl()->isScrolling());
    // Stepping on shows that the oversized name leaves nothing behind that disturbs the next one.
    click(panel->Command2(1));
    EXPECT_EQ(shownRow(), 3);
    EXPECT_TRUE(stripShows(RouteFolder::stopName(3)));
}

TEST_F(PanelTest, StepsEndSilentlyAtBothEnds)
{
    routes.write(QStringLiteral("12"), 3);
    options().choose(Option::StepSoundFixed);
    resetOnKeypad(QStringLiteral("12"), QStringLiteral("1"));
    // The reset itself makes sounds; they are dropped here so that the log holds just what the
    // steps send.
    mediaLayer().clearCommands();

    // Row 1 is the first row, so stepping back neither moves nor sounds.
    click(panel->Command2(0));
    EXPECT_EQ(shownRow(), 1);
    EXPECT_TRUE(mediaLayer().commands().isEmpty());

    click(panel->Command2(1));
    click(panel->Command2(1));
    EXPECT_EQ(shownRow(), 3);
    // Counting the open commands gives one per step: from 1 to 2 and from 2 to 3.
    EXPECT_EQ(playsOf(7).filter(QStringLiteral("open")).size(), 2);
    EXPECT_TRUE(stripShows(RouteFolder::stopName(3)));
    mediaLayer().clearCommands();
    // Row 3 is the last of the file; a step past it sends no command at all.
    click(panel->Command2(1));
    EXPECT_EQ(shownRow(), 3);
    EXPECT_TRUE(mediaLayer().commands().isEmpty());
}

// A step repaints what it changes, at every size of the board: the cells
// whose value changed and the strip's inside, never the board's picture, a
// cell showing the same, or a ticket-number label.
TEST_F(PanelTest, AStepRepaintsOnlyTheChangedCellsAndTheStripAtEverySize)
{
    struct SizeCase
    {
        const char *name;
        std::function<void(Form1 &)> show;
    };
    // Both cases run on the same board, one after the other, and each resets to row 1 before it
    // measures.
    const SizeCase sizes[] = {
        {"x1 in a window", [](Form1 &b) { b.chooseScale(1.0); }},
        {"full screen", [](Form1 &b) { b.showFullScreenOn(b.screen()); }},
    };
    // The first two stops share the fares of cells 11 to 60: cells a step
    // writes again with what they show.
    routes.write(QStringLiteral("12"), 3, [](int row, FareRecord &record) {
        // Columns count from 0 and cells from 1, so offsets 10 up to but not including 60 are
        // cells 11 to 60. Row 3 keeps its own fares.
        if (row <= 2)
            std::fill(record.columns.begin() + 10, record.columns.begin() + 60, std::int16_t(100));
    });
    for (const SizeCase &c : sizes) {
        SCOPED_TRACE(c.name);
        if (board->isShownFullScreen())
            board->leaveFullScreen();
        c.show(*board);
        resetOnKeypad(QStringLiteral("12"), QStringLiteral("1"));
        ASSERT_EQ(shownRow(), 1);
        // Lets the repaints caused by the new size and the reset run out before the filters go in;
        // otherwise they would be counted as the step's.
        QTest::qWait(50);
        // Indexing the map creates a missing entry as 0, so a widget that got no event reads as
        // unpainted.
        std::map<QObject *, int> paints;
        struct Watch : QObject
        {
            std::map<QObject *, int> *paints;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                (*paints)[watched] += event->type() == QEvent::Paint;
                // False passes the event on, so the widget still paints as usual.
                return false;
            }
        } watch;
        watch.paints = &paints;
        board->installEventFilter(&watch);
        // The strip draws on a child widget, so its paints are counted there and not on the
        // control around it.
        QWidget *inside = board->ChimeiCtl()->findChild<QWidget *>();
        ASSERT_NE(inside, nullptr);
        inside->installEventFilter(&watch);
        QList<QVariant> before;
        for (int i = 1; i <= Form1::CellCount; ++i) {
            board->Degit(i)->installEventFilter(&watch);
            board->lblSeiriNum(i)->installEventFilter(&watch);
            before << cell(i);
        }

        click(panel->Command2(1));
        // Repaints are queued by the step and arrive with the event loop, so the counts are
        // complete only after this wait.
        QTest::qWait(50);

        ASSERT_EQ(shownRow(), 2);
        EXPECT_EQ(paints[board], 0);
        EXPECT_GE(paints[inside], 1);
        int changed = 0;
        for (int i = 1; i <= Form1::CellCount; ++i) {
            SCOPED_TRACE(i);
            const bool differs = cell(i) != before[i - 1];
            changed += differs;
            // Holds in both directions: a changed cell must have been painted, and one with the
            // same value must not, even though the step wrote it again.
            EXPECT_EQ(paints[board->Degit(i)] > 0, differs);
            EXPECT_EQ(paints[board->lblSeiriNum(i)], 0);
        }
        // If no fare differed, the loop above could pass without having tested a changed cell.
        EXPECT_GT(changed, 0) << "the step changes some fare";
        // Watch and map last for one size; the next pass installs fresh ones whose counts start at
        // 0.
        board->removeEventFilter(&watch);
        inside->removeEventFilter(&watch);
        for (int i = 1; i <= Form1::CellCount; ++i) {
            board->Degit(i)->removeEventFilter(&watch);
            board->lblSeiriNum(i)->removeEventFilter(&watch);
        }
    }
}

// The switch alone rewrites nothing: cell 1 stays at 100 until a step. Then 230 is doubled to 460,
// while -1 and 0 pass unchanged, so -1 does not become -2.
TEST_F(PanelTest, LateNightSwitchDoublesFromTheNextStep)
{
    routes.write(QStringLiteral("12"), 3, [](int row, FareRecord &r) {
        r.columns[0] = row == 2 ? 230 : 100;
        r.columns[1] = -1;
        r.columns[2] = 0;
    });
    resetOnKeypad(QStringLiteral("12"), QStringLiteral("1"));
    click(panel->Check2());
    ASSERT_TRUE(panel->Check2()->isChecked());
    EXPECT_EQ(fare(1), 100);

    click(panel->Command2(1));
    EXPECT_EQ(fare(1), 460);
    EXPECT_EQ(fare(2), -1);
    EXPECT_EQ(fare(3), 0);
}

// The clearing blanks the cells and the strip but keeps the row, so pressing the same button again
// brings back row 2 without a new reset.
TEST_F(PanelTest, DisplayClearLocksThePanelAndReleaseShowsTheSameRow)
{
    routes.write(QStringLiteral("12"), 10);
    resetOnKeypad(QStringLiteral("12"), QStringLiteral("1"));
    click(panel->Command2(1));

    click(panel->Check1());
    for (int i = 1; i <= 60; ++i)
        EXPECT_EQ(cell(i).toString(), QString()) << i;
    EXPECT_TRUE(stripBlank());
    // The strip's timer must stop too, or a scroll could go on drawing while the display is
    // cleared.
    EXPECT_FALSE(board->Timer1()->isActive());
    // What would write to the board is locked during the clearing. The clear button stays enabled
    // as the way back, as do backlight, settings, version and the preview fold-out.
    for (QWidget *w : {static_cast<QWidget *>(panel->Frame1(0)), static_cast<QWidget *>(panel->Frame1(1)),
                       static_cast<QWidget *>(panel->Command2(0)), static_cast<QWidget *>(panel->Command2(1)),
                       static_cast<QWidget *>(panel->Frame6()), static_cast<QWidget *>(panel->grpM_Tape())})
        EXPECT_FALSE(w->isEnabled());
    for (QWidget *w : {static_cast<QWidget *>(panel->Check1()), static_cast<QWidget *>(panel->Option4(1)),
                       static_cast<QWidget *>(panel->Command4()), static_cast<QWidget *>(panel->Command8()),
                       static_cast<QWidget *>(panel->Check4())})
        EXPECT_TRUE(w->isEnabled());

    click(panel->Check1());
    EXPECT_EQ(shownRow(), 2);
    EXPECT_EQ(fare(1), RouteFolder::fare(2, 1));
    EXPECT_EQ(fare(60), RouteFolder::fare(2, 60));
    EXPECT_TRUE(stripShows(RouteFolder::stopName(2)));
    EXPECT_TRUE(panel->Command2(1)->isEnabled() && panel->Frame6()->isEnabled());
    EXPECT_FALSE(panel->grpM_Tape()->isEnabled()); // no speech engine
}

TEST_F(PanelTest, StepClickedDuringASynchronousSoundEndsOnTheShownRow)
{
    routes.write(QStringLiteral("12"), 10);
    options().choose(Option::StepSoundFixed);
    options().choose(Option::StepSoundSync);
    resetOnKeypad(QStringLiteral("12"), QStringLiteral("1"));

    // While the first step's sound plays, the driver clicks forward again;
    // the click waits in the queue.
    int plays = 0;
    // Called as a sound starts. The second step plays as well and comes through here again, so the
    // counter lets just the first play post a click; otherwise the steps would go on feeding
    // themselves.
    backend()->onPlay = [&] {
        if (plays++ > 0)
            return;
        QWidget *forward = panel->Command2(1);
        const QPoint at = forward->rect().center();
        // Posted and not sent: a sent event would run the second step at once, inside this
        // callback. The queue owns the posted events and deletes them. A button needs both press
        // and release to count as clicked.
        QCoreApplication::postEvent(forward, new QMouseEvent(QEvent::MouseButtonPress, at, forward->mapToGlobal(at),
                                                             Qt::LeftButton, Qt::LeftButton, {}));
        QCoreApplication::postEvent(forward, new QMouseEvent(QEvent::MouseButtonRelease, at, forward->mapToGlobal(at),
                                                             Qt::LeftButton, Qt::NoButton, {}));
    };
    click(panel->Command2(1));

    // Both steps are done when the click returns: rows 1 to 2 to 3, with one sound each, and the
    // cells and the strip agree on row 3.
    EXPECT_EQ(plays, 2);
    EXPECT_EQ(shownRow(), 3);
    EXPECT_EQ(fare(1), RouteFolder::fare(3, 1));
    EXPECT_TRUE(stripShows(RouteFolder::stopName(3)));
}

TEST_F(PanelTest, ExitAnsweredNoLeavesSoundAndScrollRunning)
{
    // Ten characters are too long for the strip to stand still, which gives the test a running
    // scroll to watch.
    routes.write(QStringLiteral("12"), 3, [](int, FareRecord &r) { r.StopName = Cp932::encode(QStringLiteral("市役所前中央郵便局前")); });
    resetOnKeypad(QStringLiteral("12"), QStringLiteral("1"));
    ASSERT_TRUE(board->ChimeiCtl()->isScrolling());
    mediaLayer().clearCommands();

    answerYes = false;
    // close() returns false when the window refuses to close. Nothing may have been stopped before
    // the answer was known, hence the empty log and the still open channel.
    EXPECT_FALSE(panel->close());
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(board->ChimeiCtl()->isScrolling());
    EXPECT_TRUE(mediaLayer().commands().isEmpty());
    EXPECT_TRUE(mediaLayer().isOpen(exeBaseName() + QStringLiteral("S1")));
}

TEST_F(PanelTest, ExitAnsweredYesBlanksStripAndClosesChannelsBeforeTheEnd)
{
    routes.write(QStringLiteral("12"), 3, [](int, FareRecord &r) { r.StopName = Cp932::encode(QStringLiteral("市役所前中央郵便局前")); });
    resetOnKeypad(QStringLiteral("12"), QStringLiteral("1"));
    mediaLayer().clearCommands();

    bool stripBlankAtEnd = false;
    QStringList commandsAtEnd;
    // Takes its copies at the moment the program would end. Looking after close() could not tell
    // whether the blanking and closing came before or after that moment.
    onProgramEnd = [&] {
        stripBlankAtEnd = stripBlank(); // a scroll may run on over the blank canvas until the end
        commandsAtEnd = mediaLayer().commands();
    };
    answerYes = true;
    EXPECT_TRUE(panel->close());
    EXPECT_EQ(programEnds, 1);
    EXPECT_TRUE(stripBlankAtEnd);
    QStringList closes;
    for (const char *channel : {"S1", "S2", "S3", "S4"})
        closes << QStringLiteral("close ") + exeBaseName() + QLatin1String(channel);
    // Equality of the whole list fixes the order S1 to S4 and rules out further commands in
    // between.
    EXPECT_EQ(commandsAtEnd, closes);
    EXPECT_FALSE(mediaLayer().isOpen(exeBaseName() + QStringLiteral("S1")));
}

TEST_F(PanelTest, TheExitQuestionAsksYesOrNo)
{
    // With no question function set, the panel asks through its own message box, whose text and
    // buttons are checked here.
    panel->setExitQuestion(nullptr);
    QString title, text;
    whenModalOpens([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        box->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(panel->close());
    EXPECT_EQ(programEnds, 0);
    EXPECT_EQ(title, QStringLiteral("ルミカの終了確認"));
    EXPECT_EQ(text, QStringLiteral("ルミカを終了しますか？"));
}

TEST_F(PanelTest, VersionButtonShowsModelAndVersion)
{
    // The text carries \r\n line ends and one at its end. The dialog is expected to show it with
    // \n and without the last line end.
    EXPECT_EQ(frmCtl::versionText(),
              QStringLiteral("型番：") + exeBaseName() + QStringLiteral("\r\nバージョン：4.0.0\r\n"));
    QString shown;
    bool boardLocked = false;
    whenModalOpens([&](QWidget *modal) {
        auto *box = qobject_cast<Dlg110 *>(modal);
        ASSERT_NE(box, nullptr);
        shown = box->shownText();
        // Read while the dialog is open, because the board is enabled again once it closes.
        boardLocked = !board->isEnabled();
        box->accept();
    });
    click(panel->Command8());
    EXPECT_EQ(shown, QStringLiteral("型番：") + exeBaseName() + QStringLiteral("\nバージョン：4.0.0"));
    EXPECT_TRUE(boardLocked);
    EXPECT_TRUE(board->isEnabled());
}

TEST_F(PanelTest, SettingsButtonLocksBothWindowsAndRedrawsTheStopName)
{
    routes.write(QStringLiteral("12"), 3);
    resetOnKeypad(QStringLiteral("12"), QStringLiteral("2"));
    // A new colour reaches the dots only when the name is drawn again.
    board->ChimeiCtl()->setForeColor(0x0000FF00);
    // Makes sure that the dots no longer match after the colour change; the match at the end can
    // then only come from a redraw.
    ASSERT_FALSE(stripShows(RouteFolder::stopName(2)));

    QString title;
    bool bothLocked = false;
    whenModalOpens([&](QWidget *modal) {
        title = modal->windowTitle();
        bothLocked = !board->isEnabled() && !panel->isEnabled();
        // This Command4 is the settings window's own button, found by object name, and not the
        // panel's button clicked below.
        modal->findChild<QPushButton *>(QStringLiteral("Command4"))->click();
    });
    click(panel->Command4());
    EXPECT_EQ(title, QStringLiteral("オプション"));
    EXPECT_TRUE(bothLocked);
    EXPECT_TRUE(board->isEnabled() && panel->isEnabled());
    EXPECT_TRUE(stripShows(RouteFolder::stopName(2)));
}

TEST_F(PanelTest, SlidersDriveTheStripOnlyWhenTheyChange)
{
    const std::int16_t speed = board->ChimeiCtl()->Speed();
    const std::int32_t wait = board->ChimeiCtl()->ScrollStartWait();
    // Restoring the values the sliders already show changes nothing.
    ASSERT_FALSE(panel->SetCtrlDataInfo({0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(board->ChimeiCtl()->Speed(), speed);
    EXPECT_EQ(board->ChimeiCtl()->ScrollStartWait(), wait);

    panel->HScroll1(0)->setValue(300);
    EXPECT_EQ(panel->Label1(0)->text(), QStringLiteral("300"));
    EXPECT_EQ(board->ChimeiCtl()->Speed(), 300);
    // After a move of the speed slider the wait equals what the second slider shows, which is
    // still 0.
    EXPECT_EQ(board->ChimeiCtl()->ScrollStartWait(), 0);
    panel->HScroll1(1)->setValue(2500);
    EXPECT_EQ(panel->Label1(1)->text(), QStringLiteral("2500"));
    EXPECT_EQ(board->ChimeiCtl()->ScrollStartWait(), 2500);

    // Larger values lie to the left.
    EXPECT_TRUE(panel->HScroll1(0)->invertedAppearance());
    EXPECT_EQ(panel->HScroll1(0)->maximum(), 2000);
    EXPECT_EQ(panel->HScroll1(1)->maximum(), 3000);
}

// The style's own rectangle of a part of the scroll bar, where a user clicks.
QRect partOf(QScrollBar *slider, QStyle::SubControl part)
{
    // QScrollBar's initStyleOption() is protected, so the option is filled by hand. It has to
    // match the slider's state, above all the inverted direction, or the style would place handle
    // and troughs on the wrong side. The rectangle holds for the present value only and must be
    // fetched again after each change.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.subControls = QStyle::SC_All;
    option.orientation = slider->orientation();
    option.state |= QStyle::State_Horizontal;
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.upsideDown = slider->invertedAppearance();
    return slider->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, slider);
}

int handleLeft(QScrollBar *slider)
{
    return partOf(slider, QStyle::SC_ScrollBarSlider).left();
}

// One push and its effect on the value. A click on a part ignores the key; a key press is used
// where part is SC_None.
struct SliderMove
{
    const char *name;
    QStyle::SubControl part; // clicked, or SC_None for a key
    Qt::Key key;
    int step;                // change of the value
};

TEST_F(PanelTest, SlidersMoveTheWayTheyArePushed)
{
    panel->show();
    QScrollBar *slider = panel->HScroll1(0);
    const int page = slider->pageStep();
    // The add parts lie to the right and lower the value, as the appearance is inverted; the arrow
    // keys follow the same direction. A trough click moves by a page, taken from the slider
    // itself.
    const SliderMove moves[] = {
        {"RightArrow", QStyle::SC_ScrollBarAddLine, Qt::Key_unknown, -1},
        {"LeftArrow", QStyle::SC_ScrollBarSubLine, Qt::Key_unknown, +1},
        {"TroughRightOfHandle", QStyle::SC_ScrollBarAddPage, Qt::Key_unknown, -page},
        {"TroughLeftOfHandle", QStyle::SC_ScrollBarSubPage, Qt::Key_unknown, +page},
        {"RightKey", QStyle::SC_None, Qt::Key_Right, -1},
        {"LeftKey", QStyle::SC_None, Qt::Key_Left, +1},
    };
    // Larger values stand further left.
    slider->setValue(2000);
    const int leftEnd = handleLeft(slider);
    slider->setValue(1);
    EXPECT_GT(handleLeft(slider), leftEnd);
    for (const SliderMove &move : moves) {
        slider->setValue(1000);
        // Fetched after the slider is back at 1000, since the trough rectangles depend on where
        // the handle stands. Key moves do not use it.
        const QRect part = partOf(slider, move.part);
        if (move.part == QStyle::SC_None)
            QTest::keyClick(slider, move.key);
        else
            QTest::mouseClick(slider, Qt::LeftButton, {}, part.center());
        // From 1000, the right arrow gives 999 and the left one 1001. Label and strip speed must
        // follow to the same number.
        EXPECT_EQ(slider->value(), 1000 + move.step) << move.name;
        EXPECT_EQ(panel->Label1(0)->text(), QString::number(1000 + move.step)) << move.name;
        EXPECT_EQ(board->ChimeiCtl()->Speed(), 1000 + move.step) << move.name;
    }
    // The ends: the left arrow stops at 2000, the right arrow at 1.
    slider->setValue(2000);
    QTest::mouseClick(slider, Qt::LeftButton, {}, partOf(slider, QStyle::SC_ScrollBarSubLine).center());
    EXPECT_EQ(slider->value(), 2000);
    QTest::mouseClick(slider, Qt::LeftButton, {}, partOf(slider, QStyle::SC_ScrollBarAddLine).center());
    // The refused push to the left leaves no residue: the next one to the right goes from 2000 to
    // 1999.
    EXPECT_EQ(slider->value(), 1999);
    slider->setValue(1);
    QTest::mouseClick(slider, Qt::LeftButton, {}, partOf(slider, QStyle::SC_ScrollBarAddLine).center());
    EXPECT_EQ(slider->value(), 1);
}

// While the button is held only the handle moves. The value, and with it label and strip, changes
// once on release.
TEST_F(PanelTest, ADraggedSliderReactsOnceWhenLetGo)
{
    panel->show();
    QScrollBar *slider = panel->HScroll1(1);
    slider->setValue(1500);
    int reactions = 0;
    // Connected after the start value is set, so that this change is not counted.
    QObject::connect(slider, &QScrollBar::valueChanged, [&reactions] { ++reactions; });
    const QPoint grip = partOf(slider, QStyle::SC_ScrollBarSlider).center();
    const auto send = [slider](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        // sendEvent() delivers at once and does not take ownership, so the event can live on the
        // stack.
        QMouseEvent event(type, at, slider->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(slider, &event);
    };
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    for (int dx = 1; dx <= 20; ++dx)
        send(QEvent::MouseMove, grip + QPoint(dx, 0), Qt::LeftButton);
    EXPECT_EQ(reactions, 0);
    EXPECT_EQ(panel->Label1(1)->text(), QStringLiteral("1500"));
    // The buttons argument is the state after the event, hence NoButton on release.
    send(QEvent::MouseButtonRelease, grip + QPoint(20, 0), Qt::NoButton);
    EXPECT_EQ(reactions, 1);
    // Dragged to the right: a smaller interval.
    EXPECT_LT(slider->value(), 1500);
    // How many units 20 pixels are worth depends on the style, so the strip is compared with the
    // slider's own value and not with a fixed number.
    EXPECT_EQ(board->ChimeiCtl()->ScrollStartWait(), slider->value());
    EXPECT_EQ(panel->Label1(1)->text(), QString::number(slider->value()));
}

// Caption and tooltip tell what the next click will do, so they change together with the width.
TEST_F(PanelTest, PreviewFoldOutWidensThePanel)
{
    click(panel->Check4());
    EXPECT_EQ(panel->width(), frmCtl::OpenWidth);
    EXPECT_EQ(panel->Check4()->text(), QStringLiteral("<<"));
    EXPECT_EQ(panel->Check4()->toolTip(), QStringLiteral("整理券プレビューを隠します"));
    click(panel->Check4());
    EXPECT_EQ(panel->width(), frmCtl::FoldedWidth);
    EXPECT_EQ(panel->Check4()->text(), QStringLiteral(">>"));
    EXPECT_EQ(panel->Check4()->toolTip(), QStringLiteral("整理券プレビューを開きます"));
}

TEST_F(PanelTest, PanelStateRoundTripsAndRefusesSliderValuesOutOfRange)
{
    // Frame mode, speed, interval, late-night switch and fold-out come first, in this order. Each
    // differs from its starting value, so the read-back cannot match by chance.
    const CtrlDataInfo kept{1, 300, 1200, 1, 1, 1500, 3000};
    ASSERT_FALSE(panel->SetCtrlDataInfo(kept));
    EXPECT_EQ(panel->GetCtrlDataInfo(), kept);
    EXPECT_EQ(panel->shownEntryFrameMode(), 1);
    EXPECT_EQ(panel->width(), frmCtl::OpenWidth);
    EXPECT_TRUE(panel->Check2()->isChecked());

    // A value wider than 16 bits overflows; one outside the slider is refused.
    // Either stops the restore before the next field.
    struct Refused { const char *name; CtrlDataInfo info; SystemError::Code code; int speedAfter; bool lateNightAfter; };
    // 65836 is 65536 + 300: cut to 16 bits it would become 300, a valid speed, so it has to be
    // caught before the narrowing. The rows build on each other: an accepted speed (5, 7, 9) stays
    // although a later field is refused. In the last row the late-night value 0 is valid, yet the
    // switch stays on, so the fold-out is handled before it.
    const Refused rows[] = {
        {"speed wider than 16 bits", {0, 65836, 0, 0, 0, 1500, 3000}, SystemError::Overflow, 300, true},
        {"speed below the slider", {0, 0, 0, 0, 0, 1500, 3000}, SystemError::InvalidPropertyValue, 300, true},
        {"interval past the slider", {0, 5, 3001, 0, 0, 1500, 3000}, SystemError::InvalidPropertyValue, 5, true},
        {"late-night switch 2", {0, 7, 0, 2, 0, 1500, 3000}, SystemError::InvalidPropertyValue, 7, true},
        {"fold-out -1", {0, 9, 0, 0, -1, 1500, 3000}, SystemError::InvalidPropertyValue, 9, true},
    };
    for (const Refused &row : rows) {
        SCOPED_TRACE(row.name);
        const auto failure = panel->SetCtrlDataInfo(row.info);
        // Stops here if nothing was refused, because failure is dereferenced next.
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->code, row.code);
        EXPECT_EQ(panel->HScroll1(0)->value(), row.speedAfter);
        EXPECT_EQ(panel->Check2()->isChecked(), row.lateNightAfter) << "nothing after the refusal is set";
    }
}

// The link runs both ways: the panel's buttons set the board's mode, and a mode set on the board
// moves the mark on the panel. The three buttons exclude one another.
TEST_F(PanelTest, BacklightButtonsSwitchTheBoard)
{
    click(panel->Option4(1));
    EXPECT_EQ(board->backlight(), 1);
    EXPECT_TRUE(panel->Option4(1)->isChecked());
    EXPECT_FALSE(panel->Option4(0)->isChecked());
    click(panel->Option4(2));
    EXPECT_EQ(board->backlight(), 2);

    // A mode applied to the board from elsewhere (the settings load) shows on the panel too.
    Option4_Click(*board, 0);
    EXPECT_TRUE(panel->Option4(0)->isChecked());
    EXPECT_FALSE(panel->Option4(2)->isChecked());
}

} // namespace
