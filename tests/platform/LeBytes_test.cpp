/*
 * Checks the little-endian reader and writer, alone and against each other. Numbers are stored low
 * byte first, and a text is a 16-bit byte count followed by its code page 932 bytes. Reading past
 * the end gives zeros and empty texts, so callers learn of missing input from complete() and not
 * from the values. Devices are covered as well as byte arrays, including how often a device is
 * read.
 */
#include "tests/Bytes.h"

#include "platform/LeReader.h"
#include "platform/LeWriter.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

TEST(LeReader, ReadsLittleEndianFieldsInOrder)
{
    // The fields take 2 + 2 + 4 + 2 + 3 = 13 bytes, the position expected at the end.
    LeReader in(bytesOf({0x34, 0x12, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12, 0x03, 0x00, 'a', 'b', 'c'}));
    EXPECT_EQ(in.u16(), 0x1234);
    EXPECT_EQ(in.i16(), -1);
    EXPECT_EQ(in.i32(), 0x12345678);
    EXPECT_EQ(in.text16(), QStringLiteral("abc"));
    EXPECT_TRUE(in.complete());
    EXPECT_EQ(in.position(), 13);
}

TEST(LeReader, PastTheEndNumbersAreZeroAndTextsEmpty)
{
    // The count promises five bytes but two follow.
    LeReader in(bytesOf({0x05, 0x00, 'x', 'y'}));
    EXPECT_EQ(in.text16Bytes(), QByteArray("xy")) << "bytes arrive as far as the input goes";
    EXPECT_FALSE(in.complete());
    EXPECT_EQ(in.i16(), 0);
    EXPECT_EQ(in.i32(), 0);
    EXPECT_TRUE(in.text16().isEmpty());

    LeReader half(bytesOf({0x7F}));
    EXPECT_EQ(half.u16(), 0x7F) << "the missing high byte reads as 0";
    EXPECT_FALSE(half.complete());
}

// A device is read in blocks; fields that straddle a block end must come out
// whole.
TEST(LeReader, StreamsFromADeviceAcrossBlockBoundaries)
{
    LeWriter out;
    for (int i = 0; i < 40000; ++i) {
        // The numbers run from -20000 to 19999 and fit 16 bits. With its count and 0 to 6 text
        // bytes a record takes 4 to 10 bytes, so block ends fall at changing places within the
        // records.
        out.i16(static_cast<std::int16_t>(i - 20000));
        out.text16Bytes(QByteArray(i % 7, 'k'));
    }
    out.i32(-123456789);
    QByteArray data = out.data();
    QBuffer device(&data);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    LeReader fromDevice(device);
    for (int i = 0; i < 40000; ++i) {
        ASSERT_EQ(fromDevice.i16(), i - 20000) << i;
        ASSERT_EQ(fromDevice.text16Bytes(), QByteArray(i % 7, 'k')) << i;
    }
    EXPECT_EQ(fromDevice.i32(), -123456789);
    EXPECT_TRUE(fromDevice.complete());
    EXPECT_EQ(fromDevice.i16(), 0);
    EXPECT_FALSE(fromDevice.complete());
    EXPECT_FALSE(fromDevice.deviceFailed());
}

// A device that counts how often it is read.
class CountingBuffer : public QBuffer
{
public:
    int reads = 0;

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Counts requests that reach the device itself, not calls made on the reader.
        ++reads;
        return QBuffer::readData(data, maxSize);
    }
};

TEST(LeReader, ADryDeviceIsNotReadAgain)
{
    QByteArray data("\x01\x02\x03", 3);
    CountingBuffer device;
    device.setBuffer(&data);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    LeReader in(device);
    EXPECT_EQ(in.u16(), 0x0201);
    EXPECT_FALSE(in.atEnd());
    EXPECT_EQ(in.bytesLeft(), 1);
    // Far more reads past the end than the input has bytes, as a huge
    // record count makes them.
    for (int i = 0; i < 100000; ++i)
        in.u16();
    EXPECT_FALSE(in.complete());
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(in.bytesLeft(), 0);
    // The bound must not grow with the 100,000 calls above.
    EXPECT_LE(device.reads, 3);
}

TEST(LeWriter, WritesWhatTheReaderReads)
{
    LeWriter out;
    out.i16(-2);
    out.i32(0x00F8D272);
    EXPECT_TRUE(out.text16(QStringLiteral("C:\\運賃")));
    EXPECT_TRUE(out.text16(QString()));
    EXPECT_EQ(out.data().left(6), bytesOf({0xFE, 0xFF, 0x72, 0xD2, 0xF8, 0x00}));
    // "C:\" takes three bytes and the two kanji two each, which makes 7.
    EXPECT_EQ(out.data().mid(6, 2), bytesOf({0x07, 0x00})) << "the count is in bytes, not characters";
    LeReader in(out.data());
    EXPECT_EQ(in.i16(), -2);
    EXPECT_EQ(in.i32(), 0x00F8D272);
    EXPECT_EQ(in.text16(), QStringLiteral("C:\\運賃"));
    EXPECT_TRUE(in.text16().isEmpty());
    EXPECT_TRUE(in.complete());
    EXPECT_EQ(in.position(), out.data().size());
}

TEST(LeWriter, ATextCodePage932CannotHoldIsWrittenEmpty)
{
    LeWriter out;
    EXPECT_FALSE(out.text16(QStringLiteral("한국")));
    EXPECT_FALSE(out.text16(QString(40000, QChar(u'運')))) << "80,000 bytes do not fit the count";
    EXPECT_TRUE(out.text16(QStringLiteral("ok")));
    // A refused text still writes a zero count, so the fields after it stay where a reader expects
    // them: two empty counts, then 2 and "ok".
    EXPECT_EQ(out.data(), bytesOf({0, 0, 0, 0, 2, 0, 'o', 'k'}));
}

} // namespace
