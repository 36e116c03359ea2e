#pragma once

#include <QPoint>
#include <QString>

#include <cstdint>

// The strip writes top to bottom, so a few characters made for horizontal
// text are replaced, moved or mirrored before they are printed.
struct VerticalGlyph
{
    QString printed;
    // Where the text is printed on the 16 x 16 scratch surface.
    QPoint printPosition;
    // Dots are mirrored over the main diagonal (rows and columns swapped).
    bool mirrored = false;
};

VerticalGlyph verticalGlyphFor(const QString &glyph, std::int16_t fontMode);
