#pragma once

#include <QRect>

// The windows were laid out in twips, 1/1440 inch: 15 to a pixel at 96 dots
// per inch. One rule turns them into pixels everywhere: to the nearest pixel,
// halves away from zero. The board's layout needs the rounding: its cells
// and labels sit at twips such as 2781 and 2790, 185.4 and 186 pixels.
namespace Twips {

constexpr int PerPixel = 15;

constexpr int toPixels(int twips)
{
    const int half = PerPixel / 2;
    return twips >= 0 ? (twips + half) / PerPixel : -((-twips + half) / PerPixel);
}

constexpr int fromPixels(int pixels) { return pixels * PerPixel; }

constexpr QRect rect(int left, int top, int width, int height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

} // namespace Twips
