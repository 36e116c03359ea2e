#pragma once

#include <QColor>

#include <cstdint>

// Colours are kept as 0x00BBGGRR values, red in the low byte.
inline QColor colorFromRef(std::uint32_t ref)
{
    return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

inline QRgb rgbFromRef(std::uint32_t ref)
{
    return colorFromRef(ref).rgb();
}

inline std::uint32_t refFromColor(const QColor &colour)
{
    return std::uint32_t(colour.red()) | std::uint32_t(colour.green()) << 8 | std::uint32_t(colour.blue()) << 16;
}
