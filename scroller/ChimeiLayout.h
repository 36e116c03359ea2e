#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>

// Where the glyphs of a stop name go on the canvas. The name's code page 932
// bytes are cut into glyph cells: a cell holds one double-byte character or
// up to two single-byte characters, and a single-byte character followed by
// a double-byte one takes a cell of its own, so no character is ever split.
class ChimeiLayout
{
public:
    static constexpr int kStillCanvasHeight = 192;
    static constexpr int kGlyphPitchScrolling = 32;
    static constexpr int kFirstScrollingGlyphCount = 7;
    static constexpr int kGlyphLeft = 2;
    // The most glyphs a canvas holds. Real stop names are a few dozen glyphs;
    // the bound keeps the canvas, and the time a name takes to draw, small
    // for any name a fare file can carry (up to 65,535 bytes).
    static constexpr int kMaxGlyphs = 256;

    struct Rows
    {
        int firstRow;
        int pitch;
    };

    struct PlacedGlyph
    {
        QByteArray bytes; // code page 932
        int y;
        bool operator==(const PlacedGlyph &) const = default;
    };

    // The glyph count of the whole name: its cells, where a single-byte
    // character left alone at the very end does not count (it is drawn over
    // or below the last glyph, as two-byte cutting always did).
    static int glyphCount(const QByteArray &bytes);
    static Rows rowsFor(int glyphCount, std::int16_t mode);
    static bool scrolls(int glyphCount);
    // The canvas for a name of this many glyphs, at most kMaxGlyphs tall.
    static int canvasHeightFor(int glyphCount);
    // The glyphs that are drawn, with their top rows, in drawing order: every
    // cell, or the first kMaxGlyphs of a longer name.
    static QList<PlacedGlyph> place(const QByteArray &bytes, std::int16_t mode);
};
