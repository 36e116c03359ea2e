#pragma once

#include "platform/WakeTimer.h"

#include <cstdint>
#include <functional>
#include <optional>

// A wake timer whose time moves only by advance(): each wake-up due on the
// way runs at its own time, in order, so what it does can be timed exactly.
class FakeWakeTimer : public WakeTimer
{
public:
    std::int64_t nowMs() const override { return now; }
    void wakeIn(std::int64_t ms, std::function<void()> wake) override
    {
        dueAt = now + std::max<std::int64_t>(ms, 0);
        m_wake = std::move(wake);
        ++wakeUps;
    }
    void cancel() override { dueAt.reset(); }

    // Moves the time on by `ms`, running the wake-ups due meanwhile.
    void advance(std::int64_t ms)
    {
        const std::int64_t end = now + ms;
        while (dueAt && *dueAt <= end) {
            now = *dueAt;
            dueAt.reset();
            const auto wake = m_wake;
            wake();
            if (afterWake)
                afterWake();
        }
        now = end;
    }

    std::int64_t now = 0;
    std::optional<std::int64_t> dueAt;
    int wakeUps = 0;
    std::function<void()> afterWake;

private:
    std::function<void()> m_wake;
};
