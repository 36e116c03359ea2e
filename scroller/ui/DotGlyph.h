#pragma once

#include "scroller/VerticalWriting.h"

#include <QImage>
#include <QString>

#include <optional>

#include <cstdint>

// Turns one glyph of a stop name into dots: the glyph is printed as text on a
// 16 x 16 scratch image, and every pixel that came out exactly black becomes
// one canvas pixel on a 2-pixel grid.
class DotGlyph
{
public:
    static constexpr int kCells = 16;
    static constexpr int kDotPitch = 2;

    struct Style
    {
        std::int16_t fontMode = 0;
        bool bold = false;
        QRgb dotColour = qRgb(0xFF, 0xBE, 0x00);
    };

    // A white 16 x 16 scratch image.
    static QImage blankScratch();

    // Clears the scratch, prints `glyph` on it with the vertical-writing
    // adjustments, and adds its dots to `canvas` with the top-left dot at
    // (x, y). Dots that fall outside the canvas are lost.
    static void draw(QImage &canvas, QImage &scratch, int x, int y, const QString &glyph, const Style &style);
    // The same for a glyph cell given as its code page 932 bytes, which are
    // decoded once and not encoded again.
    static void drawCell(QImage &canvas, QImage &scratch, int x, int y, const QByteArray &cell, const Style &style);

    // Prints text on the scratch as it is, baseline placed from the top-left
    // corner `position`, in black. Leaves the scratch white when the face is
    // missing.
    static void print(QImage &scratch, const QString &text, QPoint position, const QFont *font);

    static bool isLit(const QImage &scratch, int column, int row);

    // The canvas as a screen of `ratio` pixels to the canvas pixel shows it:
    // every canvas pixel, and so every dot, a crisp square of its own. The
    // canvas itself when the ratio is 1.
    static QImage enlarged(const QImage &canvas, qreal ratio);

private:
    static void drawGlyph(QImage &canvas, QImage &scratch, int x, int y, const QString &glyph,
                          std::optional<std::int16_t> glyphCodeKnown, const Style &style);
};
