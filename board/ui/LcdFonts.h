#pragma once

#include <QFont>

// The faces of the colour LCD board. Japanese text in IPA Gothic; numbers in
// DejaVu Sans, a clear proportional face; Chinese and Korean names, which IPA
// Gothic cannot all show, fall back to WenQuanYi Micro Hei (Debian packages
// fonts-ipafont-gothic, fonts-dejavu-core, fonts-wqy-microhei).
namespace LcdFonts {

// At a pixel size of the board's own 1280 x 720 pixels.
QFont text(int pixelSize, bool bold = false);
QFont numbers(int pixelSize, bool bold = true);
// Latin, Chinese and Korean text.
QFont languages(int pixelSize);

} // namespace LcdFonts
