#include "scroller/ChimeiLayout.h"

#include "platform/Cp932.h"

#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const ChimeiLayout::PlacedGlyph &glyph, std::ostream *out)
{
    *out << '"' << Cp932::decode(glyph.bytes).toStdString() << "\" at " << glyph.y;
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

// The code page 932 bytes of a UTF-8 literal.
QByteArray u8(const char *text)
{
    return Cp932::encode(QString::fromUtf8(text));
}

class ChimeiLayoutTest : public testing::TestWithParam<LayoutCase>
{
};

TEST_P(ChimeiLayoutTest, PlacesEveryGlyphAtItsRow)
{
    const LayoutCase &c = GetParam();
    const QByteArray text = u8(c.text);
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
                   {{u8("本"), 48}, {u8("町"), 112}, {u8("A"), 176}}, 192},
        // A single-byte character before a double-byte one takes a cell of
        // its own, so the kanji is never cut in halves.
        LayoutCase{"HalfWidthBeforeKanji", "A駅", 0, {{u8("A"), 32}, {u8("駅"), 128}}, 192},
        LayoutCase{"OddRunBeforeKanji", "ABC駅前", 0,
                   {{u8("AB"), 8}, {u8("C"), 56}, {u8("駅"), 104}, {u8("前"), 152}}, 192},
        LayoutCase{"KanjiHalfWidthKanji", "本Aの町", 0,
                   {{u8("本"), 8}, {u8("A"), 56}, {u8("の"), 104}, {u8("町"), 152}}, 192},
        LayoutCase{"EvenRunBeforeKanjiUnchanged", "AB駅", 0, {{u8("AB"), 32}, {u8("駅"), 128}}, 192},
        LayoutCase{"KanaPairsThenKanji", "ﾊﾞｽ停", 0, {{u8("ﾊﾞ"), 16}, {u8("ｽ"), 80}, {u8("停"), 144}}, 192}),
    [](const testing::TestParamInfo<LayoutCase> &info) { return std::string(info.param.name); });

TEST(ChimeiLayout, LongNamesGetThirtyTwoRowsAGlyph)
{
    EXPECT_FALSE(ChimeiLayout::scrolls(6));
    EXPECT_TRUE(ChimeiLayout::scrolls(7));
    EXPECT_EQ(ChimeiLayout::canvasHeightFor(12), 384);
    // A half-width character counts as half a glyph.
    EXPECT_EQ(ChimeiLayout::glyphCount(u8("市民文化会館A")), 6);
    EXPECT_EQ(ChimeiLayout::glyphCount(u8("市民文化会館AB")), 7);
    // A lead byte cut off by the end is a lone byte, like a single one.
    EXPECT_EQ(ChimeiLayout::glyphCount(u8("本町") + char(0x82)), 2);
}

TEST(ChimeiLayout, EveryCellOfAMixedNameDecodesToWholeCharacters)
{
    const QString name = QString::fromUtf8("Aバス停B前ｱｲｳ駅ﾊﾞ東");
    const QByteArray bytes = Cp932::encode(name);
    QString joined;
    for (const ChimeiLayout::PlacedGlyph &glyph : ChimeiLayout::place(bytes, 0)) {
        const QString text = Cp932::decode(glyph.bytes);
        EXPECT_FALSE(text.contains(QChar(Cp932::kDefaultChar))) << text.toStdString();
        joined += text;
    }
    EXPECT_EQ(joined, name);
}

TEST(ChimeiLayout, ALongNameIsDrawnUpToTheBound)
{
    // The longest name a record holds: 32,767 glyphs.
    QByteArray bytes;
    for (int i = 0; i < 65534 / 2; ++i)
        bytes += u8("駅");
    const int glyphs = ChimeiLayout::glyphCount(bytes);
    EXPECT_EQ(glyphs, 32767);
    EXPECT_EQ(ChimeiLayout::canvasHeightFor(glyphs), 32 * ChimeiLayout::kMaxGlyphs);
    const auto placed = ChimeiLayout::place(bytes, 0);
    ASSERT_EQ(placed.size(), ChimeiLayout::kMaxGlyphs);
    EXPECT_EQ(placed.back().y, 32 * (ChimeiLayout::kMaxGlyphs - 1));
    // One glyph more than the bound is cut to the bound; the bound itself is whole.
    EXPECT_EQ(ChimeiLayout::place(bytes.left(2 * ChimeiLayout::kMaxGlyphs), 0).size(), ChimeiLayout::kMaxGlyphs);
    EXPECT_EQ(ChimeiLayout::canvasHeightFor(ChimeiLayout::kMaxGlyphs + 1), 32 * ChimeiLayout::kMaxGlyphs);
}

} // namespace
