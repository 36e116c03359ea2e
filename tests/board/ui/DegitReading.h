#pragma once

#include "tests/QtPrinters.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <ostream>

class M_Degit;

// Reads back what a digit cell shows, from its pixels. The cells under test
// use pure colours so that lit and unlit pixels cannot be confused.
namespace DegitReading {

constexpr std::uint32_t Back = 0x000000;  // black
constexpr std::uint32_t Unlit = 0x0000FF; // red
constexpr std::uint32_t Lit = 0x00FF00;   // green

// Gives the cell the test colours (which redraws it).
void useTestColours(M_Degit &cell);

// A pixel touched by the lit colour / by any segment colour.
bool isLit(QRgb pixel);
bool isSegment(QRgb pixel);

// The characters shown, one per place, recognised against freshly drawn
// reference cells of the same size and style: a blank for an unlit place,
// '?' for a place that matches no reference character.
QString shownText(const M_Degit &cell);

} // namespace DegitReading

