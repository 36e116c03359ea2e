#pragma once

#include "remote/SteadyClock.h"

// How many messages a device may send: a burst of a few, then a steady
// number a second, far more than fingers press and far fewer than a flood.
// What comes faster is dropped unheard.
class MessageRate
{
public:
    static constexpr double Burst = 10;
    static constexpr double PerSecond = 20;

    using Now = SteadyClock;
    explicit MessageRate(Now now = {});

    // True when the message may be heard now; takes its place if so.
    bool admit();

private:
    Now m_now;
    double m_allowance = Burst;
    qint64 m_last = 0;
};
