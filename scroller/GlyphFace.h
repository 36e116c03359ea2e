#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The two faces a stop-name glyph can be printed in, and which one a glyph
// gets under each FontMode (the list index of the stop-name font option).
enum class GlyphFace { Gothic, Mincho };

// The code page 932 code of the first character of `text` as a signed 16-bit
// number: a double-byte character gives lead * 256 + trail - 65536 (always
// negative), a single-byte character its byte (0 to 255). 0 for empty text.
std::int16_t glyphCode(const QString &text);
// The same code from the character's code page 932 bytes.
std::int16_t glyphCodeOfBytes(const QByteArray &bytes);

GlyphFace glyphFaceFor(std::int16_t fontMode, std::int16_t code);
