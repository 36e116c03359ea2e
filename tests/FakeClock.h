#pragma once

#include "platform/Clock.h"

#include <cstdint>
#include <functional>
#include <vector>

// A clock that only moves its own time on, so waiting costs nothing; its
// date is whatever the test sets.
class FakeClock : public Clock
{
public:
    void sleepMs(std::int32_t ms) override
    {
        requests.push_back(ms);
        if (ms > 0)
            nowMs += ms;
        if (onSleep)
            onSleep(ms);
    }
    QDate today() const override { return date; }

    std::int64_t nowMs = 0;
    std::vector<std::int32_t> requests;
    QDate date{2009, 4, 9};
    std::function<void(std::int32_t)> onSleep;
};
