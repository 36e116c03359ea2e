#pragma once

#include "scroller/GlyphFace.h"

#include <QFont>

#include <optional>

// The fonts the stop-name glyphs are printed in. The board was drawn for the
// faces "ＭＳ ゴシック" and "ＭＳ 明朝"; here IPA Gothic and IPA Mincho stand in
// for them, and this is the one place that knows it.
class GlyphFonts
{
public:
    // 16 pixels, no antialiasing, so strokes print exactly black.
    static constexpr int kPixelSize = 16;

    // The font for the face, or nothing when the face cannot be found: the
    // glyphs then stay blank.
    static std::optional<QFont> font(GlyphFace face, bool bold);
    // The family that stands in for the face, empty when it is missing.
    static QString family(GlyphFace face);
};
