/*
 * Picks a digit cell's pixel and point sizes by DegitSize; at 15 twips a pixel, 195/300 becomes 13
 * x 20.
 */
#include "board/DegitSizeClass.h"

DegitSizeClass DegitSizeClass::of(std::int16_t degitSize)
{
    // Widths and heights are the twip sizes 195/300, 255/390, 285/435, 165/225.
    static const DegitSizeClass kTable[] = {
        {13, 20, 18},
        {17, 26, 24},
        {19, 29, 27},
        {11, 15, 14},
    };
    if (degitSize < 1 || degitSize > 3)
        degitSize = 0;
    return kTable[degitSize];
}
