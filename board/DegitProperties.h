#pragma once

#include <QVariant>

#include <cstdint>

// The properties of a digit cell, with the defaults a new cell starts from.
// The cell's saved property set leaves out whatever equals these.
struct DegitProperties
{
    std::uint32_t BaseForeColor = 0x969696;
    std::uint32_t DegitForeColor = 0x72D2F8;
    std::int16_t FillZero = 0;
    std::int16_t ZeroMode = 0;
    std::int16_t Shift = 0;
    std::int16_t Keta = 4;
    std::int16_t DegitSize = 0;
    std::int16_t DegitStyle = 0;
    QVariant Value = 0;
    bool UserSet = true;
    std::uint32_t BackColor = 0x808080;
};
