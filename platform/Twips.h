#pragma once

#include <QRect>

#include <algorithm>
#include <climits>

// The windows were laid out in twips, 1/1440 inch: 15 to a pixel at 96 dots
// per inch. One rule turns them into pixels everywhere: to the nearest pixel,
// halves away from zero. The board's layout needs the rounding: its cells
// and labels sit at twips such as 2781 and 2790, 185.4 and 186 pixels.
namespace Twips {

constexpr int PerPixel = 15;

// Worked in 64 bits: a stored position may be any 32-bit value, and its
// negation or rounding must not overflow.
constexpr int toPixels(int twips)
{
    const long long half = PerPixel / 2;
    const long long t = twips;
    return int(t >= 0 ? (t + half) / PerPixel : -((-t + half) / PerPixel));
}

// Clamped to what a stored position can hold.
constexpr int fromPixels(int pixels)
{
    return int(std::clamp<long long>(static_cast<long long>(pixels) * PerPixel, INT_MIN, INT_MAX));
}

constexpr QRect rect(int left, int top, int width, int height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

} // namespace Twips
