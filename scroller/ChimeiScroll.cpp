#include "scroller/ChimeiScroll.h"

#include "scroller/ChimeiScrollHost.h"

#include <algorithm>
#include <cmath>

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

namespace {

// Half a second of passes: past Speed 1's 200 passes a pixel, short enough
// that a speed set to 0 during a run is looked at again soon.
constexpr int kLookAheadPasses = 1000;

} // namespace

ChimeiScroll::ChimeiScroll(ChimeiScrollHost &host)
    : m_host(host)
{
}

void ChimeiScroll::start(nanoseconds now)
{
    beginPause(Phase::StartPause, now);
}

void ChimeiScroll::stop()
{
    m_phase = Phase::Idle;
}

void ChimeiScroll::advanceTo(nanoseconds now)
{
    while (isRunning()) {
        if (isPausing()) {
            if (now < m_pauseEnd)
                return;
            const Phase ended = m_phase;
            m_phase = Phase::Moving;
            m_lastPass = m_pauseEnd;
            if (ended == Phase::StartPause)
                endStartPause();
            continue;
        }
        if (!runPasses(now))
            return;
    }
}

nanoseconds ChimeiScroll::nextMoveDue() const
{
    if (isPausing())
        return m_pauseEnd;
    // The same arithmetic as the passes themselves, so the pass found is
    // exactly the one at which the offset reaches the next pixel.
    const double shown = std::floor(m_host.canvasOffset());
    const double step = m_host.scrollSpeed() / 200.0;
    double position = m_position;
    for (int pass = 1; pass < kLookAheadPasses; ++pass) {
        position -= step;
        if (std::floor(position) != shown)
            return m_lastPass + pass * kPassPeriod;
    }
    return m_lastPass + kLookAheadPasses * kPassPeriod;
}

void ChimeiScroll::beginPause(Phase pause, nanoseconds from)
{
    // No part of the program sets a negative pause; treat one as none.
    const auto wait = milliseconds(std::max<std::int32_t>(0, m_host.scrollPause()));
    m_phase = pause;
    m_pauseEnd = from + wait;
}

void ChimeiScroll::endStartPause()
{
    // A speed of 0 would never move the name.
    if (m_host.scrollSpeed() == 0)
        m_host.setScrollSpeed(1);
    m_position = m_host.canvasOffset();
}

bool ChimeiScroll::runPasses(nanoseconds now)
{
    if (m_lastPass + kPassPeriod > now)
        return false;
    // Nothing else runs during the passes: the pace and the sizes hold, and
    // the canvas is moved once, to where the last of them leaves it.
    const double step = m_host.scrollSpeed() / 200.0;
    const int canvasHeight = m_host.canvasHeight();
    const int frameHeight = m_host.frameHeight();
    bool wrapped = false;
    while (m_lastPass + kPassPeriod <= now) {
        m_lastPass += kPassPeriod;
        m_position -= step;
        // Gone once it has travelled a frame height above the strip.
        if (m_position + canvasHeight <= -frameHeight) {
            wrapped = true;
            break;
        }
    }
    if (wrapped) {
        m_position = frameHeight;
        beginPause(Phase::WrapPause, m_lastPass);
    }
    m_host.setCanvasOffset(m_position);
    return wrapped;
}
