/*
 * Sleeps the calling thread, or just yields when the time is zero or negative.
 */
#include "platform/SystemClock.h"

#include <chrono>
#include <thread>

void SystemClock::sleepMs(std::int32_t ms)
{
    if (ms <= 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
