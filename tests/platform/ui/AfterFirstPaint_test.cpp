/*
 * Checks that a piece of work runs once, after a set of windows has painted. Each test passes the
 * windows, a lambda that counts its runs and a longest wait in milliseconds, then shows or
 * destroys windows while the QTest waits keep the event loop going. A longest wait of 60000 lies
 * far beyond the 2000 the tests allow, so there the deadline cannot be what started the work.
 */
#include "platform/ui/AfterFirstPaint.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A small top-level window of its own, gone with the test.
struct Window {
    // Held by pointer, so that a test can destroy the window early with reset().
    std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();
    Window() { widget->resize(40, 30); }
};

TEST(AfterFirstPaint, TheWorkWaitsUntilEveryWindowHasPainted)
{
    Window board, panel;
    int runs = 0;
    AfterFirstPaint::run({board.widget.get(), panel.widget.get()}, [&] { ++runs; }, 60000);
    board.widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(board.widget.get()));
    QTest::qWait(50);
    EXPECT_EQ(runs, 0) << "one window on the screen is not both";

    panel.widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.widget.get()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs == 1; }, 2000));
    // Later paints do not run it again.
    board.widget->update();
    panel.widget->repaint();
    QTest::qWait(50);
    EXPECT_EQ(runs, 1);
}

TEST(AfterFirstPaint, AWindowNeverShownHoldsTheWorkBackOnlyUntilTheLongestWait)
{
    Window shown, hidden;
    int runs = 0;
    AfterFirstPaint::run({shown.widget.get(), hidden.widget.get()}, [&] { ++runs; }, 200);
    shown.widget->show();
    QTest::qWait(60);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs == 1; }, 3000));
    // Longer than the 200 ms limit, so a timer that repeated would show.
    QTest::qWait(250);
    EXPECT_EQ(runs, 1) << "the longest wait does not run it a second time";
}

TEST(AfterFirstPaint, AWindowClosedForGoodNoLongerHoldsItBack)
{
    Window shown, gone;
    int runs = 0;
    AfterFirstPaint::run({shown.widget.get(), gone.widget.get()}, [&] { ++runs; }, 60000);
    shown.widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.widget.get()));
    gone.widget.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs == 1; }, 2000));
}

} // namespace
