#pragma once

#include <QMap>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// One stop of a route being made, in riding order.
struct RouteStop
{
    // Columns 61 to 150 of the fare file: no fare, but data a file may carry
    // (sounds, information numbers), kept as they were read.
    static constexpr int OtherColumns = 90;

    QString name;
    QString reading;                    // for readings.csv; empty: none
    std::optional<std::int16_t> ticket; // none: numbered automatically (the previous number + 1)
    int zone = 1;                       // the fare zone (区界), 1-based
    std::optional<std::int32_t> arrival;   // seconds after midnight
    std::optional<std::int32_t> departure;
    // Fares of this stop that the chart holds apart from the zone fares:
    // ticket 1..60 → fare.
    QMap<int, std::int16_t> overrides;
    std::array<std::int16_t, OtherColumns> otherColumns{};

    bool operator==(const RouteStop &) const = default;
};
