/*
 * Pins the 56-byte layout of a PlgInfo record, fourteen 32-bit little-endian integers, by writing
 * one, reading one back and reading one cut short.
 */
#include "ticket/PlgInfoRecord.h"

#include <gtest/gtest.h>

namespace {

TEST(PlgInfoRecord, FourteenLittleEndianFieldsInOrder)
{
    PlgInfo info;
    info.Reserved = 1;
    // Four different bytes make the order visible: they are stored as 04 03 02 01. The -2 below
    // becomes FE FF FF FF.
    info.PrevWidth = 0x01020304;
    info.CorpSwitch = -2;
    const QByteArray record = PlgInfoRecord::write(info);
    ASSERT_EQ(record.size(), 56);
    EXPECT_EQ(record.mid(0, 4), QByteArray("\x01\x00\x00\x00", 4));
    EXPECT_EQ(record.mid(4, 4), QByteArray("\x04\x03\x02\x01", 4));
    EXPECT_EQ(record.mid(52, 4), QByteArray("\xFE\xFF\xFF\xFF", 4));
    EXPECT_EQ(record.mid(8, 44), QByteArray(44, '\0'));
    EXPECT_EQ(PlgInfoRecord::read(record), info);
}

TEST(PlgInfoRecord, EachOffsetIsItsField)
{
    QByteArray record(56, '\0');
    // Field i holds i + 1, so a swapped pair shows: offset 4 reads 2 and offset 52 reads 14.
    for (int i = 0; i < 14; ++i)
        record[i * 4] = static_cast<char>(i + 1);
    const PlgInfo info = PlgInfoRecord::read(record);
    EXPECT_EQ(info.PrevWidth, 2);
    EXPECT_EQ(info.PrevHeight, 3);
    EXPECT_EQ(info.CanDate, 4);
    EXPECT_EQ(info.CanBarcode, 8);
    EXPECT_EQ(info.BarcodeCount, 9);
    EXPECT_EQ(info.MaxRoute, 10);
    EXPECT_EQ(info.BarcodeRouteMode, 11);
    EXPECT_EQ(info.StopRangeFrom, 12);
    EXPECT_EQ(info.StopRangeTo, 13);
    EXPECT_EQ(info.CorpSwitch, 14);
}

// Eight bytes fill two fields.
TEST(PlgInfoRecord, ShortRecordReadsZeros)
{
    const PlgInfo info = PlgInfoRecord::read(QByteArray("\x07\x00\x00\x00\x09\x00\x00\x00", 8));
    EXPECT_EQ(info.Reserved, 7);
    EXPECT_EQ(info.PrevWidth, 9);
    EXPECT_EQ(info.PrevHeight, 0);
    EXPECT_EQ(info.CorpSwitch, 0);
}

} // namespace
