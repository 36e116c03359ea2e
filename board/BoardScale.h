#pragma once

#include "platform/ViewScale.h"

#include <QRect>
#include <QSize>

#include <optional>

// How big the board is drawn. The layout stays in the board's own pixels
// (BoardLayout); a place on the screen is its layout place times the view
// scale (ViewScale::scaled). What the pixels are drawn at is the scale times
// the screen's pixel ratio.
namespace BoardScale {

// The scales the menu and the keys step through, smallest first.
constexpr double kPresets[] = {1.0, 1.5, 2.0, 3.0};
// The smallest a board fitted to a small screen is drawn at: a fare cell is
// then 26 x 10 pixels, its digits 8 pixels high, about as small as a
// seven-segment digit and a label stay readable.
constexpr double kSmallestFitted = 0.5;

using ViewScale::scaled;

// The next preset above or below `scale`; none when there is none.
std::optional<double> zoomedIn(double scale);
std::optional<double> zoomedOut(double scale);

// The largest scale at which `board` fits inside `area`: below 1 on a
// screen smaller than the board, but never below kSmallestFitted.
double fitting(const QSize &area, const QSize &board);
// Whether `board` drawn at `scale` fits inside `area`.
bool fits(const QSize &area, const QSize &board, double scale);

// Where a board of `board` layout pixels lies, scaled by `scale`, centred in
// `area`.
QRect centred(const QSize &area, const QSize &board, double scale);

// The menu's text of a scale: "×1", "×1.5".
QString label(double scale);

} // namespace BoardScale
