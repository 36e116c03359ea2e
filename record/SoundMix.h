#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// The recording's own mix of the program's sounds, on the recording's time
// line: each sound starts on its mixer channel at a frame of that line (a
// new start or a halt on the channel ends the one before), and the channels
// are summed and clipped as the mixer sums them.
class SoundMix
{
public:
    explicit SoundMix(int channels);

    // A sound's samples from `atFrame` on; a start before what is made
    // already starts where the mix has got to.
    void start(int channel, std::shared_ptr<const std::vector<std::int16_t>> samples, std::int64_t atFrame);
    // The channel (-1 every channel) silent from `atFrame` on.
    void halt(int channel, std::int64_t atFrame);

    // The mix from where it stands up to `frame`, interleaved.
    std::vector<std::int16_t> renderTo(std::int64_t frame);
    std::int64_t framesMade() const { return m_made; }

private:
    struct Voice
    {
        std::shared_ptr<const std::vector<std::int16_t>> samples;
        std::int64_t startFrame = 0;
        std::int64_t endFrame = 0; // past its last sample, or where it was halted
    };
    // Voices waiting for their frame or sounding, by channel; a channel may
    // hold the sound that ends and the one that follows it.
    std::multimap<int, Voice> m_voices;
    int m_channels;
    std::int64_t m_made = 0;
};
