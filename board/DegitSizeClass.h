#pragma once

#include <QSize>

#include <cstdint>

// One row of the digit cell's size table: how wide a place is, how tall the
// cell is, and the point size the digit face was designed for.
struct DegitSizeClass
{
    int placeWidth;  // pixels
    int height;      // pixels
    int pointSize;

    // The row for a DegitSize value; any value other than 1, 2 or 3 uses row 0.
    static DegitSizeClass of(std::int16_t degitSize);

    QSize cellSize(std::int16_t keta) const { return QSize(placeWidth * keta, height); }
};
