#pragma once

#include <cstdint>

// How the media layer and the sound player spend time on the calling thread:
// while a synchronous play runs to its end and for the pause after it. Tests
// put in a sleeper that only counts, so they can check waiting without waiting.
class MediaSleeper
{
public:
    virtual ~MediaSleeper() = default;

    // Sleeps ms milliseconds; 0 gives up the rest of the time slice.
    virtual void sleepMs(std::int32_t ms) = 0;
};
