/*
 * Checks the settings codec against bytes laid out by hand, so that a mistake made alike in
 * encoding and decoding still shows. A record with empty texts encodes to 598 bytes; the tests
 * change a few of its fields, or cut and overwrite its bytes, and look fields up by offset. A text
 * moves what follows it, so the fixed date is located from the end of the file. The later tests
 * decode short or damaged input and compare whole records.
 */
#include "settings/OptionInfo.h"
#include "settings/OptionValues.h"
#include "settings/SettingsCodec.h"

#include <gtest/gtest.h>

namespace {

// Bytes laid out by hand from the file's field list, independent of the codec.
class Golden
{
public:
    // Going through the unsigned type keeps the two's complement bits and makes the shifts in put
    // well defined: -1 comes out as FF FF, 60 as 3C 00.
    Golden &i16(std::int16_t v) { return put(static_cast<std::uint16_t>(v), 2); }
    Golden &i32(std::int32_t v) { return put(static_cast<std::uint32_t>(v), 4); }
    // The prefix counts encoded bytes, not characters, and no terminator follows the text.
    Golden &text(const QByteArray &cp932)
    {
        put(static_cast<std::uint32_t>(cp932.size()), 2);
        m_bytes += cp932;
        return *this;
    }
    Golden &empty(int texts)
    {
        for (int i = 0; i < texts; ++i)
            text({});
        return *this;
    }
    QByteArray bytes() const { return m_bytes; }

private:
    Golden &put(std::uint32_t v, int width)
    {
        // Low byte first: 0x008000 at width 4 goes out as 00 80 00 00.
        for (int i = 0; i < width; ++i)
            m_bytes.append(static_cast<char>((v >> (8 * i)) & 0xFF));
        return *this;
    }
    QByteArray m_bytes;
};

// The options as a fresh start has them, with the fixed date emptied so that
// every text is empty.
SettingsRecord freshRecordWithEmptyTexts()
{
    OptionValues store;
    store.setText(Option::TicketFixedDate, QString());
    SettingsRecord record;
    // This supplies the option fields; the rest is set by hand below. Giving the first and last
    // colour and cell values of their own exposes an array written one entry short or shifted.
    GetOptionInfo(store, record);
    record.ctrl = CtrlDataInfo{1, 300, 1200, 1, 0, 12345, -15};
    record.form = FormInfo{0, 7200};
    record.customColors[0] = 0x00123456;
    record.customColors[16] = -1;
    record.degits[0] = DegitRecord{1, 2, 3};
    record.degits[59] = DegitRecord{3, -1, 4};
    return record;
}

QByteArray goldenOfFreshRecord()
{
    // Blocks 1 to 11 take 4, 40, 32, 12, 38, 12, 22, 8, 68, 2 and 360 bytes, 598 together. The
    // offsets used in the tests come from these sizes, so a field added here moves them too.
    Golden g;
    g.empty(2);                                                         // block 1
    g.i16(0).i32(0x008000).i32(0x00C000).i32(0x00C000).i16(0).i16(0);   // block 2
    g.i16(-1).i16(0).i16(-1).i16(0).i16(-1).i16(0).i16(-1).i16(0).empty(3);
    g.i32(0x808080).i32(0x969696).i32(0x72D2F8);                       // block 3
    for (int i = 0; i < 10; ++i)
        g.i16(0);
    g.i32(0x808080).i32(0x00FFFF).i16(-1).i16(0);                      // block 4
    g.empty(2).i16(-1).i16(0).i16(0).i16(-1).empty(1).i16(0).empty(3); // block 5
    g.i16(-1).i16(0).i16(-1).i16(0).empty(4);
    g.i16(0).empty(1).i16(-1).i16(0).i16(0).empty(1);                  // block 6
    // The last field covers a negative 32-bit value: -15 goes out as F1 FF FF FF.
    g.i16(1).i32(300).i32(1200).i16(1).i16(0).i32(12345).i32(-15);     // block 7
    g.i32(0).i32(7200);                                                 // block 8
    g.i32(0x00123456);                                                  // block 9
    // Entry 0 stands above and entry 16 below, so 15 zeros between them make 17 colours.
    for (int i = 1; i < 16; ++i)
        g.i32(0);
    g.i32(-1);
    g.i16(60);                                                          // block 10
    g.i16(1).i16(2).i16(3);                                             // block 11
    // Starts at 2 because the first record is already written; 58 records of zeros leave room for
    // the sixtieth.
    for (int i = 2; i < 60; ++i)
        g.i16(0).i16(0).i16(0);
    g.i16(3).i16(-1).i16(4);
    return g.bytes();
}

TEST(SettingsCodec, EveryTextEmptyIsTheGoldenFileOf598Bytes)
{
    const SettingsCodec::Encoded encoded = SettingsCodec::encode(freshRecordWithEmptyTexts());
    EXPECT_EQ(encoded.bytes.size(), 598);
    EXPECT_EQ(encoded.bytes, goldenOfFreshRecord());
    EXPECT_TRUE(encoded.lostTexts.isEmpty());
}

TEST(SettingsCodec, TextsAreACountAndTheirShiftJisBytes)
{
    SettingsRecord record = freshRecordWithEmptyTexts();
    record[Option::FareFolder].text = QStringLiteral("C:\\運賃");
    record[Option::TicketFixedDate].text = QStringLiteral("2026/12/31");
    const QByteArray bytes = SettingsCodec::encode(record).bytes;
    // 07 00 is the count for five characters: three take one byte each and two take two.
    EXPECT_EQ(bytes.left(9), QByteArray::fromHex("0700433a5c895e92c0"));
    // In the offset below, 460 is the size of blocks 7 to 11 (22 + 8 + 68 + 2 + 360), and 12 is
    // the date's count plus its ten bytes.
    EXPECT_EQ(bytes.size(), 598 + 7 + 10);
    // The fixed date closes block 6, just before the panel state.
    EXPECT_EQ(bytes.mid(598 + 7 + 10 - 460 - 12, 12), QByteArray("\x0a\x00" "2026/12/31", 12));
    EXPECT_EQ(SettingsCodec::decode(bytes).record, record);
    // The texts alone are counted, 7 + 10, without their two-byte counts.
    EXPECT_EQ(SettingsCodec::decode(bytes).textBytes, 17);
}

TEST(SettingsCodec, CheckBoxOneAndOptionButtonMinusOneReadBack)
{
    SettingsRecord record = freshRecordWithEmptyTexts();
    record[Option::ShowTicketLabels].number = 1;  // Check1, the first field of block 2
    record[Option::PanelsOneByOne].number = -1;   // Option3(1), block 2 offset 20
    const QByteArray bytes = SettingsCodec::encode(record).bytes;
    // Block 1 is two empty counts, so block 2 starts at byte 4. Its first six fields take 18 bytes
    // and one option button two more, which gives offset 20.
    EXPECT_EQ(bytes.mid(4, 2), QByteArray::fromHex("0100"));
    EXPECT_EQ(bytes.mid(4 + 20, 2), QByteArray::fromHex("ffff"));
    const SettingsCodec::Decoded decoded = SettingsCodec::decode(bytes);
    EXPECT_EQ(decoded.record[Option::ShowTicketLabels].number, 1);
    EXPECT_EQ(decoded.record[Option::PanelsOneByOne].number, -1);
    EXPECT_TRUE(decoded.complete);
    EXPECT_EQ(decoded.consumed, 598);
}

TEST(SettingsCodec, TheCellCountIsIgnoredAndSixtyRecordsAreRead)
{
    const SettingsRecord record = freshRecordWithEmptyTexts();
    const QByteArray written = SettingsCodec::encode(record).bytes;
    // The count lies right before the 60 records of six bytes, at offset 236.
    constexpr int countAt = 598 - 360 - 2;
    for (std::int16_t count : {std::int16_t(0), std::int16_t(99)}) {
        SCOPED_TRACE(count);
        QByteArray bytes = written;
        // One byte is enough: 60 leaves the high byte zero, and 0 and 99 both fit in the low one.
        bytes[countAt] = static_cast<char>(count);
        const SettingsCodec::Decoded decoded = SettingsCodec::decode(bytes);
        EXPECT_EQ(decoded.record.degits, record.degits);
        EXPECT_EQ(decoded.consumed, 598);
        // Written again, it says 60.
        EXPECT_EQ(SettingsCodec::encode(decoded.record).bytes, written);
    }
}

TEST(SettingsCodec, AShortFileReadsZerosAndEmptyTextsBeyondItsEnd)
{
    SettingsRecord record = freshRecordWithEmptyTexts();
    const QByteArray full = SettingsCodec::encode(record).bytes;
    // The cuts give an empty file, half of the first count, an end inside block 5 and a file one
    // byte short. In the last case the lost byte is zero anyway, so complete and consumed are what
    // tell it from a whole file.
    for (int cut : {0, 1, 100, 597}) {
        SCOPED_TRACE(cut);
        const SettingsCodec::Decoded decoded = SettingsCodec::decode(full.left(cut));
        EXPECT_FALSE(decoded.complete);
        EXPECT_EQ(decoded.consumed, cut);
        // The same as a file whose missing bytes are zeros.
        QByteArray padded = full.left(cut);
        padded.append(598 - cut, '\0');
        EXPECT_EQ(decoded.record, SettingsCodec::decode(padded).record);
    }
    // A cut through a text's count or its bytes leaves that text short and the rest empty.
    record[Option::FareFolder].text = QStringLiteral("C:\\運賃");
    const QByteArray withText = SettingsCodec::encode(record).bytes;
    // Five bytes hold the count 7 and just three of the seven bytes it promises.
    const SettingsCodec::Decoded cutInText = SettingsCodec::decode(withText.left(5));
    EXPECT_EQ(cutInText.record[Option::FareFolder].text, QStringLiteral("C:\\"));
    EXPECT_TRUE(cutInText.record[Option::TapeFolder].text.isEmpty());
    EXPECT_EQ(cutInText.record[Option::LabelColourOff].number, 0);
}

TEST(SettingsCodec, ATextCodePage932CannotHoldIsWrittenEmptyAndNamed)
{
    SettingsRecord record = freshRecordWithEmptyTexts();
    record[Option::TapeFolder].text = QStringLiteral("/home/bus/放送🚌");
    record[Option::StepSound].text = QStringLiteral("送り.wav");
    const SettingsCodec::Encoded encoded = SettingsCodec::encode(record);
    // One character that cannot be encoded empties the whole text, although the part before it
    // would fit. The returned list is how a caller learns of the loss; the other text is
    // unaffected.
    EXPECT_EQ(encoded.lostTexts, QList<Option>{Option::TapeFolder});
    const SettingsCodec::Decoded decoded = SettingsCodec::decode(encoded.bytes);
    EXPECT_TRUE(decoded.record[Option::TapeFolder].text.isEmpty());
    EXPECT_EQ(decoded.record[Option::StepSound].text, QStringLiteral("送り.wav"));
}

TEST(SettingsCodec, BytesThatAreNoShiftJisSettleAfterOneRoundTrip)
{
    // A lone lead byte and a stray trail byte in the first text.
    QByteArray bytes = QByteArray::fromHex("03008141fd") + SettingsCodec::encode(freshRecordWithEmptyTexts()).bytes.mid(2);
    // What these bytes decode to is left open. The first decode must already give a record that
    // encoding and decoding reproduce, so repeated loading and saving changes nothing further.
    const SettingsCodec::Decoded first = SettingsCodec::decode(bytes);
    const QByteArray again = SettingsCodec::encode(first.record).bytes;
    EXPECT_EQ(SettingsCodec::decode(again).record, first.record);
    EXPECT_EQ(SettingsCodec::encode(SettingsCodec::decode(again).record).bytes, again);
}

} // namespace
