/*
 * Scales layout places to screen pixels, rounding halves away from zero.
 */
#include "platform/ViewScale.h"

#include <cmath>

namespace ViewScale {

int scaled(int layout, double scale)
{
    return int(std::lround(layout * scale));
}

QRect scaled(const QRect &layout, double scale)
{
    const int left = scaled(layout.left(), scale), top = scaled(layout.top(), scale);
    // The width follows from the rounded edges: at scale 1.5, left 1 and width 1 give edges 2 and
    // 3, and a neighbour starting at 2 also begins at 3.
    const int right = scaled(layout.left() + layout.width(), scale);
    const int bottom = scaled(layout.top() + layout.height(), scale);
    return QRect(left, top, right - left, bottom - top);
}

QSize scaled(const QSize &layout, double scale)
{
    return QSize(scaled(layout.width(), scale), scaled(layout.height(), scale));
}

} // namespace ViewScale
