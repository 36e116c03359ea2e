/*
 * Works on the samples in place: all are amplified, a backward scan finds the last audible frame,
 * and the end before the cut is faded. The gain has to come first, because the threshold is
 * compared with amplified values.
 */
#include "platform/MidiRenderLevel.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace MidiRenderLevel {
namespace {

std::int16_t amplified(std::int16_t sample)
{
    // The product needs more than 16 bits before it is clamped: 6000 becomes 36000, then 32767.
    const int value = int(sample) * Gain;
    return std::int16_t(std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(),
                                        std::numeric_limits<std::int16_t>::max()));
}

std::size_t keptFrames(const std::int16_t *samples, std::size_t frames, int channels)
{
    for (std::size_t frame = frames; frame > 0; --frame) {
        const std::int16_t *first = samples + (frame - 1) * channels;
        // One loud channel keeps the whole frame. A source sample of 11 arrives here as 66 and
        // counts; 10 arrives as 60 and does not.
        const bool heard = std::any_of(first, first + channels,
                                       [](std::int16_t s) { return std::abs(int(s)) >= TailThreshold; });
        if (heard)
            return frame;
    }
    return 0;
}

void fadeOut(std::int16_t *samples, std::size_t frames, int channels)
{
    const std::size_t fade = std::min<std::size_t>(FadeFrames, frames);
    const std::size_t start = frames - fade;
    for (std::size_t i = 0; i < fade; ++i) {
        // A full fade runs from 441/442 down to 1/442.
        const double factor = double(fade - i) / double(fade + 1);
        for (int c = 0; c < channels; ++c) {
            std::int16_t &s = samples[(start + i) * channels + c];
            s = std::int16_t(s * factor);
        }
    }
}

} // namespace

std::size_t level(std::int16_t *samples, std::size_t sampleCount, int channels)
{
    if (channels <= 0)
        return 0;
    const std::size_t frames = sampleCount / channels;
    std::transform(samples, samples + frames * channels, samples, amplified);
    const std::size_t kept = keptFrames(samples, frames, channels);
    if (kept < frames)
        fadeOut(samples, kept, channels);
    return kept * channels;
}

} // namespace MidiRenderLevel
