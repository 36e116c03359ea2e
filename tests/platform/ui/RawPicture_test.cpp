/*
 * Checks a plain byte form of a picture: a 12-byte header with the mark LKPX, the width and the
 * height, then four bytes for each pixel from the top left on. One picture goes through encode and
 * decode and has to come back equal; altered copies of its bytes have to decode to a null image.
 */
#include "platform/ui/RawPicture.h"


#include <gtest/gtest.h>

namespace {

QImage somePicture()
{
    // Unequal sides reveal a swapped width and height, and the two marked corners reveal a flipped
    // picture.
    QImage picture(7, 3, QImage::Format_RGB32);
    picture.fill(QColor(0x10, 0x20, 0x30));
    picture.setPixelColor(0, 0, Qt::white);
    picture.setPixelColor(6, 2, QColor(0xC8, 0xFF, 0xC8));
    return picture;
}

TEST(RawPicture, APictureComesBackPixelForPixel)
{
    const QImage picture = somePicture();
    const QByteArray bytes = RawPicture::encode(picture);
    ASSERT_EQ(bytes.size(), 12 + 7 * 3 * 4);
    EXPECT_EQ(bytes.left(12), QByteArray("LKPX\x07\0\0\0\x03\0\0\0", 12)) << "width and height little-endian";
    EXPECT_EQ(bytes.mid(12, 4), QByteArray("\xff\xff\xff\xff", 4)) << "the top-left pixel first";
    EXPECT_EQ(RawPicture::decode(bytes), picture);
}

TEST(RawPicture, APictureWithAlphaIsCarriedOpaque)
{
    QImage translucent(2, 2, QImage::Format_ARGB32);
    translucent.fill(QColor(0, 0, 0xff, 0x80));
    const QImage back = RawPicture::decode(RawPicture::encode(translucent));
    ASSERT_FALSE(back.isNull());
    // The top byte of a pixel is its alpha: 0x80 went in, 0xff comes back.
    EXPECT_EQ(back.pixel(1, 1) >> 24, 0xffu);
}

TEST(RawPicture, AnythingButAWholePictureIsNone)
{
    const QByteArray whole = RawPicture::encode(somePicture());
    QByteArray otherMagic = whole;
    otherMagic[0] = 'X';
    QByteArray zeroWide = whole;
    // The width 7 fits into its lowest byte, so clearing that byte makes it 0.
    zeroWide[4] = 0;
    QByteArray huge = whole;
    huge[7] = 0x7f; // a width of about two thousand million
    QByteArray negative = whole;
    // This is the top byte of the height: 0xFF000003 read as a signed number is -16777213.
    negative[11] = char(0xff);
    const struct { const char *what; QByteArray bytes; } kCases[] = {
        {"nothing", QByteArray()},
        {"the header cut", whole.left(10)},
        {"a pixel short", whole.chopped(4)},
        {"a byte too many", whole + 'x'},
        {"another magic", otherMagic},
        {"no width", zeroWide},
        {"too wide for any screen", huge},
        {"a negative height", negative},
    };
    for (const auto &c : kCases)
        EXPECT_TRUE(RawPicture::decode(c.bytes).isNull()) << c.what;
}

} // namespace
