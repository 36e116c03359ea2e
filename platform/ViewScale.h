#pragma once

#include <QRect>
#include <QSize>

// A window shown bigger than it was laid out: a place on the screen is its
// layout place times the scale, every edge rounded on its own, so that parts
// that touch in the layout still touch and none is more than half a pixel
// from its exact place. At scale 1 every place is the layout's.
namespace ViewScale {

int scaled(int layout, double scale);
QRect scaled(const QRect &layout, double scale);
QSize scaled(const QSize &layout, double scale);

} // namespace ViewScale
