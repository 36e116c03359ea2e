#include "platform/SystemWakeTimer.h"

#include <algorithm>
#include <limits>

SystemWakeTimer::SystemWakeTimer()
{
    m_elapsed.start();
    m_timer.setSingleShot(true);
    // A coarse timer may be late by 5 % of its interval: a step would miss its frame.
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        // The wake may set the next one, so it runs from a copy.
        const auto wake = m_wake;
        if (wake)
            wake();
    });
}

void SystemWakeTimer::wakeIn(std::int64_t ms, std::function<void()> wake)
{
    m_wake = std::move(wake);
    m_timer.start(static_cast<int>(std::clamp<std::int64_t>(ms, 0, std::numeric_limits<int>::max())));
}
