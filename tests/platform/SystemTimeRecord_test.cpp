/*
 * Checks that a date and time record turns into sixteen bytes and back. The bytes are eight 16-bit
 * fields, low byte first, in the order year, month, day of week, day, hour, minute, second,
 * milliseconds.
 */
#include "platform/SystemTimeRecord.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemTimeRecord, WritesEachFieldLittleEndianAtItsOffset)
{
    SystemTimeRecord r;
    r.year = 2009;      // 0x07D9
    r.month = 4;
    r.dayOfWeek = 4;
    r.day = 9;
    // The two bytes of this value differ, so a swapped byte order shows: 0x0102 has to come out as
    // 02 01.
    r.hour = 0x0102;
    r.minute = 0x0304;
    r.second = 0x0506;
    r.milliseconds = 0xFFFE;
    SystemTimeRecord::Bytes bytes{};
    r.write(bytes);
    const SystemTimeRecord::Bytes expected = {0xD9, 0x07, 0x04, 0x00, 0x04, 0x00, 0x09, 0x00,
                                              0x02, 0x01, 0x04, 0x03, 0x06, 0x05, 0xFE, 0xFF};
    EXPECT_EQ(bytes, expected);
}

TEST(SystemTimeRecord, ReadsWhatWasWrittenAndZerosAsZeros)
{
    SystemTimeRecord::Bytes bytes = {0xE8, 0x07, 0x0C, 0x00, 0x02, 0x00, 0x1F, 0x00,
                                     0x17, 0x00, 0x3B, 0x00, 0x3B, 0x00, 0xE7, 0x03};
    const SystemTimeRecord r = SystemTimeRecord::read(bytes);
    EXPECT_EQ(r.year, 2024);
    EXPECT_EQ(r.month, 12);
    EXPECT_EQ(r.dayOfWeek, 2);
    EXPECT_EQ(r.day, 31);
    EXPECT_EQ(r.hour, 23);
    EXPECT_EQ(r.minute, 59);
    EXPECT_EQ(r.second, 59);
    EXPECT_EQ(r.milliseconds, 999);
    SystemTimeRecord::Bytes again{};
    r.write(again);
    EXPECT_EQ(again, bytes);

    // Sixteen zero bytes name no calendar day, yet read takes them as they are.
    const SystemTimeRecord zero = SystemTimeRecord::read(SystemTimeRecord::Bytes{});
    EXPECT_EQ(zero.year, 0);
    EXPECT_EQ(zero.day, 0);
}

} // namespace
