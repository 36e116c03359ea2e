/*
 * Checks how a character's code page 932 code is read as a signed 16-bit number, how that number
 * and a font mode choose between two typefaces, and which characters are replaced, mirrored or
 * shifted for vertical writing.
 */
#include "scroller/GlyphFace.h"
#include "scroller/VerticalWriting.h"

#include <gtest/gtest.h>

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

TEST(GlyphCode, IsTheSignedCodeOfTheFirstCharacter)
{
    // Double-byte codes from 0x8000 up turn negative: 0x82A0 is 33440, less 65536 gives -32096.
    // Single bytes such as 0xB1 stay positive.
    EXPECT_EQ(glyphCode(u8("あ")), 0x82A0 - 65536);
    EXPECT_EQ(glyphCode(u8("亜")), -30561);
    EXPECT_EQ(glyphCode(u8("AB")), 0x41);
    EXPECT_EQ(glyphCode(u8("ｱ")), 0xB1);
    EXPECT_EQ(glyphCode(u8("Aあ")), 0x41);
    EXPECT_EQ(glyphCode(QString()), 0);
}

struct FaceRow
{
    std::int16_t fontMode;
    std::int16_t code;
    GlyphFace expected;
};

TEST(GlyphFace, ChoiceAtTheBoundaryCodes)
{
    // Modes 2 and 3 are opposites that switch between -30562 and -30561, with single-byte codes on
    // the upper side. Mode 4 gives Gothic from -32177 to -32102, both ends included, and Mincho
    // outside. The modes -1 and 5 fall back to Gothic.
    const FaceRow rows[] = {
        {0, -30561, GlyphFace::Gothic}, {0, 0x41, GlyphFace::Gothic},   {1, -30561, GlyphFace::Mincho},
        {1, 0x41, GlyphFace::Mincho},   {2, -30561, GlyphFace::Gothic}, {2, -30562, GlyphFace::Mincho},
        {2, 0x41, GlyphFace::Gothic},   {2, 0xB1, GlyphFace::Gothic},   {3, -30561, GlyphFace::Mincho},
        {3, -30562, GlyphFace::Gothic}, {3, 0x41, GlyphFace::Mincho},   {4, -32178, GlyphFace::Mincho},
        {4, -32177, GlyphFace::Gothic}, {4, -32102, GlyphFace::Gothic}, {4, -32101, GlyphFace::Mincho},
        {4, 0x41, GlyphFace::Mincho},   {-1, 0x41, GlyphFace::Gothic},  {5, -30562, GlyphFace::Gothic},
    };
    for (const FaceRow &row : rows)
        EXPECT_EQ(glyphFaceFor(row.fontMode, row.code), row.expected)
            << "mode " << row.fontMode << " code " << row.code;
}

TEST(VerticalWriting, AdjustsOnlyTheListedCharacters)
{
    const VerticalGlyph bar = verticalGlyphFor(u8("ー"), 0);
    EXPECT_EQ(bar.printed, u8("丨"));
    EXPECT_FALSE(bar.mirrored);

    // Every character of the mirrored list, in its code page 932 form.
    for (const QChar c : u8("（）『』〔〕「」［］＜＞｛｝〈〉《》【】～＝→←⇒⇔")) {
        const VerticalGlyph glyph = verticalGlyphFor(QString(c), 3);
        EXPECT_TRUE(glyph.mirrored) << QString(c).toStdString();
        EXPECT_EQ(glyph.printPosition, QPoint(0, 0));
    }
    // Qt's y grows downwards, so this moves the mark right and up.
    EXPECT_EQ(verticalGlyphFor(u8("、"), 0).printPosition, QPoint(10, -10));
    EXPECT_EQ(verticalGlyphFor(u8("山"), 0).printPosition, QPoint(1, 0));
    EXPECT_EQ(verticalGlyphFor(u8("山"), 4).printPosition, QPoint(0, 0));

    // Only a glyph that is exactly the character is adjusted.
    for (const char *plain : {"ーA", "（A", "〜", "駅", "A"}) {
        const VerticalGlyph glyph = verticalGlyphFor(u8(plain), 0);
        EXPECT_EQ(glyph.printed, u8(plain));
        EXPECT_FALSE(glyph.mirrored);
        EXPECT_EQ(glyph.printPosition, QPoint(0, 0));
    }
}

} // namespace
