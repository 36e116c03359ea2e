#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// Where the glyphs of a stop name go on the canvas. A name is cut into
// glyphs of two code page 932 bytes each, so one full-width character is one
// glyph and two half-width characters share one.
class ChimeiLayout
{
public:
    static constexpr int kStillCanvasHeight = 192;
    static constexpr int kGlyphPitchScrolling = 32;
    static constexpr int kFirstScrollingGlyphCount = 7;
    static constexpr int kGlyphLeft = 2;

    struct Rows
    {
        int firstRow;
        int pitch;
    };

    struct PlacedGlyph
    {
        QString text;
        int y;
        bool operator==(const PlacedGlyph &) const = default;
    };

    // The glyph count: the code page 932 byte count divided by two, rounded down.
    static int glyphCount(const QString &text);
    static Rows rowsFor(int glyphCount, std::int16_t mode);
    static bool scrolls(int glyphCount);
    static int canvasHeightFor(int glyphCount);
    // Every glyph of the name with its top row, in drawing order; for an odd
    // byte count the last one is the single last byte.
    static QList<PlacedGlyph> place(const QString &text, std::int16_t mode);
};
