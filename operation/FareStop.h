#pragma once

#include <array>
#include <cstdint>

// One stop of a route: its name, its numbered-ticket number and its 150 data
// columns. The fare table holds rows with the name as text (FareRow); the fare
// file holds records with the name as its code page 932 bytes (FareRecord).
template <typename Name>
struct FareStop
{
    static constexpr int ColumnCount = 150;

    Name StopName{};
    std::int16_t TicketNumber = 0;
    std::array<std::int16_t, ColumnCount> columns{};

    // Data column 1 to 150; columns 1 to 60 are the fares of ticket positions 1 to 60.
    std::int16_t Column(int i) const { return i >= 1 && i <= ColumnCount ? columns[i - 1] : 0; }

    bool operator==(const FareStop &) const = default;
};
