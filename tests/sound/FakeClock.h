#pragma once

#include "platform/MediaSleeper.h"

#include <cstdint>
#include <vector>

// A sleeper that only moves its own time on, so waiting costs nothing.
class FakeClock : public MediaSleeper
{
public:
    void sleepMs(std::int32_t ms) override
    {
        requests.push_back(ms);
        if (ms > 0)
            nowMs += ms;
    }

    std::int64_t nowMs = 0;
    std::vector<std::int32_t> requests;
};
