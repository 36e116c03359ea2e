// The colour LCD board's pictures: each part where the layout puts it, the
// cycles redrawing only their own part, the schemes, the dark screen of the
// display clear, and a bigger scale drawn anew rather than enlarged.
#include "tests/QtPrinters.h"

#include "board/BoardScale.h"
#include "board/LcdLayout.h"
#include "board/ui/LcdBoard.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Route 12 at its third stop, with IC fares: tickets 1 to 3 issued.
LcdStop route12(int tickets = 10, bool ic = true)
{
    LcdStop stop;
    stop.shown = LcdStop::Shown::Stop;
    stop.route = QStringLiteral("12");
    stop.destination = QStringLiteral("北台車庫");
    stop.name = QStringLiteral("市役所前");
    stop.reading = QStringLiteral("しやくしょまえ");
    stop.languages = {QStringLiteral("City Hall"), QStringLiteral("市政府前"), QStringLiteral("시청 앞")};
    for (int t = 1; t <= tickets; ++t) {
        stop.cash << std::int16_t(t <= 3 ? 170 + 10 * t : 0);
        if (ic)
            stop.ic << std::int16_t(t <= 3 ? 165 + 10 * t : 0);
    }
    return stop;
}

// The part of a picture drawn at `ratio` that shows a layout place.
QImage part(const QImage &picture, const QRect &layout, qreal ratio = 1.0)
{
    const QRect pixels(QPoint(int(layout.left() * ratio), int(layout.top() * ratio)),
                       QSize(int(layout.width() * ratio), int(layout.height() * ratio)));
    return picture.copy(pixels).convertToFormat(QImage::Format_RGB32);
}

int colours(const QImage &image)
{
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            seen.insert(image.pixel(x, y));
    return int(seen.size());
}

bool blank(const QImage &image)
{
    return colours(image) == 1;
}

// The board's timer that wakes once and is set again each time: the clock's.
// The page and the language turn at their fixed intervals.
QTimer *clockTimer(const LcdBoard &board)
{
    for (QTimer *timer : board.findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (timer->isSingleShot())
            return timer;
    }
    return nullptr;
}

// What the event loop does when a timer is due, without waiting for it.
void fire(QTimer &timer)
{
    QTimerEvent due(timer.timerId());
    QCoreApplication::sendEvent(&timer, &due);
}

class LcdBoardTest : public ::testing::Test
{
protected:
    LcdBoardTest()
    {
        board.setTimeSource([] { return QTime(9, 41); });
        board.setStop(route12());
    }

    LcdBoard board;
};

const LcdLayout::TicketCell &cellOf(const QList<LcdLayout::TicketCell> &cells, int ticket)
{
    return cells[(ticket - 1) % cells.size()];
}

} // namespace

TEST_F(LcdBoardTest, EachTicketShowsItsIcAndCashFareAndAnUnissuedOneIsBlank)
{
    const QImage &shown = board.picture();
    ASSERT_EQ(shown.size(), LcdLayout::size());
    const QList<LcdLayout::TicketCell> cells = LcdLayout::page(0, 10, true);
    for (int ticket = 1; ticket <= 3; ++ticket) {
        EXPECT_FALSE(blank(part(shown, cellOf(cells, ticket).ic))) << "IC fare of ticket " << ticket;
        EXPECT_FALSE(blank(part(shown, cellOf(cells, ticket).cash))) << "cash fare of ticket " << ticket;
        EXPECT_FALSE(blank(part(shown, cellOf(cells, ticket).number))) << "number of ticket " << ticket;
    }
    for (int ticket = 4; ticket <= 10; ++ticket) {
        EXPECT_TRUE(blank(part(shown, cellOf(cells, ticket).ic))) << ticket << " is not issued yet";
        EXPECT_TRUE(blank(part(shown, cellOf(cells, ticket).cash))) << ticket << " is not issued yet";
    }
    // A fare of its own in each place: another fare changes that cell alone.
    const QImage before = shown.copy();
    LcdStop changed = route12();
    changed.ic[1] = 999;
    board.setStop(changed);
    EXPECT_NE(part(board.picture(), cellOf(cells, 2).ic), part(before, cellOf(cells, 2).ic));
    EXPECT_EQ(part(board.picture(), cellOf(cells, 2).cash), part(before, cellOf(cells, 2).cash));
    EXPECT_EQ(part(board.picture(), cellOf(cells, 1).ic), part(before, cellOf(cells, 1).ic));
    // The stop band and the header are drawn.
    for (const QRect &place : {LcdLayout::nameRect(), LcdLayout::readingRect(), LcdLayout::languageRect(),
                               LcdLayout::nextLabelRect(), LcdLayout::routeRect(), LcdLayout::destinationRect(),
                               LcdLayout::clockRect()})
        EXPECT_FALSE(blank(part(board.picture(), place))) << testing::PrintToString(place);
    EXPECT_TRUE(blank(part(board.picture(), LcdLayout::pageMarkRect()))) << "one page has no page mark";
}

TEST_F(LcdBoardTest, WithoutIcFaresATicketHasOneFareAndRowsOfTenFillFivePerPage)
{
    board.setStop(route12(10, false));
    const QList<LcdLayout::TicketCell> cells = LcdLayout::page(0, 10, false);
    EXPECT_FALSE(blank(part(board.picture(), cells[0].cash)));
    // Where the IC tier would be, the cash fare's cell is.
    const LcdLayout::TicketCell withIc = LcdLayout::page(0, 10, true).first();
    EXPECT_TRUE(cells[0].cash.contains(withIc.ic.center()));
    EXPECT_EQ(board.pageCount(), 1);
}

TEST_F(LcdBoardTest, PagesTurnWithTheirMarkAndComeRoundAgain)
{
    board.setStop(route12(90, false));
    ASSERT_EQ(board.pageCount(), 2);
    const QImage first = board.picture().copy();
    const QRect fifthRow = LcdLayout::page(0, 90, false)[40].number;
    EXPECT_FALSE(blank(part(first, fifthRow))) << "page 1 has five rows of ten";
    EXPECT_FALSE(blank(part(first, LcdLayout::pageMarkRect())));

    board.turnPage();
    EXPECT_EQ(board.page(), 1);
    const QImage second = board.picture().copy();
    EXPECT_TRUE(blank(part(second, fifthRow))) << "page 2 has tickets 51 to 90: four rows";
    EXPECT_NE(part(second, LcdLayout::pageMarkRect()), part(first, LcdLayout::pageMarkRect())) << "2/2, not 1/2";
    EXPECT_NE(part(second, LcdLayout::page(0, 90, false)[0].number), part(first, LcdLayout::page(0, 90, false)[0].number))
        << "51 where 1 was";
    // Only the grid changed.
    QRect above(0, 0, LcdLayout::Width, LcdLayout::gridRect().top());
    EXPECT_EQ(part(second, above), part(first, above));

    board.turnPage();
    EXPECT_EQ(board.page(), 0);
    EXPECT_EQ(board.picture(), first) << "the first page again, exactly";
    // A step keeps the page being read.
    board.turnPage();
    LcdStop next = route12(90, false);
    next.name = QStringLiteral("文化会館");
    board.setStop(next);
    EXPECT_EQ(board.page(), 1);
}

TEST_F(LcdBoardTest, TheNameCyclesThroughItsLanguagesInItsOwnLine)
{
    const QImage english = board.picture().copy();
    QImage previous = english;
    for (int k = 1; k <= 3; ++k) {
        board.nextLanguage();
        EXPECT_EQ(board.language(), k % 3);
        const QImage now = board.picture().copy();
        QRect rest(0, 0, LcdLayout::Width, LcdLayout::languageRect().top());
        EXPECT_EQ(part(now, rest), part(previous, rest)) << "only the language line changes";
        if (k < 3) {
            EXPECT_NE(part(now, LcdLayout::languageRect()), part(previous, LcdLayout::languageRect())) << k;
        }
        previous = now;
    }
    EXPECT_EQ(board.picture(), english) << "back to English";
    // A new stop starts with its first language.
    board.nextLanguage();
    board.setStop(route12());
    EXPECT_EQ(board.language(), 0);
    EXPECT_EQ(board.picture(), english);
}

TEST_F(LcdBoardTest, NightSchemeDisplayClearAndClock)
{
    const QImage day = board.picture().copy();
    board.setNight(true);
    const QImage night = board.picture().copy();
    const auto lightness = [](const QImage &image, const QPoint &at) { return QColor(image.pixel(at)).lightness(); };
    const QPoint bandBack(LcdLayout::Width - 10, LcdLayout::nameRect().top() + 4);
    const QPoint gridBack(LcdLayout::Width / 2, LcdLayout::Height - 40);
    EXPECT_LT(lightness(night, bandBack), lightness(day, bandBack));
    EXPECT_LT(lightness(night, gridBack), lightness(day, gridBack));
    board.setNight(false);
    EXPECT_EQ(board.picture(), day);

    board.showTime(QTime(9, 42));
    EXPECT_NE(part(board.picture(), LcdLayout::clockRect()), part(day, LcdLayout::clockRect()));
    QRect left(0, 0, LcdLayout::clockRect().left(), LcdLayout::Height);
    EXPECT_EQ(part(board.picture(), left), part(day, left)) << "the clock redraws itself alone";

    board.setStop(LcdStop{});
    EXPECT_TRUE(blank(board.picture()));
    EXPECT_EQ(board.picture().pixel(10, 10), qRgb(0, 0, 0));
    board.showTime(QTime(9, 43));
    EXPECT_TRUE(blank(board.picture())) << "no clock on a dark screen";
}

// ×2 is drawn at 2560 x 1440 from the shapes and text, not the ×1 picture
// enlarged: an enlarged picture would be made of 2 x 2 blocks of one colour.
TEST_F(LcdBoardTest, BiggerScalesAreDrawnAnew)
{
    const QImage one = board.picture().copy();
    board.setViewScale(2.0);
    EXPECT_EQ(board.size(), QSize(2560, 1440));
    const QImage &two = board.picture();
    ASSERT_EQ(two.size(), QSize(2560, 1440));
    int mixedBlocks = 0;
    const QRect name = LcdLayout::nameRect();
    for (int y = name.top() * 2; y < name.bottom() * 2; y += 2)
        for (int x = name.left() * 2; x < name.right() * 2; x += 2) {
            const QRgb c = two.pixel(x, y);
            mixedBlocks += c != two.pixel(x + 1, y) || c != two.pixel(x, y + 1) || c != two.pixel(x + 1, y + 1);
        }
    EXPECT_GT(mixedBlocks, 500) << "edges finer than a ×1 pixel";
    // The same board: halved, it is close to the ×1 picture.
    const QImage halved = two.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    int far = 0;
    for (int y = 0; y < one.height(); y += 3)
        for (int x = 0; x < one.width(); x += 3)
            far += std::abs(qGray(one.pixel(x, y)) - qGray(halved.pixel(x, y))) > 96;
    EXPECT_LT(far, one.width() * one.height() / 9 / 50) << "fewer than 2 % of the pixels far apart";

    board.setViewScale(1.0);
    EXPECT_EQ(board.picture(), one);
}

TEST_F(LcdBoardTest, AFrameCanBeRenderedAtAnySizeForARecording)
{
    EXPECT_EQ(board.renderFrame(LcdLayout::size()), board.picture().convertToFormat(QImage::Format_RGB32));
    const QImage small = board.renderFrame(QSize(640, 360));
    EXPECT_EQ(small.size(), QSize(640, 360));
    EXPECT_FALSE(blank(part(small, LcdLayout::nameRect(), 0.5)));
    const QImage english = board.renderFrame(LcdLayout::size());
    board.nextLanguage();
    const QImage chinese = board.renderFrame(LcdLayout::size());
    EXPECT_EQ(chinese, board.picture().convertToFormat(QImage::Format_RGB32)) << "the frame follows the cycle";
    EXPECT_NE(chinese, english);
}

// Shown, the board turns its pages and changes the language by its own
// timers: a step in between does not hold the pages back.
TEST(LcdBoardShown, PagesAndLanguagesMoveByThemselves)
{
    LcdBoard board;
    board.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    board.setStop(route12(90, false));
    ASSERT_EQ(board.pageCount(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return board.language() == 1; }, LcdLayout::LanguageMs + 1500));
    LcdStop next = route12(90, false);
    next.name = QStringLiteral("文化会館");
    board.setStop(next); // a step a second before the page turns
    EXPECT_EQ(board.language(), 0) << "the new name starts with its first language";
    EXPECT_TRUE(QTest::qWaitFor([&] { return board.page() == 1; }, LcdLayout::PageMs - LcdLayout::LanguageMs + 1500))
        << "the page turned when it was due, step or not";
    EXPECT_FALSE(blank(part(board.picture(), LcdLayout::pageMarkRect())));
}

// Shown, the clock wakes once, when its minute changes, and shows the new
// minute; a wake a moment early shows nothing new and waits the rest. Nothing
// of the board looks at the time each second while it stands still.
TEST(LcdBoardShown, TheClockWakesOnlyWhenItsMinuteChanges)
{
    struct Row
    {
        const char *name;
        QTime shown;
        int firstWaitMs;
        QTime woken;
        bool redrawn;
        int nextWaitMs;
    };
    const Row rows[] = {
        {"at the minute", QTime(9, 41, 30, 250), 29750, QTime(9, 42), true, 60000},
        {"a moment late", QTime(9, 41, 59, 999), 1, QTime(9, 42, 0, 4), true, 59996},
        {"a moment early", QTime(9, 41, 30), 30000, QTime(9, 41, 59, 990), false, 10},
        {"into the next hour", QTime(9, 59), 60000, QTime(10, 0), true, 60000},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QTime now = row.shown;
        LcdBoard board;
        board.setTimeSource([&now] { return now; });
        board.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
        board.setStop(route12(90, false)); // two pages, three languages: every timer runs
        for (const QTimer *timer : board.findChildren<QTimer *>()) {
            if (timer->isActive() && !timer->isSingleShot()) {
                EXPECT_GT(timer->interval(), 1000) << "a timer that looks each second";
            }
        }
        QTimer *clock = clockTimer(board);
        ASSERT_NE(clock, nullptr);
        ASSERT_TRUE(clock->isActive());
        EXPECT_EQ(clock->interval(), row.firstWaitMs);

        const QImage before = part(board.picture(), LcdLayout::clockRect());
        now = row.woken;
        fire(*clock);
        EXPECT_EQ(part(board.picture(), LcdLayout::clockRect()) != before, row.redrawn);
        EXPECT_TRUE(clock->isActive());
        EXPECT_EQ(clock->interval(), row.nextWaitMs);
    }
}

// Hidden behind the segment board, the clock does not wake at all; shown
// again, it shows the minute at once, not at the next change.
TEST(LcdBoardShown, TheClockRestsWhileHiddenAndCatchesUpWhenShown)
{
    QTime now(9, 41, 10);
    LcdBoard board;
    board.setTimeSource([&now] { return now; });
    board.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    board.setStop(route12());
    const QImage at0941 = part(board.picture(), LcdLayout::clockRect());
    board.hide();
    QTimer *clock = clockTimer(board);
    ASSERT_NE(clock, nullptr);
    EXPECT_FALSE(clock->isActive());
    now = QTime(9, 44, 20);
    board.show();
    EXPECT_NE(part(board.picture(), LcdLayout::clockRect()), at0941) << "09:44 shown with the board";
    EXPECT_EQ(clock->interval(), 40000);
}

// Before the first route is set the screen is on, with its clock: only the
// display clear makes it black.
TEST(LcdBoardStandby, BeforeARouteTheScreenIsOnWithItsClock)
{
    LcdBoard board;
    board.setTimeSource([] { return QTime(6, 5); });
    const QImage &shown = board.picture();
    EXPECT_FALSE(blank(shown));
    EXPECT_NE(shown.pixel(LcdLayout::Width / 2, LcdLayout::Height - 20), qRgb(0, 0, 0));
    EXPECT_FALSE(blank(part(shown, LcdLayout::clockRect())));
    EXPECT_TRUE(blank(part(shown, LcdLayout::nameRect()))) << "no stop yet";
    EXPECT_TRUE(blank(part(shown, LcdLayout::routeRect().adjusted(2, 2, -2, -2)))) << "no route yet";
    board.setStop(LcdStop{});
    EXPECT_TRUE(blank(board.picture()));
}
