#pragma once

#include <QDate>

#include <cstdint>

// The program's time: what the date is, and how the user-interface thread
// spends time while a synchronous sound plays, in the reset's lamp test and
// in pauses. Tests put in a clock that only counts, so they can check
// waiting without waiting.
class Clock
{
public:
    virtual ~Clock() = default;

    // Sleeps ms milliseconds without handling events; 0 gives up the rest of
    // the time slice.
    virtual void sleepMs(std::int32_t ms) = 0;
    virtual QDate today() const = 0;
};
