#include "scroller/ChimeiLayout.h"

#include "platform/Cp932.h"

#include <algorithm>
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

// Calls cell(first, length) for every cell of the name in order, until it
// returns false. A lead byte cut off by the end is a cell of one byte.
template<typename Cell>
void forEachCell(const QByteArray &bytes, Cell cell)
{
    const qsizetype n = bytes.size();
    const auto at = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    qsizetype i = 0;
    while (i < n) {
        qsizetype length = 1;
        if (Cp932::isLeadByte(at(i)))
            length = std::min<qsizetype>(2, n - i);
        else if (i + 1 < n && !Cp932::isLeadByte(at(i + 1)))
            length = 2; // two single-byte characters share a cell
        if (!cell(i, length))
            return;
        i += length;
    }
}

} // namespace

int ChimeiLayout::glyphCount(const QByteArray &bytes)
{
    int cells = 0;
    qsizetype lastLength = 0;
    forEachCell(bytes, [&](qsizetype, qsizetype length) {
        ++cells;
        lastLength = length;
        return true;
    });
    return lastLength == 1 ? cells - 1 : cells;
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
    return scrolls(glyphCount) ? kGlyphPitchScrolling * std::min(glyphCount, kMaxGlyphs) : kStillCanvasHeight;
}

QList<ChimeiLayout::PlacedGlyph> ChimeiLayout::place(const QByteArray &bytes, std::int16_t mode)
{
    const Rows rows = rowsFor(glyphCount(bytes), mode);
    QList<PlacedGlyph> glyphs;
    forEachCell(bytes, [&](qsizetype first, qsizetype length) {
        if (glyphs.size() == kMaxGlyphs)
            return false;
        const int k = static_cast<int>(glyphs.size());
        glyphs.append({bytes.mid(first, length), rows.firstRow + k * rows.pitch});
        return true;
    });
    return glyphs;
}
