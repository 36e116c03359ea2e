#pragma once

#include <chrono>

class ChimeiScrollHost;

// The scroll of a long stop name, as a state machine driven by time instead
// of a loop: a start pause, then passes that each lift the canvas by
// Speed / 200 pixels, a wrap to just below the strip once the canvas has
// travelled one frame height above it, a pause, and the next run.
//
// Passes happen at a fixed virtual rate; advanceTo() performs every pass that
// has fallen due by the given time, so the movement depends only on elapsed
// time, not on how often it is called.
class ChimeiScroll
{
public:
    enum class Phase { Idle, StartPause, Moving, WrapPause };

    // 2000 passes a second move a name by 50 pixels a second at Speed 5.
    static constexpr std::chrono::nanoseconds kPassPeriod{500'000};

    explicit ChimeiScroll(ChimeiScrollHost &host);

    // Begins a scroll with its start pause. The position is taken from the
    // host's canvas offset when the pause ends.
    void start(std::chrono::nanoseconds now);
    // Ends the scroll; the canvas offset stays where it is.
    void stop();
    void advanceTo(std::chrono::nanoseconds now);

    bool isRunning() const { return m_phase != Phase::Idle; }
    Phase phase() const { return m_phase; }
    bool isPausing() const { return m_phase == Phase::StartPause || m_phase == Phase::WrapPause; }
    std::chrono::nanoseconds pauseEnd() const { return m_pauseEnd; }
    // When the canvas next moves on screen: the end of a pause, or the first
    // pass still to come that takes the canvas offset across a whole pixel,
    // so a frame timer wakes only when there is something new to show. A
    // pace too slow to move a pixel soon gives the time of a later pass, at
    // which the question is asked again.
    std::chrono::nanoseconds nextMoveDue() const;
    double position() const { return m_position; }

private:
    void beginPause(Phase pause, std::chrono::nanoseconds from);
    void endStartPause();
    // Runs the passes due by `now`; returns true when the canvas wrapped.
    bool runPasses(std::chrono::nanoseconds now);

    ChimeiScrollHost &m_host;
    Phase m_phase = Phase::Idle;
    std::chrono::nanoseconds m_pauseEnd{0};
    std::chrono::nanoseconds m_lastPass{0};
    double m_position = 0.0;
};
