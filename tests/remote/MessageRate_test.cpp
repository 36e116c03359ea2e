/*
 * Checks a limiter that admits a burst of messages and then a steady number a second, on a clock
 * the tests move by hand.
 */
#include "remote/MessageRate.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageRateTest, ABurstThenTheSteadyRate)
{
    qint64 now = 1000;
    MessageRate rate([&] { return now; });
    for (int i = 0; i < static_cast<int>(MessageRate::Burst); ++i)
        EXPECT_TRUE(rate.admit()) << i;
    EXPECT_FALSE(rate.admit()) << "the burst is spent";
    // Whole milliseconds: a PerSecond that does not divide 1000 would make this step shorter than
    // one message's share.
    now += 1000 / static_cast<int>(MessageRate::PerSecond);
    EXPECT_TRUE(rate.admit()) << "one more after its share of a second";
    EXPECT_FALSE(rate.admit());
}

TEST(MessageRateTest, AFloodIsHeardAtTheSteadyRateOnly)
{
    qint64 now = 0;
    MessageRate rate([&] { return now; });
    int heard = 0;
    // 1,000 messages a second for two seconds.
    for (int i = 0; i < 2000; ++i) {
        now = i;
        heard += rate.admit();
    }
    EXPECT_LE(heard, static_cast<int>(MessageRate::Burst + 2 * MessageRate::PerSecond));
    EXPECT_GE(heard, static_cast<int>(2 * MessageRate::PerSecond));
}

TEST(MessageRateTest, ALongPauseGivesNoMoreThanTheBurst)
{
    qint64 now = 0;
    MessageRate rate([&] { return now; });
    // An hour unused must not add up. The 100 tries come at one moment, so nothing is regained
    // between them.
    now = 3600 * 1000;
    int heard = 0;
    for (int i = 0; i < 100; ++i)
        heard += rate.admit();
    EXPECT_EQ(heard, static_cast<int>(MessageRate::Burst));
}

} // namespace
