#include "tests/QtPrinters.h"

#include "ticket/BarcodeReach.h"

#include <gtest/gtest.h>

namespace {

TicketBarcode code128(const char *data, int width)
{
    TicketBarcode code;
    code.symbology = BarcodeSymbology::Code128;
    code.data = QString::fromUtf8(data);
    code.width = width;
    code.height = 40;
    return code;
}

// The shortest data is what the program hands over at the least: a date of
// ten characters and a time of eight, never an empty one.
TEST(BarcodeReach, TheShortestDataHasTheDateAndTimeTheProgramHands)
{
    // R001-T01-01-01-2001: 253 pixels at one a module, quiet zones included.
    EXPECT_EQ(BarcodeReach::shortestWidth(code128("R{route:3}-T{ticket:2}-{date}", 240), {}), 253);
    // R001-T01-, no stop name.
    EXPECT_EQ(BarcodeReach::shortestWidth(code128("R{route:3}-T{ticket:2}-{stop}", 240), {}), 154);
    // 00:00:00 alone; the time's own format at its shortest (0).
    EXPECT_EQ(BarcodeReach::shortestWidth(code128("{time}", 100), {}), 143);
    EXPECT_LT(BarcodeReach::shortestWidth(code128("{time:H}", 100), {}), 143);
    // The shortest of the companies the plug-in names.
    EXPECT_EQ(BarcodeReach::shortestWidth(code128("{company}", 100), {"ABCDEFGH", "AB"}),
              BarcodeReach::shortestWidth(code128("AB", 100), {}));
}

TEST(BarcodeReach, SaysAtWhichLengthsTheDataIsLeftOff)
{
    struct Case { const char *name; TicketBarcode code; QStringList companies; QStringList leftOff; };
    const Case cases[] = {
        {"always fits", code128("R{route:3}-T{ticket:2}", 400), {}, {}},
        // R001-T01-01-01-2001 needs 253, R0001-T01-… and R001-T100-… 264,
        // and the fixed date's form 2001/01/01 264 too.
        {"a date in a box of 260", code128("R{route:3}-T{ticket:2}-{date}", 260), {},
         {"where {route} has 4 or 5 digits", "where {ticket} has 3, 4 or 5 digits", "on dates such as 2018/12/31"}},
        // R001-T01-駅 needs 220, two kana or kanji 264.
        {"a stop name in a box of 240", code128("R{route:3}-T{ticket:2}-{stop}", 240), {},
         {"where {stop} has 2 characters or more (kana or kanji)"}},
        {"a company too long", code128("{company}", 150), {"AB", "みどり観光バス"},
         {"for the company みどり観光バス"}},
        {"never fits: nothing to say of longer data", code128("R{route:3}-T{ticket:2}-{date}", 240), {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BarcodeReach::leftOff(c.code, c.companies), c.leftOff);
    }
}

} // namespace
