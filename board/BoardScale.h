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
constexpr double kSmallest = 1.0;

using ViewScale::scaled;

// The next preset above or below `scale`; none when there is none.
std::optional<double> zoomedIn(double scale);
std::optional<double> zoomedOut(double scale);

// The largest scale at which `board` fits inside `area` (never below 1, so
// that a board on a small screen is at least its own size).
double fitting(const QSize &area, const QSize &board);

// Where a board of `board` layout pixels lies, scaled by `scale`, centred in
// `area`.
QRect centred(const QSize &area, const QSize &board, double scale);

// The menu's text of a scale: "×1", "×1.5".
QString label(double scale);

} // namespace BoardScale
