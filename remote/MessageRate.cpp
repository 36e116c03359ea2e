/*
 * A token bucket: passing time refills the allowance up to Burst, 50 ms for each message, and
 * admitting one spends 1.
 */
#include "remote/MessageRate.h"

#include <algorithm>

MessageRate::MessageRate(Now now)
    : m_now(now ? std::move(now) : systemSteadyClock())
{
    m_last = m_now();
}

bool MessageRate::admit()
{
    const qint64 now = m_now();
    m_allowance = std::min(Burst, m_allowance + (now - m_last) * PerSecond / 1000.0);
    m_last = now;
    if (m_allowance < 1)
        return false;
    m_allowance -= 1;
    return true;
}
