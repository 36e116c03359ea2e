/*
 * Checks the conversion between QString and code page 932 in both directions, then the byte-wise
 * text functions and the system name. Small tables of bytes and expected characters pin down
 * single codes, and a long generated text checks that conversion in pieces gives the same bytes as
 * conversion character by character. LenB_ASCII and MidB_ASCII are tested against the same byte
 * widths, one for ASCII and half-width katakana and two for full-width characters.
 */
#include "tests/Bytes.h"

#include "platform/Cp932.h"
#include "platform/LKP4Res.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp932, DecodesTheCodePageSpecificMappings)
{
    struct Case { const char *name; QByteArray in; char16_t expected; };
    const Case cases[] = {
        {"wave dash 0x8160 is the full-width tilde", bytesOf({0x81, 0x60}), u'\uFF5E'},
        {"NEC selected 0xED4C", bytesOf({0xED, 0x4C}), u'\u4E28'},
        {"IBM extension 0xFA68", bytesOf({0xFA, 0x68}), u'\u4E28'},
        {"half-width katakana", bytesOf({0xB1}), u'\uFF71'},
        {"yen sign byte stays a backslash", bytesOf({0x5C}), u'\\'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The expected string holds one character, so a two-byte code that decoded to two
        // characters would fail too.
        EXPECT_EQ(Cp932::decode(c.in), QString(QChar(c.expected)));
    }
}

TEST(Cp932, RoundTripsJapaneseText)
{
    const QString text = QStringLiteral("市役所前ＡＢｶﾅ123～");
    EXPECT_EQ(Cp932::decode(Cp932::encode(text)), text);
    EXPECT_EQ(Cp932::encode(QStringLiteral("系統")), bytesOf({0x8C, 0x6E, 0x93, 0x9D}));
}

TEST(Cp932, EncodesU4E28AsOneOfItsTwoCodes)
{
    const QByteArray b = Cp932::encode(QString(QChar(u'\u4E28')));
    // Both codes decode to U+4E28 in the table above, so either choice survives a round trip.
    EXPECT_TRUE(b == bytesOf({0xFA, 0x68}) || b == bytesOf({0xED, 0x4C})) << b.toHex().constData();
}

TEST(Cp932, UnmappableCharactersBecomeQuestionMarks)
{
    // An emoji (outside the BMP) and a Hangul syllable have no code page 932 form.
    const QString text = QStringLiteral("A") + QString::fromUtf8("\xF0\x9F\x9A\x8C") + QStringLiteral("한B");
    // The emoji is two UTF-16 units but gives one question mark, so replacement counts characters
    // and not units.
    EXPECT_EQ(Cp932::encode(text), QByteArray("A??B"));
    EXPECT_FALSE(Cp932::canEncode(text));
    EXPECT_TRUE(Cp932::canEncode(QStringLiteral("停留所ｱ")));
}

TEST(Cp932, LongTextsConvertAsTheirCharactersDo)
{
    // Long enough to be converted in many pieces, with characters of every
    // width and unmappable ones, so that pieces end inside characters.
    const QString units[] = {QStringLiteral("駅"), QStringLiteral("A"), QStringLiteral("ｱ"),
                             QStringLiteral("한"), QString::fromUtf8("\xF0\x9F\x9A\x8C"), QStringLiteral("～")};
    QString text;
    QByteArray expected;
    for (int i = 0; i < 5000; ++i) {
        // The i / 3 term shifts the sequence so that neighbours vary: i = 0 to 5 picks units 0, 1,
        // 2, 4, 5, 0.
        const QString &unit = units[(i * 7 + i / 3) % 6];
        text += unit;
        expected += Cp932::encode(unit);
    }
    EXPECT_EQ(Cp932::encode(text), expected);
    // The units repeat every 18 steps and take 24 bytes a round. 41 rounds make 984 bytes, and the
    // next 12 units make 16 more, so byte 1000 falls between two characters. Changing the units or
    // the formula can move that boundary.
    EXPECT_EQ(Cp932::decode(expected), Cp932::decode(expected.left(1000)) + Cp932::decode(expected.mid(1000)))
        << "cut at a character boundary";
    // Bytes that are all invalid decode one default character each.
    EXPECT_EQ(Cp932::decode(QByteArray(70000, '\xFF')), QString(70000, QChar(Cp932::kDefaultChar)));
}

TEST(Cp932, CutAndInvalidBytesDecodeToTheDefaultCharacter)
{
    const QString dot(QChar(Cp932::kDefaultChar));
    // 0x8C is the first byte of 系 (0x8C 0x6E), here without its second.
    EXPECT_EQ(Cp932::decode(bytesOf({0x41, 0x8C})), QStringLiteral("A") + dot) << "lead byte cut off";
    EXPECT_EQ(Cp932::decode(bytesOf({0x8C})), dot);
    EXPECT_EQ(Cp932::decode(bytesOf({0x41, 0xA0, 0x42})).size(), 3) << "one character for the undefined byte";
}

TEST(ByteWiseText, LenBCountsCodePageBytes)
{
    EXPECT_EQ(LenB_ASCII(QString()), 0);
    EXPECT_EQ(LenB_ASCII(QStringLiteral("ABC")), 3);
    EXPECT_EQ(LenB_ASCII(QStringLiteral("系統設定")), 8);
    // The voiced mark in ﾊﾞ is a half-width character of its own, so ﾊﾞｽ counts three bytes.
    EXPECT_EQ(LenB_ASCII(QStringLiteral("駅前ﾊﾞｽA")), 4 + 3 + 1);
}

TEST(ByteWiseText, MidBCutsByBytes)
{
    // Bytes count from 1: A is 1, B is 2, 駅 is 3 and 4, 前 is 5 and 6, C is 7.
    const QString mixed = QStringLiteral("AB駅前C");
    struct Case { int first; int count; QString expected; };
    const Case cases[] = {
        {1, 2, QStringLiteral("AB")},
        {3, 2, QStringLiteral("駅")},
        {5, 2, QStringLiteral("前")},
        {7, 2, QStringLiteral("C")},   // cut at the end
        {8, 2, QString()},             // start beyond the end
        {0, 2, QString()},
        {1, 0, QString()},
        {2, 2, QStringLiteral("B") + QChar(Cp932::kDefaultChar)}, // half a character
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << "," << c.count);
        EXPECT_EQ(MidB_ASCII(mixed, c.first, c.count), c.expected);
    }
}

TEST(OsInfo, NamesThisSystemAndNotVista)
{
    const QString name = GetOsInfo();
    EXPECT_FALSE(name.isEmpty());
    EXPECT_NE(name, QStringLiteral("Windows Vista"));
}

} // namespace
