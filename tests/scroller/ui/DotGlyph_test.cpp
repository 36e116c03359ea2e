/*
 * Checks how a character cell becomes a pattern of 16 by 16 dots: which font face it gets, how it
 * is adjusted for vertical writing and where its dots land on the canvas. The fixture draws a
 * glyph through DotGlyph::draw and reads the canvas back as a DotGrid, and it can print the same
 * text plainly into a separate scratch image. Many tests compare the two grids, so what they
 * expect is a relation such as equal, transposed or shifted, and not a stored bitmap. Canvas and
 * scratch stay in the fixture after a draw, which lets a test inspect them or draw over them.
 */
#include "tests/scroller/ui/DotGrid.h"

#include "scroller/ui/DotGlyph.h"
#include "scroller/ui/GlyphFonts.h"
#include "platform/Cp932.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr QRgb kDot = qRgb(255, 190, 0);
constexpr QRgb kBackground = qRgb(128, 128, 128);

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

class DotGlyphTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so a machine without both fonts
        // reports skipped tests and not wrong dots.
        if (GlyphFonts::family(GlyphFace::Gothic).isEmpty() || GlyphFonts::family(GlyphFace::Mincho).isEmpty())
            GTEST_SKIP() << "IPA Gothic or IPA Mincho is not installed";
    }

    // Draws the glyph at (2, 2) of a fresh canvas and reads its dots back.
    DotGrid drawn(const QString &glyph, std::int16_t fontMode = 0, bool bold = false)
    {
        // The canvas is replaced on each call, but the scratch is reused, so a glyph left there by
        // an earlier draw must not show up in this one.
        canvas = QImage(40, 40, QImage::Format_RGB32);
        canvas.fill(kBackground);
        DotGlyph::draw(canvas, scratch, 2, 2, glyph, {fontMode, bold, kDot});
        return DotGrid::fromCanvas(canvas, 2, 2, kDot);
    }

    // The glyph as the face prints it, with no vertical-writing adjustment.
    DotGrid printed(const QString &text, GlyphFace face)
    {
        // A blank image of its own keeps this print apart from the fixture's scratch, so printed
        // and drawn can be called in either order.
        QImage plain = DotGlyph::blankScratch();
        const std::optional<QFont> font = GlyphFonts::font(face, false);
        DotGlyph::print(plain, text, {0, 0}, &*font);
        return DotGrid::fromScratch(plain);
    }

    QImage canvas;
    QImage scratch = DotGlyph::blankScratch();
};

TEST_F(DotGlyphTest, DotsSitOnATwoPixelGridInTheDotColour)
{
    drawn(u8("駅"));
    int dots = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const QRgb pixel = canvas.pixel(x, y);
            if (pixel == kBackground)
                continue;
            EXPECT_EQ(pixel, kDot) << x << "," << y;
            // Dot c of a row lies at 2 + 2 * c, so the last one, c = 15, is at 32. The odd pixels
            // between the dots must keep the background.
            EXPECT_TRUE(x % 2 == 0 && y % 2 == 0 && x <= 32 && y <= 32) << "stray pixel at " << x << "," << y;
            ++dots;
        }
    }
    // An empty glyph would get through the loop without a failure, so a minimum of dots is
    // required.
    EXPECT_GT(dots, 20);
    // The scratch still holds the glyph after the draw. This kanji gets no adjustment in mode 0,
    // so it equals the plain print.
    EXPECT_EQ(DotGrid::fromScratch(scratch), printed(u8("駅"), GlyphFace::Gothic));
}

TEST_F(DotGlyphTest, EmptyTextDrawsNothingAndClearsTheScratch)
{
    drawn(u8("駅"));
    const QImage before = canvas;
    // No fresh canvas is made here: the earlier glyph must survive on the canvas while its print
    // disappears from the scratch.
    DotGlyph::draw(canvas, scratch, 2, 2, QString(), {0, false, kDot});
    EXPECT_EQ(canvas, before);
    EXPECT_EQ(DotGrid::fromScratch(scratch).count(), 0);
}

TEST_F(DotGlyphTest, LaterGlyphsOnlyAddDots)
{
    const DotGrid first = drawn(u8("一"));
    DotGlyph::draw(canvas, scratch, 2, 2, u8("｜"), {0, false, kDot});
    const DotGrid both = DotGrid::fromCanvas(canvas, 2, 2, kDot);
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c)
            EXPECT_TRUE(!first.at(c, r) || both.at(c, r));
    EXPECT_GT(both.count(), first.count());
}

TEST_F(DotGlyphTest, LongVowelMarkIsDrawnAsAVerticalStroke)
{
    const DotGrid::Box box = drawn(u8("ー")).box();
    // An empty grid has the height -1 - 16 + 1 = -16, so this check also catches a glyph that was
    // not drawn.
    EXPECT_GE(box.height(), 12);
    EXPECT_LE(box.width(), 2);
}

TEST_F(DotGlyphTest, BracketsAndArrowsAreMirroredOverTheDiagonal)
{
    for (const char *glyph : {"（", "→", "＝", "～", "「"}) {
        SCOPED_TRACE(glyph);
        const DotGrid raw = printed(u8(glyph), GlyphFace::Gothic);
        ASSERT_NE(raw, raw.transposed()) << "the glyph is symmetric, so it shows nothing";
        EXPECT_EQ(drawn(u8(glyph)), raw.transposed());
    }
    // Read top to bottom: the arrow points down and the bracket opens downward.
    const DotGrid::Box arrow = drawn(u8("→")).box();
    EXPECT_GT(arrow.height(), 2 * arrow.width());
    const DotGrid::Box bracket = drawn(u8("（")).box();
    EXPECT_GT(bracket.width(), 2 * bracket.height());
}

TEST_F(DotGlyphTest, FullStopAndCommaMoveToTheTopRight)
{
    for (const char *glyph : {"。", "、"}) {
        SCOPED_TRACE(glyph);
        const DotGrid dots = drawn(u8(glyph));
        // Needed first, because the box of an empty grid has left 16 and bottom -1 and would pass
        // both checks below.
        ASSERT_GT(dots.count(), 0);
        EXPECT_GE(dots.box().left, 8);
        EXPECT_LT(dots.box().bottom, 8);
    }
}

TEST_F(DotGlyphTest, ShinAndYamaShiftOneDotInGothicModeOnly)
{
    for (const char *glyph : {"申", "山"}) {
        SCOPED_TRACE(glyph);
        const QString text = u8(glyph);
        const DotGrid gothic = printed(text, GlyphFace::Gothic);
        EXPECT_EQ(drawn(text, 0), gothic.shiftedRight(1));
        // Mode 2 also prints kanji in Gothic, but leaves them where they are.
        EXPECT_EQ(drawn(text, 2), gothic);
        EXPECT_EQ(drawn(text, 1), printed(text, GlyphFace::Mincho));
    }
}

struct FaceCase
{
    const char *glyph;
    std::int16_t fontMode;
    GlyphFace expected;
};

TEST_F(DotGlyphTest, FontModeChoosesTheFaceByTheFirstCharacter)
{
    // The rows of two characters settle which one decides. In mode 3 a lone A is Mincho and a lone
    // あ Gothic, and Aあ comes out Mincho; in mode 2 あ is Mincho and A Gothic, and あA comes out
    // Mincho.
    const FaceCase cases[] = {
        {"あ", 0, GlyphFace::Gothic},  {"あ", 1, GlyphFace::Mincho}, {"あ", 2, GlyphFace::Mincho},
        {"亜", 2, GlyphFace::Gothic},  {"あ", 3, GlyphFace::Gothic}, {"亜", 3, GlyphFace::Mincho},
        {"Ａ", 4, GlyphFace::Gothic},  {"あ", 4, GlyphFace::Mincho}, {"A", 2, GlyphFace::Gothic},
        {"A", 3, GlyphFace::Mincho},   {"A", 4, GlyphFace::Mincho},  {"亜", 7, GlyphFace::Gothic},
        {"Aあ", 3, GlyphFace::Mincho}, {"あA", 2, GlyphFace::Mincho},
    };
    for (const FaceCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.glyph << " in mode " << c.fontMode);
        const QString text = u8(c.glyph);
        const DotGrid gothic = printed(text, GlyphFace::Gothic);
        const DotGrid mincho = printed(text, GlyphFace::Mincho);
        // If both faces printed the same dots, the row would pass whichever face was chosen.
        ASSERT_NE(gothic, mincho);
        EXPECT_EQ(drawn(text, c.fontMode), c.expected == GlyphFace::Gothic ? gothic : mincho);
    }
}

TEST_F(DotGlyphTest, TwoHalfWidthCharactersShareTheCell)
{
    const DotGrid pair = drawn(u8("AB"));
    const DotGrid a = drawn(u8("A"));
    // Columns 0 to 7 are the left half of the cell: a lone A stays inside it, and the pair reaches
    // from there into the right half.
    EXPECT_LT(a.box().right, 8);
    EXPECT_LT(pair.box().left, 8);
    EXPECT_GE(pair.box().right, 8);
}

TEST_F(DotGlyphTest, BoldPrintsHeavierStrokes)
{
    for (std::int16_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        EXPECT_GT(drawn(u8("東"), mode, true).count(), drawn(u8("東"), mode, false).count() + 10);
    }
}

// Needs no font, so it does without the fixture and runs even where the fixture's tests are
// skipped.
TEST(DotGlyph, OnlyExactlyBlackPixelsAreLit)
{
    QImage scratch = DotGlyph::blankScratch();
    scratch.setPixel(0, 0, qRgb(0, 0, 0));
    scratch.setPixel(1, 0, qRgb(1, 0, 0));
    scratch.setPixel(2, 0, qRgb(0, 0, 1));
    scratch.setPixel(3, 0, qRgb(64, 64, 64));
    EXPECT_TRUE(DotGlyph::isLit(scratch, 0, 0));
    // Columns 1 to 3 differ from black in at least one channel. Column 4 was not touched and shows
    // that a blank scratch is unlit.
    for (int column = 1; column < 5; ++column)
        EXPECT_FALSE(DotGlyph::isLit(scratch, column, 0)) << column;
}

} // namespace

// A cell is printed once and its dots kept: drawn again, in any colour, it
// must leave the canvas and the scratch as printing it anew does.
TEST_F(DotGlyphTest, ACellDrawnAgainDrawsAsPrintingItAnew)
{
    struct Row { const char *text; std::int16_t fontMode; bool bold; };
    const Row rows[] = {{"駅", 0, false}, {"駅", 0, true}, {"「", 0, false}, {"ー", 1, false},
                        {"山", 2, false}, {"ab", 0, false}, {"", 0, false}};
    for (const Row &row : rows) {
        const QString text = u8(row.text);
        const QByteArray cell = Cp932::encode(text);
        // The second pass asks for the same cell in another colour, so dots kept from the first
        // pass must not bring the old colour along.
        for (const QRgb colour : {kDot, qRgb(0, 200, 0)}) {
            const DotGlyph::Style style{row.fontMode, row.bold, colour};
            QImage fresh(40, 40, QImage::Format_RGB32), again(40, 40, QImage::Format_RGB32);
            fresh.fill(kBackground);
            again.fill(kBackground);
            QImage freshScratch = DotGlyph::blankScratch(), againScratch = DotGlyph::blankScratch();
            DotGlyph::draw(fresh, freshScratch, 2, 4, text, style);
            // The second call meets a cell that was just drawn and a scratch that still holds it,
            // and must change neither image.
            DotGlyph::drawCell(again, againScratch, 2, 4, cell, style);
            DotGlyph::drawCell(again, againScratch, 2, 4, cell, style);
            EXPECT_EQ(again, fresh) << row.text << " mode " << row.fontMode;
            EXPECT_EQ(againScratch, freshScratch) << row.text << " mode " << row.fontMode;
        }
    }
}
