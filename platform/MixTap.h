#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// What the mixer is told to play, for a recording of the board: each sound
// as it starts on a mixer channel (its decoded samples, in the mixer's
// format) and each halt, stamped on the recording's clock. The recording
// mixes them itself, sample-exact on its own time line: the mixer's thread
// keeps no steady pace without a sound card (the silent driver runs several
// per cent fast or slow), and its blocks could not be placed in time. Only
// the program's own sounds are in it, and nothing is lost without a sound
// card. Nothing is kept while no tap is open.
class MixTap
{
public:
    // The mixer's format: signed 16-bit samples, interleaved.
    static constexpr int SampleRate = 44100;
    static constexpr int Channels = 2;

    struct Event
    {
        std::int64_t atMs = 0; // on the clock the tap was opened with
        int channel = -1;      // -1 with no samples: every channel halted
        // The sound's samples; none for a halt.
        std::shared_ptr<const std::vector<std::int16_t>> samples;
    };

    static MixTap &instance();

    // From any thread, as the mixer is told: `count` samples started on
    // `channel`, or the channel (-1 every channel) halted.
    void started(int channel, const std::int16_t *samples, std::size_t count);
    void halted(int channel);

    // `clock` stamps the events, from whichever thread tells them.
    void open(std::function<std::int64_t()> clock);
    void close();
    bool isOpen() const;
    // The events since the tap opened or was last taken, in order.
    std::vector<Event> take();

private:
    void add(Event event);

    mutable std::mutex m_mutex;
    std::function<std::int64_t()> m_clock;
    std::vector<Event> m_events;
};
