/*
 * Collects start and halt events under one mutex; the tap counts as open exactly while it has a
 * clock. Opening and taking both leave an empty list behind.
 */
#include "platform/MixTap.h"

MixTap &MixTap::instance()
{
    static MixTap tap;
    return tap;
}

void MixTap::started(int channel, const std::int16_t *samples, std::size_t count)
{
    // Spares copying the samples while closed; add() checks again, since the tap may close in
    // between.
    if (!isOpen())
        return;
    add(Event{0, channel, std::make_shared<const std::vector<std::int16_t>>(samples, samples + count)});
}

void MixTap::halted(int channel)
{
    if (isOpen())
        add(Event{0, channel, nullptr});
}

void MixTap::add(Event event)
{
    const std::lock_guard lock(m_mutex);
    if (!m_clock)
        return;
    // Stamped under the lock, so events are listed in the order their times were read. The clock
    // must not call the tap, or it would deadlock.
    event.atMs = m_clock();
    m_events.push_back(std::move(event));
}

void MixTap::open(std::function<std::int64_t()> clock)
{
    const std::lock_guard lock(m_mutex);
    m_clock = std::move(clock);
    m_events.clear();
}

void MixTap::close()
{
    const std::lock_guard lock(m_mutex);
    m_clock = nullptr;
    m_events = {};
}

bool MixTap::isOpen() const
{
    const std::lock_guard lock(m_mutex);
    return bool(m_clock);
}

std::vector<MixTap::Event> MixTap::take()
{
    const std::lock_guard lock(m_mutex);
    std::vector<Event> taken;
    taken.swap(m_events);
    return taken;
}
