#pragma once

#include <cstdint>
#include <functional>

// A steady time and one wake-up at a time on the calling thread: what a
// component that waits between events needs, and no more. Waiting costs
// nothing; tests put in one whose time moves only when they say.
class WakeTimer
{
public:
    virtual ~WakeTimer() = default;

    // Milliseconds on a clock that never goes back.
    virtual std::int64_t nowMs() const = 0;
    // Calls `wake` once, `ms` from now; replaces the wake-up set before.
    virtual void wakeIn(std::int64_t ms, std::function<void()> wake) = 0;
    virtual void cancel() = 0;
};
