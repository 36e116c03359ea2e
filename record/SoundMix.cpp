/*
 * Mixes sounds placed on a frame time line into one interleaved stream. start() and halt() only
 * set where voices begin and end; renderTo() sums them from m_made up to the frame asked for,
 * moves m_made on and drops the voices that are over. What is made is never made again, so both
 * setters push earlier frames up to m_made.
 */
#include "record/SoundMix.h"

#include <algorithm>

SoundMix::SoundMix(int channels) : m_channels(channels) {}

void SoundMix::halt(int channel, std::int64_t atFrame)
{
    atFrame = std::max(atFrame, m_made);
    // The end only ever moves earlier. A voice still waiting for frame 500 and halted at 300 ends
    // at 500, its own start, and so stays silent.
    for (auto &[onChannel, voice] : m_voices)
        if (channel < 0 || onChannel == channel)
            voice.endFrame = std::min(voice.endFrame, std::max(atFrame, voice.startFrame));
}

void SoundMix::start(int channel, std::shared_ptr<const std::vector<std::int16_t>> samples, std::int64_t atFrame)
{
    atFrame = std::max(atFrame, m_made);
    // Before the new voice is added, or it would be cut off too.
    halt(channel, atFrame);
    const std::int64_t length = std::int64_t(samples->size()) / m_channels;
    m_voices.emplace(channel, Voice{std::move(samples), atFrame, atFrame + length});
}

std::vector<std::int16_t> SoundMix::renderTo(std::int64_t frame)
{
    const std::int64_t count = std::max<std::int64_t>(frame - m_made, 0);
    // Summed in 32 bits and clipped once at the end: 30000 + 10000 gives 32767 rather than
    // wrapping round.
    std::vector<std::int32_t> sum(std::size_t(count * m_channels), 0);
    for (const auto &[channel, voice] : m_voices) {
        const std::int64_t from = std::max(voice.startFrame, m_made);
        const std::int64_t to = std::min(voice.endFrame, m_made + count);
        for (std::int64_t f = from; f < to; ++f)
            for (int c = 0; c < m_channels; ++c)
                sum[std::size_t((f - m_made) * m_channels + c)] +=
                    (*voice.samples)[std::size_t((f - voice.startFrame) * m_channels + c)];
    }
    m_made += count;
    std::erase_if(m_voices, [this](const auto &entry) { return entry.second.endFrame <= m_made; });
    std::vector<std::int16_t> mixed(sum.size());
    std::transform(sum.begin(), sum.end(), mixed.begin(),
                   [](std::int32_t s) { return std::int16_t(std::clamp<std::int32_t>(s, -32768, 32767)); });
    return mixed;
}
