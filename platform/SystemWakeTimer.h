#pragma once

#include "platform/WakeTimer.h"

#include <QElapsedTimer>
#include <QTimer>

// The steady clock of the system and a precise single-shot timer of the
// event loop.
class SystemWakeTimer : public WakeTimer
{
public:
    SystemWakeTimer();

    std::int64_t nowMs() const override { return m_elapsed.elapsed(); }
    void wakeIn(std::int64_t ms, std::function<void()> wake) override;
    void cancel() override { m_timer.stop(); }

private:
    QElapsedTimer m_elapsed;
    QTimer m_timer;
    std::function<void()> m_wake;
};
