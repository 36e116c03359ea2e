#pragma once

#include <cstdint>

// One timed stop of a trip: its position in the route's fare file (the row
// the board shows there) and the times the bus arrives and leaves, in seconds
// after the midnight that starts the service day. A trip may run past
// midnight, so hours go beyond 23.
struct TimetableStop
{
    std::int16_t position = 0;
    std::int32_t arrival = 0;
    std::int32_t departure = 0;

    bool operator==(const TimetableStop &) const = default;
};
