#pragma once

#include "platform/Clock.h"

// The system's date; really sleeps the calling thread.
class SystemClock : public Clock
{
public:
    void sleepMs(std::int32_t ms) override;
    QDate today() const override { return QDate::currentDate(); }
};
