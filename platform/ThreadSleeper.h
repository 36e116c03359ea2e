#pragma once

#include "platform/MediaSleeper.h"

// Really sleeps the calling thread.
class ThreadSleeper : public MediaSleeper
{
public:
    void sleepMs(std::int32_t ms) override;
};
