#pragma once

#include <cstddef>
#include <cstdint>

// A MIDI file rendered through SDL2_mixer into a sound chunk comes out about
// six times quieter than the same file played as music (the synthesiser's
// gain is left at its low default on that road), and it lasts until the last
// voice has died away completely, which for bells is many seconds of nothing
// audible. These bring a rendering to the level it has as music and cut the
// inaudible tail, so a synchronous MIDI play ends when the chime is heard to end.
namespace MidiRenderLevel {

constexpr int Gain = 6;
// About -54 dB below full scale once the gain is applied.
constexpr int TailThreshold = 64;
// The last 10 ms that are kept fade out, so the cut makes no click.
constexpr int FadeFrames = 441;

// Applies the gain (saturating) to interleaved 16-bit samples and returns how
// many samples to keep: whole frames, up to the last one that is still heard.
std::size_t level(std::int16_t *samples, std::size_t sampleCount, int channels);

} // namespace MidiRenderLevel
