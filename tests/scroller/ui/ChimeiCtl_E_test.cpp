#include "tests/scroller/ui/DotGrid.h"

#include "scroller/ChimeiLayout.h"
#include "scroller/ui/ChimeiCtl_E.h"
#include "scroller/ui/DotGlyph.h"

#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ostream>

using namespace std::chrono_literals;

namespace {

constexpr QRgb kAmber = qRgb(0xFF, 0xBE, 0x00);
constexpr QRgb kGrey = qRgb(0x80, 0x80, 0x80);

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Seven and eight glyphs: both scroll.
// With the default Speed of 5 the canvas rises 50 pixels a second.
constexpr double kRisePerSecond = 50.0;

const char *const kSevenGlyphs = "市民文化会館前";
const char *const kEightGlyphs = "県立中央病院東口";

// A canvas drawn by hand from the given glyph rows, to compare with the strip's.
QImage expectedCanvas(int height, std::initializer_list<std::pair<const char *, int>> glyphs)
{
    QImage canvas(37, height, QImage::Format_RGB32);
    canvas.fill(kGrey);
    QImage scratch = DotGlyph::blankScratch();
    for (const auto &[text, y] : glyphs)
        DotGlyph::draw(canvas, scratch, 2, y, u8(text), {0, false, kAmber});
    return canvas;
}

bool hasColour(const QImage &image, QRgb colour, QRect area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == colour)
                return true;
    return false;
}

bool allColour(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != colour)
                return false;
    return true;
}

class ChimeiCtlTest : public testing::Test
{
protected:
    ChimeiCtlTest()
    {
        strip.setClock([this] { return now; });
    }

    // Moves the clock on and lets the strip catch up, as its frame timer would.
    void advance(std::chrono::nanoseconds step)
    {
        now += step;
        strip.scrollTick();
    }

    // The strip as it appears on screen, inside the frame's border.
    QImage visibleStrip()
    {
        const QImage shot = strip.grab().toImage().convertToFormat(QImage::Format_RGB32);
        return shot.copy(2, 2, 33, 192);
    }

    std::chrono::nanoseconds now = 1h;
    ChimeiCtl_E strip;
};

TEST_F(ChimeiCtlTest, StartsWithTheDefaults)
{
    EXPECT_EQ(strip.size(), QSize(38, 197));
    EXPECT_EQ(strip.frameSize(), QSize(37, 196));
    EXPECT_EQ(strip.BackColor(), 0x808080u);
    EXPECT_EQ(strip.ForeColor(), 0x00BEFFu);
    EXPECT_EQ(strip.Speed(), 5);
    EXPECT_EQ(strip.ScrollStartWait(), 1500);
    EXPECT_EQ(strip.Mode(), 0);
    EXPECT_EQ(strip.Appearance(), 1);
    EXPECT_EQ(strip.FontMode(), 0);
    EXPECT_FALSE(strip.FontBold());
    EXPECT_EQ(strip.canvasHeight(), 192);
    EXPECT_TRUE(allColour(strip.canvasImage(), kGrey));
    EXPECT_TRUE(strip.WriteProperties().isEmpty());
}

TEST_F(ChimeiCtlTest, StillNamesAreDrawnAtTheirRows)
{
    strip.SetChimei(u8("系統設定"));
    EXPECT_EQ(strip.canvasImage(),
              expectedCanvas(192, {{"系", 8}, {"統", 56}, {"設", 104}, {"定", 152}}));
    EXPECT_EQ(strip.canvasOffset(), 0.0);
    EXPECT_FALSE(strip.isScrolling());

    strip.SetChimei(u8("駅"));
    EXPECT_EQ(strip.canvasImage(), expectedCanvas(192, {{"駅", 80}}));

    strip.SetChimei(u8("県立病院前駅"));
    EXPECT_EQ(strip.canvasImage(), expectedCanvas(192, {{"県", 0}, {"立", 32}, {"病", 64},
                                                        {"院", 96}, {"前", 128}, {"駅", 160}}));
}

TEST_F(ChimeiCtlTest, TwoGlyphsSitCloserInModeTwo)
{
    strip.SetChimei(u8("本町"));
    EXPECT_EQ(strip.canvasImage(), expectedCanvas(192, {{"本", 32}, {"町", 128}}));
    strip.setMode(2);
    strip.SetChimei(u8("本町"));
    EXPECT_EQ(strip.canvasImage(), expectedCanvas(192, {{"本", 48}, {"町", 112}}));
}

TEST_F(ChimeiCtlTest, HalfWidthCharactersGoByBytePairs)
{
    strip.SetChimei(u8("ABC"));
    EXPECT_EQ(strip.canvasImage(), expectedCanvas(192, {{"AB", 80}, {"C", 80}}));
    strip.SetChimei(u8("A"));
    EXPECT_EQ(strip.canvasImage(), expectedCanvas(192, {{"A", 0}}));
}

TEST_F(ChimeiCtlTest, AnOddByteShowsOnlyInTheCloserTwoGlyphLayout)
{
    strip.SetChimei(u8("本町A"));
    EXPECT_EQ(strip.canvasImage(), expectedCanvas(192, {{"本", 32}, {"町", 128}}));
    strip.setMode(2);
    strip.SetChimei(u8("本町A"));
    EXPECT_EQ(strip.canvasImage(), expectedCanvas(192, {{"本", 48}, {"町", 112}, {"A", 176}}));
    EXPECT_TRUE(hasColour(strip.canvasImage(), kAmber, QRect(0, 176, 37, 16)));
}

TEST_F(ChimeiCtlTest, AHalfWidthCharacterBeforeAKanjiTakesACellOfItsOwn)
{
    // Cut by byte pairs, the kanji's halves would show as two garbage glyphs.
    strip.SetChimei(u8("A駅"));
    EXPECT_EQ(strip.canvasImage(), expectedCanvas(192, {{"A", 32}, {"駅", 128}}));
    strip.SetChimei(u8("ABC前"));
    EXPECT_EQ(strip.canvasImage(), expectedCanvas(192, {{"AB", 16}, {"C", 80}, {"前", 144}}));
}

TEST_F(ChimeiCtlTest, ALongNameIsDrawnUpToTheCanvasBoundAndScrollsThatFar)
{
    // 60,000 bytes: 30,000 glyphs, far more than any canvas holds.
    const QString name = u8("駅").repeated(30000);
    strip.SetChimei(name);
    EXPECT_EQ(strip.canvasHeight(), 32 * ChimeiLayout::kMaxGlyphs);
    EXPECT_TRUE(strip.isScrolling());
    // The last glyph that fits is drawn, at the canvas's bottom.
    EXPECT_TRUE(hasColour(strip.canvasImage(), kAmber, QRect(0, strip.canvasHeight() - 32, 37, 32)));

    // The run ends when the bounded canvas has passed the strip.
    advance(1500ms);
    const double run = 32.0 * ChimeiLayout::kMaxGlyphs + 2 * 196.0;
    advance(std::chrono::milliseconds(static_cast<long long>(run / kRisePerSecond * 1000.0) + 20));
    EXPECT_EQ(strip.canvasOffset(), 196.0);
    EXPECT_EQ(strip.scrollPhase(), ChimeiScroll::Phase::WrapPause);
}

TEST_F(ChimeiCtlTest, EmptyTextBlanksTheStrip)
{
    strip.SetChimei(u8("系統設定"));
    strip.SetChimei(QString());
    EXPECT_TRUE(allColour(strip.canvasImage(), kGrey));
    EXPECT_EQ(strip.canvasOffset(), 0.0);
    EXPECT_FALSE(strip.isScrolling());
    EXPECT_FALSE(hasColour(visibleStrip(), kAmber, QRect(0, 0, 33, 192)));
}

TEST_F(ChimeiCtlTest, ColoursApplyAsSet)
{
    strip.SetChimei(u8("駅"));
    const QImage amber = strip.canvasImage();

    // A new dot colour leaves the dots already drawn alone.
    strip.setForeColor(0x0000FF);
    EXPECT_EQ(strip.canvasImage(), amber);
    strip.DrawDot16(2, 0, u8("東"));
    EXPECT_TRUE(hasColour(strip.canvasImage(), qRgb(255, 0, 0), QRect(0, 0, 37, 31)));
    EXPECT_TRUE(hasColour(strip.canvasImage(), kAmber, QRect(0, 80, 37, 31)));

    // A new background erases the name until it is set again.
    strip.setBackColor(0x204060);
    EXPECT_EQ(strip.BackColor(), 0x204060u);
    EXPECT_TRUE(allColour(strip.canvasImage(), qRgb(0x60, 0x40, 0x20)));
    EXPECT_TRUE(allColour(visibleStrip(), qRgb(0x60, 0x40, 0x20)));
    strip.SetChimei(u8("駅"));
    EXPECT_TRUE(hasColour(strip.canvasImage(), qRgb(255, 0, 0), QRect(0, 80, 37, 31)));
    EXPECT_TRUE(hasColour(visibleStrip(), qRgb(255, 0, 0), QRect(0, 80, 33, 31)));
}

TEST_F(ChimeiCtlTest, AppearanceResizesTheFrame)
{
    strip.setAppearance(0);
    EXPECT_EQ(strip.frameSize(), QSize(35, 185));
    strip.setAppearance(2);
    EXPECT_EQ(strip.frameSize(), QSize(37, 195));
    // The long name starts just below the frame as it now is.
    strip.SetChimei(u8(kSevenGlyphs));
    EXPECT_EQ(strip.canvasOffset(), 195.0);
}

TEST_F(ChimeiCtlTest, PropertiesAreKeptUnderTheirNamesWhenNotDefault)
{
    QSignalSpy changed(&strip, &ChimeiCtl_E::PropertyChanged);
    strip.setSpeed(40);
    strip.setFontBold(true);
    strip.setAppearance(0);
    strip.setForeColor(0x00BEFF); // set, but to its default
    EXPECT_EQ(changed.count(), 4);
    EXPECT_EQ(changed.at(0).at(0).toString(), "Speed");

    const QVariantMap bag = strip.WriteProperties();
    EXPECT_EQ(bag.keys(), (QStringList{"Appearance", "FontBold", "Speed"}));

    ChimeiCtl_E loaded;
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.Speed(), 40);
    EXPECT_TRUE(loaded.FontBold());
    EXPECT_EQ(loaded.Appearance(), 0);
    // Loading changes only the frame's look, not its size.
    EXPECT_EQ(loaded.frameSize(), QSize(37, 196));
    EXPECT_EQ(loaded.WriteProperties(), bag);
}

// --- the scroll of a long name -------------------------------------------

TEST_F(ChimeiCtlTest, LongNameEntersFromBelowAfterTheStartPause)
{
    strip.SetChimei(u8(kSevenGlyphs));
    EXPECT_EQ(strip.canvasHeight(), 224);
    EXPECT_EQ(strip.canvasImage(), expectedCanvas(224, {{"市", 0}, {"民", 32}, {"文", 64}, {"化", 96},
                                                        {"会", 128}, {"館", 160}, {"前", 192}}));
    EXPECT_TRUE(strip.isScrolling());
    EXPECT_EQ(strip.canvasOffset(), 196.0);

    advance(1499ms);
    EXPECT_EQ(strip.canvasOffset(), 196.0);
    EXPECT_FALSE(hasColour(visibleStrip(), kAmber, QRect(0, 0, 33, 192)));

    advance(1ms + 1s);
    EXPECT_NEAR(strip.canvasOffset(), 196.0 - kRisePerSecond, 1e-6);
    const QImage shown = visibleStrip();
    EXPECT_TRUE(hasColour(shown, kAmber, QRect(0, 146, 33, 46)));
    EXPECT_FALSE(hasColour(shown, kAmber, QRect(0, 0, 33, 146)));
}

TEST_F(ChimeiCtlTest, MovementDependsOnElapsedTimeNotOnTicks)
{
    strip.SetChimei(u8(kSevenGlyphs));
    advance(1500ms);
    for (int frame = 0; frame < 60; ++frame)
        advance(std::chrono::nanoseconds(1s) / 60);
    const double smallSteps = strip.canvasOffset();

    ChimeiCtl_E other;
    other.setClock([this] { return now; });
    other.SetChimei(u8(kSevenGlyphs));
    now += 1500ms + 1s;
    other.scrollTick();
    EXPECT_NEAR(smallSteps, other.canvasOffset(), 0.05);
    EXPECT_NEAR(smallSteps, 196.0 - kRisePerSecond, 0.05);
}

TEST_F(ChimeiCtlTest, WrapsBelowTheStripAfterTravellingAFrameHeightAbove)
{
    strip.SetChimei(u8(kSevenGlyphs));
    advance(1500ms);
    // 224 rows of name plus twice the frame's 196 rows: 616 pixels, 12.32 s.
    advance(12319ms);
    EXPECT_NEAR(strip.canvasOffset(), 196.0 - 616.0 + kRisePerSecond / 1000.0, 1e-6);
    advance(2ms);
    EXPECT_EQ(strip.canvasOffset(), 196.0);
    EXPECT_EQ(strip.scrollPhase(), ChimeiScroll::Phase::WrapPause);

    advance(1490ms);
    EXPECT_EQ(strip.canvasOffset(), 196.0);
    advance(10ms + 1s);
    EXPECT_NEAR(strip.canvasOffset(), 196.0 - kRisePerSecond, 0.03);
}

TEST_F(ChimeiCtlTest, LongNameSetDuringAScrollGoesOnFromTheOffset)
{
    strip.SetChimei(u8(kSevenGlyphs));
    advance(1500ms + 2s);
    const double reached = strip.canvasOffset();
    ASSERT_NEAR(reached, 96.0, 1e-6);

    strip.SetChimei(u8(kEightGlyphs));
    EXPECT_EQ(strip.canvasOffset(), reached);
    EXPECT_EQ(strip.canvasHeight(), 256);
    EXPECT_EQ(strip.scrollPhase(), ChimeiScroll::Phase::StartPause);
    advance(1499ms);
    EXPECT_EQ(strip.canvasOffset(), reached);
    // Only one scroll moves the canvas: the pace is that of a single one.
    advance(1ms + 1s);
    EXPECT_NEAR(strip.canvasOffset(), reached - kRisePerSecond, 1e-6);
}

TEST_F(ChimeiCtlTest, ShortNameEndsTheScroll)
{
    strip.SetChimei(u8(kSevenGlyphs));
    advance(1500ms + 1s);
    strip.SetChimei(u8("系統設定"));
    EXPECT_FALSE(strip.isScrolling());
    EXPECT_EQ(strip.canvasOffset(), 0.0);
    EXPECT_EQ(strip.canvasHeight(), 192);
    advance(10s);
    EXPECT_EQ(strip.canvasOffset(), 0.0);
}

TEST_F(ChimeiCtlTest, EmptyTextDuringAScrollLeavesItMovingTheBlankCanvas)
{
    strip.SetChimei(u8(kSevenGlyphs));
    advance(1500ms + 1s);
    const double reached = strip.canvasOffset();
    strip.SetChimei(QString());
    EXPECT_EQ(strip.canvasOffset(), 0.0);
    EXPECT_TRUE(allColour(strip.canvasImage(), kGrey));
    advance(1s);
    EXPECT_NEAR(strip.canvasOffset(), reached - kRisePerSecond, 1e-6);
}

TEST_F(ChimeiCtlTest, SpeedZeroBecomesOneWhenTheScrollStarts)
{
    strip.setSpeed(0);
    strip.SetChimei(u8(kSevenGlyphs));
    advance(1499ms);
    EXPECT_EQ(strip.Speed(), 0);
    advance(1ms + 1s);
    EXPECT_EQ(strip.Speed(), 1);
    EXPECT_NEAR(strip.canvasOffset(), 196.0 - 10.0, 1e-6);
}

TEST_F(ChimeiCtlTest, SpeedAndPauseAreReadAsTheScrollGoes)
{
    strip.setScrollStartWait(0);
    strip.SetChimei(u8(kSevenGlyphs));
    advance(1s);
    strip.setSpeed(20);
    advance(1s);
    EXPECT_NEAR(strip.canvasOffset(), 196.0 - kRisePerSecond - 4 * kRisePerSecond, 1e-6);
}

// The strip as one picture: the sunken or flat border of the frame, the back
// colour inside it and the canvas over that at its offset, one pixel left of
// the inside edge; outside the frame nothing.
QImage expectedStrip(const ChimeiCtl_E &strip, int appearance, QRgb outside)
{
    QImage shot(38, 197, QImage::Format_RGB32);
    shot.fill(outside);
    QPainter painter(&shot);
    const QRect frame(QPoint(0, 0), strip.frameSize());
    const int border = appearance == 0 ? 1 : 2;
    if (appearance == 0) {
        painter.setPen(Qt::black);
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
    } else {
        painter.fillRect(frame, QColor(160, 160, 160));
        painter.fillRect(frame.adjusted(1, 1, 0, 0), Qt::white);
        painter.fillRect(frame.adjusted(1, 1, -1, -1), QColor(105, 105, 105));
        painter.fillRect(frame.adjusted(2, 2, -1, -1), QColor(227, 227, 227));
    }
    const QRect inside = frame.adjusted(border, border, -border, -border);
    painter.fillRect(inside, QColor(kGrey));
    painter.setClipRect(inside);
    painter.drawImage(inside.left() - 1, inside.top() + static_cast<int>(std::floor(strip.canvasOffset())),
                      strip.canvasImage());
    return shot;
}

TEST_F(ChimeiCtlTest, ShowsFrameBackAndCanvasAsOnePicture)
{
    constexpr QRgb kOutside = qRgb(1, 2, 3);
    const auto shot = [&] {
        QImage image(38, 197, QImage::Format_RGB32);
        image.fill(kOutside);
        // What the strip itself paints, without a window background.
        strip.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    const struct
    {
        const char *name;
        std::int16_t appearance;
        bool loaded; // set through ReadProperties, which keeps the frame's size
    } looks[] = {{"raised", 1, false}, {"flat", 0, false}, {"flat_loaded", 0, true}, {"raised_2", 2, false}};
    for (const auto &look : looks) {
        SCOPED_TRACE(look.name);
        if (look.loaded)
            strip.ReadProperties({{QStringLiteral("Appearance"), QVariant::fromValue(look.appearance)}});
        else
            strip.setAppearance(look.appearance);
        strip.SetChimei(u8(kEightGlyphs));
        // Below the strip, entering it, filling it, leaving it at the top.
        for (auto step : {0ms, 1500ms, 1000ms, 2500ms, 3333ms, 4000ms}) {
            advance(step);
            EXPECT_EQ(shot(), expectedStrip(strip, look.appearance, kOutside)) << "offset " << strip.canvasOffset();
        }
        strip.SetChimei(u8("系統設定"));
        EXPECT_EQ(shot(), expectedStrip(strip, look.appearance, kOutside)) << "still";
    }
}

// --- the frame timer ----------------------------------------------------

TEST_F(ChimeiCtlTest, AStillNameWaitsForNoFrame)
{
    EXPECT_FALSE(strip.nextFrameIn());
    strip.SetChimei(u8("系統設定"));
    EXPECT_FALSE(strip.nextFrameIn());

    strip.SetChimei(u8(kSevenGlyphs));
    EXPECT_EQ(strip.nextFrameIn(), 1500ms);
    advance(1500ms + 1s);
    EXPECT_TRUE(strip.nextFrameIn());
    strip.SetChimei(u8("駅"));
    EXPECT_FALSE(strip.nextFrameIn());
    strip.SetChimei(QString());
    EXPECT_FALSE(strip.nextFrameIn());
}

struct FrameCase
{
    const char *name;
    std::int16_t speed;
    // The fewest pixels a frame moves the canvas, and the longest wait
    // between two frames while it moves.
    int leastRise;
    std::chrono::milliseconds longestWait;
    friend void PrintTo(const FrameCase &c, std::ostream *os) { *os << c.name; }
};

class ChimeiFrameTest : public ChimeiCtlTest, public testing::WithParamInterface<FrameCase>
{
};

// Driven as the frame timer drives it: every frame comes after the wait the
// strip asked for. The canvas keeps the set pace, and no frame leaves it
// where it was.
TEST_P(ChimeiFrameTest, FramesComeWhenTheCanvasHasMovedAndKeepThePace)
{
    const FrameCase &c = GetParam();
    strip.setSpeed(c.speed);
    strip.SetChimei(u8(kEightGlyphs));
    advance(*strip.nextFrameIn());
    ASSERT_EQ(strip.scrollPhase(), ChimeiScroll::Phase::Moving);

    const std::chrono::nanoseconds moveStart = now;
    int frames = 0;
    while (now - moveStart < 2s) {
        const auto wait = strip.nextFrameIn();
        ASSERT_TRUE(wait);
        EXPECT_GE(*wait, 16ms);
        EXPECT_LE(*wait, c.longestWait);
        const int row = static_cast<int>(std::floor(strip.canvasOffset()));
        advance(*wait);
        EXPECT_GE(row - static_cast<int>(std::floor(strip.canvasOffset())), c.leastRise) << "frame " << frames;
        ++frames;
    }
    const double pace = c.speed * 10.0; // pixels a second
    const double elapsed = std::chrono::duration<double>(now - moveStart).count();
    EXPECT_NEAR(strip.canvasOffset(), 196.0 - pace * elapsed, 1e-6);
    // A frame a pixel while the name moves slower than the display's rate.
    if (c.leastRise == 1) {
        EXPECT_NEAR(frames, pace * elapsed, 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, ChimeiFrameTest,
                         testing::Values(FrameCase{"slowest", 1, 1, 101ms}, FrameCase{"default", 5, 1, 21ms},
                                         FrameCase{"faster_than_the_display", 20, 3, 16ms}),
                         [](const testing::TestParamInfo<FrameCase> &info) { return info.param.name; });

} // namespace

// Shown bigger, the strip is its own picture with every pixel a square of
// the scale: dots stay crisp squares, the border keeps its bands, and a
// scroll moves the canvas to the same places, whatever the frame.
TEST_F(ChimeiCtlTest, AtAWholeScaleEveryPixelIsASquareOfThatSize)
{
    for (int appearance : {1, 0}) {
        for (int scale : {2, 3}) {
            ChimeiCtl_E big;
            big.setClock([this] { return now; });
            big.setViewScale(scale);
            EXPECT_EQ(big.size(), QSize(38, 197) * scale);
            strip.setAppearance(std::int16_t(appearance));
            big.setAppearance(std::int16_t(appearance));
            for (const char *name : {"駅前（北口）", kSevenGlyphs}) {
                strip.SetChimei(u8(name));
                big.SetChimei(u8(name));
                for (int frame = 0; frame < 3; ++frame) {
                    const QImage small = strip.grab().toImage().convertToFormat(QImage::Format_RGB32);
                    const QImage shown = big.grab().toImage().convertToFormat(QImage::Format_RGB32);
                    ASSERT_EQ(shown, small.scaled(small.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation))
                        << name << " at x" << scale << ", frame " << frame << ", appearance " << appearance;
                    advance(1500ms + 2s);
                    big.scrollTick();
                }
                EXPECT_EQ(big.canvasOffset(), strip.canvasOffset());
            }
        }
    }
}

// At a fractional scale a dot is one or two pixels wide, never blurred, and
// neighbouring dots never run together.
TEST_F(ChimeiCtlTest, AtAFractionalScaleDotsStayApartAndSharp)
{
    strip.setViewScale(1.5);
    strip.SetChimei(u8("駅"));
    const QImage canvas = strip.canvasImage();
    const QImage shown = strip.shownCanvas();
    ASSERT_EQ(shown.size(), QSize(56, 288)); // 37 x 192 at 1.5, rounded
    const auto edge = [](int k) { return int(std::lround(k * 1.5)); };
    int dots = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const QRect square(QPoint(edge(x), edge(y)), QPoint(edge(x + 1) - 1, edge(y + 1) - 1));
            EXPECT_GE(square.width(), 1);
            EXPECT_LE(square.width(), 2);
            dots += canvas.pixel(x, y) == (kAmber | 0xFF000000);
            for (int Y = square.top(); Y <= square.bottom(); ++Y)
                for (int X = square.left(); X <= square.right(); ++X)
                    ASSERT_EQ(shown.pixel(X, Y), canvas.pixel(x, y)) << x << "," << y;
        }
    EXPECT_GT(dots, 20);
}
