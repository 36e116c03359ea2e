#pragma once

#include <array>
#include <cstdint>

// The 16-byte date-and-time record the resource library's date chooser fills:
// eight little-endian 16-bit fields, year, month, day of the week, day, hour,
// minute, second and millisecond, in that order.
struct SystemTimeRecord
{
    static constexpr int Size = 16;
    using Bytes = std::array<std::uint8_t, Size>;

    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t dayOfWeek = 0; // 0 Sunday
    std::uint16_t day = 0;
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
    std::uint16_t milliseconds = 0;

    static SystemTimeRecord read(const Bytes &bytes);
    void write(Bytes &bytes) const;
};
