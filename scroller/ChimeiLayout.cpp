#include "scroller/ChimeiLayout.h"

#include "platform/LKP4Res.h"

#include <array>

namespace {

// Still layouts are centred on row 95 of the canvas; index = glyph count.
constexpr std::array<ChimeiLayout::Rows, 7> kStillRows{{
    {0, 0},   // a single byte
    {80, 0},
    {32, 96},
    {16, 64},
    {8, 48},
    {4, 38},
    {0, 32},
}};

// Mode 2 draws two glyphs closer together.
constexpr ChimeiLayout::Rows kCloseTwoGlyphRows{48, 64};
constexpr std::int16_t kCloseLayoutMode = 2;

} // namespace

int ChimeiLayout::glyphCount(const QString &text)
{
    return LenB_ASCII(text) / 2;
}

ChimeiLayout::Rows ChimeiLayout::rowsFor(int glyphCount, std::int16_t mode)
{
    if (scrolls(glyphCount))
        return {0, kGlyphPitchScrolling};
    if (glyphCount == 2 && mode == kCloseLayoutMode)
        return kCloseTwoGlyphRows;
    return kStillRows[static_cast<std::size_t>(glyphCount)];
}

bool ChimeiLayout::scrolls(int glyphCount)
{
    return glyphCount >= kFirstScrollingGlyphCount;
}

int ChimeiLayout::canvasHeightFor(int glyphCount)
{
    return scrolls(glyphCount) ? kGlyphPitchScrolling * glyphCount : kStillCanvasHeight;
}

QList<ChimeiLayout::PlacedGlyph> ChimeiLayout::place(const QString &text, std::int16_t mode)
{
    const int bytes = LenB_ASCII(text);
    const Rows rows = rowsFor(bytes / 2, mode);
    QList<PlacedGlyph> glyphs;
    for (int k = 1; k <= (bytes + 1) / 2; ++k)
        glyphs.append({MidB_ASCII(text, 2 * k - 1, 2), rows.firstRow + (k - 1) * rows.pitch});
    return glyphs;
}
