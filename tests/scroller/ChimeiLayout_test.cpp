#include "scroller/ChimeiLayout.h"

#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const ChimeiLayout::PlacedGlyph &glyph, std::ostream *out)
{
    *out << '"' << glyph.text.toStdString() << "\" at " << glyph.y;
}

namespace {

using Glyphs = QList<ChimeiLayout::PlacedGlyph>;

struct LayoutCase
{
    const char *name;
    const char *text;
    std::int16_t mode;
    Glyphs expected;
    int canvasHeight;
    // Shown in failure messages instead of the case's raw bytes.
    friend void PrintTo(const LayoutCase &c, std::ostream *os) { *os << c.name; }
};

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

class ChimeiLayoutTest : public testing::TestWithParam<LayoutCase>
{
};

TEST_P(ChimeiLayoutTest, PlacesEveryGlyphAtItsRow)
{
    const LayoutCase &c = GetParam();
    const QString text = u8(c.text);
    EXPECT_EQ(ChimeiLayout::place(text, c.mode), c.expected);
    EXPECT_EQ(ChimeiLayout::canvasHeightFor(ChimeiLayout::glyphCount(text)), c.canvasHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ChimeiLayoutTest,
    testing::Values(
        LayoutCase{"Empty", "", 0, {}, 192},
        LayoutCase{"OneGlyph", "駅", 0, {{u8("駅"), 80}}, 192},
        LayoutCase{"TwoGlyphs", "本町", 0, {{u8("本"), 32}, {u8("町"), 128}}, 192},
        LayoutCase{"TwoGlyphsCloser", "本町", 2, {{u8("本"), 48}, {u8("町"), 112}}, 192},
        LayoutCase{"ModeOnlyMattersForTwo", "系統設定", 2,
                   {{u8("系"), 8}, {u8("統"), 56}, {u8("設"), 104}, {u8("定"), 152}}, 192},
        LayoutCase{"ThreeGlyphs", "市役所", 0, {{u8("市"), 16}, {u8("役"), 80}, {u8("所"), 144}}, 192},
        LayoutCase{"FourGlyphs", "系統設定", 0,
                   {{u8("系"), 8}, {u8("統"), 56}, {u8("設"), 104}, {u8("定"), 152}}, 192},
        LayoutCase{"FiveGlyphs", "中央公民館", 0,
                   {{u8("中"), 4}, {u8("央"), 42}, {u8("公"), 80}, {u8("民"), 118}, {u8("館"), 156}}, 192},
        LayoutCase{"SixGlyphsFillTheCanvas", "県立病院前駅", 0,
                   {{u8("県"), 0}, {u8("立"), 32}, {u8("病"), 64}, {u8("院"), 96}, {u8("前"), 128}, {u8("駅"), 160}},
                   192},
        LayoutCase{"SevenGlyphsScroll", "市民文化会館前", 0,
                   {{u8("市"), 0}, {u8("民"), 32}, {u8("文"), 64}, {u8("化"), 96}, {u8("会"), 128},
                    {u8("館"), 160}, {u8("前"), 192}},
                   224},
        // Byte pairs: the single C is laid over the glyph of A and B.
        LayoutCase{"HalfWidthPairThenSingle", "ABC", 0, {{u8("AB"), 80}, {u8("C"), 80}}, 192},
        LayoutCase{"LoneHalfWidth", "A", 0, {{u8("A"), 0}}, 192},
        LayoutCase{"HalfWidthKana", "ﾊﾞｽ", 0, {{u8("ﾊﾞ"), 80}, {u8("ｽ"), 80}}, 192},
        // The odd byte lands below the canvas...
        LayoutCase{"OddBytesTwoGlyphs", "本町A", 0, {{u8("本"), 32}, {u8("町"), 128}, {u8("A"), 224}}, 192},
        LayoutCase{"OddBytesFourGlyphs", "系統設定A", 0,
                   {{u8("系"), 8}, {u8("統"), 56}, {u8("設"), 104}, {u8("定"), 152}, {u8("A"), 200}}, 192},
        // ...except for two glyphs in the closer layout, where its top half shows.
        LayoutCase{"OddBytesTwoGlyphsCloser", "本町A", 2,
                   {{u8("本"), 48}, {u8("町"), 112}, {u8("A"), 176}}, 192}),
    [](const testing::TestParamInfo<LayoutCase> &info) { return std::string(info.param.name); });

TEST(ChimeiLayout, LongNamesGetThirtyTwoRowsAGlyph)
{
    EXPECT_FALSE(ChimeiLayout::scrolls(6));
    EXPECT_TRUE(ChimeiLayout::scrolls(7));
    EXPECT_EQ(ChimeiLayout::canvasHeightFor(12), 384);
    // A half-width character counts as half a glyph.
    EXPECT_EQ(ChimeiLayout::glyphCount(u8("市民文化会館A")), 6);
    EXPECT_EQ(ChimeiLayout::glyphCount(u8("市民文化会館AB")), 7);
}

} // namespace
