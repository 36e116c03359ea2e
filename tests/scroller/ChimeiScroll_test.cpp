#include "scroller/ChimeiScroll.h"
#include "scroller/ChimeiScrollHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ostream>

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

namespace {

// A strip of the laid-out size holding a nine-glyph name.
class FakeStrip : public ChimeiScrollHost
{
public:
    double canvasOffset() const override { return offset; }
    void setCanvasOffset(double value) override { offset = value; }
    int canvasHeight() const override { return 288; }
    int frameHeight() const override { return 196; }
    std::int16_t scrollSpeed() const override { return speed; }
    void setScrollSpeed(std::int16_t value) override { speed = value; }
    std::int32_t scrollPause() const override { return 1500; }

    int shownRow() const { return static_cast<int>(std::floor(offset)); }

    double offset = 196.0;
    std::int16_t speed = 5;
};

struct PaceCase
{
    const char *name;
    std::int16_t speed;
    friend void PrintTo(const PaceCase &c, std::ostream *os) { *os << c.name; }
};

class NextMoveTest : public testing::TestWithParam<PaceCase>
{
protected:
    FakeStrip strip;
    ChimeiScroll scroll{strip};
    nanoseconds start = 1h;
};

TEST_P(NextMoveTest, IsThePassThatReachesTheNextPixel)
{
    strip.speed = GetParam().speed;
    scroll.start(start);
    EXPECT_EQ(scroll.nextMoveDue(), start + 1500ms);
    scroll.advanceTo(scroll.nextMoveDue());
    ASSERT_EQ(scroll.phase(), ChimeiScroll::Phase::Moving);

    // Through a whole run and its wrap: just before each time given the
    // canvas still shows where it was, at that time it has moved.
    int moves = 0;
    while (scroll.phase() == ChimeiScroll::Phase::Moving) {
        const nanoseconds due = scroll.nextMoveDue();
        const int row = strip.shownRow();
        scroll.advanceTo(due - 1ns);
        ASSERT_EQ(strip.shownRow(), row) << "moved before the time given, move " << moves;
        scroll.advanceTo(due);
        ASSERT_NE(strip.shownRow(), row) << "not moved at the time given, move " << moves;
        ++moves;
    }
    EXPECT_EQ(scroll.phase(), ChimeiScroll::Phase::WrapPause);
    EXPECT_EQ(strip.offset, 196.0);
    // 288 rows of name and twice the frame: one move a pixel at most.
    EXPECT_LE(moves, 288 + 2 * 196 + 1);
    EXPECT_GE(moves, (288 + 2 * 196) / ((strip.speed + 199) / 200));
}

INSTANTIATE_TEST_SUITE_P(Speeds, NextMoveTest,
                         testing::Values(PaceCase{"slowest", 1}, PaceCase{"default", 5},
                                         PaceCase{"uneven_steps", 7}, PaceCase{"fast", 40},
                                         PaceCase{"over_a_pixel_a_pass", 300}),
                         [](const testing::TestParamInfo<PaceCase> &info) { return info.param.name; });

TEST(NextMove, ASpeedOfZeroDuringARunIsAskedAgainWithinHalfASecond)
{
    FakeStrip strip;
    ChimeiScroll scroll(strip);
    scroll.start(0ns);
    scroll.advanceTo(1500ms + 1s);
    const double reached = strip.offset;
    strip.speed = 0;
    const nanoseconds due = scroll.nextMoveDue();
    EXPECT_GT(due, 2500ms);
    EXPECT_LE(due, 3000ms);
    scroll.advanceTo(due);
    EXPECT_EQ(strip.offset, reached);
    strip.speed = 5;
    EXPECT_LE(scroll.nextMoveDue() - due, 20ms);
}

TEST(NextMove, IsDueAtOnceWhenTheOffsetWasSetAwayFromTheScroll)
{
    // An empty name sets the offset to 0 while the scroll goes on; its next
    // pass puts the canvas back where the scroll has got to.
    FakeStrip strip;
    ChimeiScroll scroll(strip);
    scroll.start(0ns);
    scroll.advanceTo(1500ms + 1s);
    strip.offset = 0.0;
    EXPECT_EQ(scroll.nextMoveDue(), 1500ms + 1s + ChimeiScroll::kPassPeriod);
}

} // namespace
