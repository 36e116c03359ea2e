#include "platform/Twips.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Stored window positions are any 32-bit value a file holds: the extremes
// convert without overflow, and pixels beyond what twips can hold clamp.
TEST(Twips, TheExtremesOfAStoredPositionConvertWithoutOverflow)
{
    const struct { int twips; int pixels; } toPixels[] = {
        {0, 0}, {7, 0}, {8, 1}, {-7, 0}, {-8, -1}, {2781, 185},
        {INT_MAX, INT_MAX / 15}, {INT_MIN, -((-(long long)INT_MIN + 7) / 15)}, {INT_MIN + 1, -(INT_MAX / 15)},
    };
    for (const auto &c : toPixels)
        EXPECT_EQ(Twips::toPixels(c.twips), c.pixels) << c.twips;
    const struct { int pixels; int twips; } fromPixels[] = {
        {0, 0}, {-3, -45}, {INT_MAX / 15, INT_MAX / 15 * 15}, {INT_MAX / 15 + 1, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX},
    };
    for (const auto &c : fromPixels)
        EXPECT_EQ(Twips::fromPixels(c.pixels), c.twips) << c.pixels;
}

} // namespace
