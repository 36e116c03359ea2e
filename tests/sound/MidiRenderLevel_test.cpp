/*
 * Checks that levelling rendered MIDI samples in place amplifies them, clips at the 16-bit limits,
 * and returns how many samples are worth keeping after the quiet tail is cut.
 */
#include "platform/MidiRenderLevel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Samples = std::vector<std::int16_t>;

// Returns a count of samples, not frames; the vector keeps its size, so anything past the count is
// to be ignored.
std::size_t level(Samples &samples, int channels)
{
    return MidiRenderLevel::level(samples.data(), samples.size(), channels);
}

TEST(MidiRenderLevelTest, AmplifiesAndSaturates)
{
    // The gain is six: 1000 becomes 6000, while 6000 would be 36000 and is held at 32767.
    Samples samples = {1000, -1000, 6000, -6000, 0, 32767};
    ASSERT_EQ(level(samples, 2), samples.size());
    EXPECT_EQ(samples, (Samples{6000, -6000, 32767, -32768, 0, 32767}));
}

TEST(MidiRenderLevelTest, CutsTheInaudibleTailAndFadesIntoTheCut)
{
    const std::size_t heardFrames = 2000;
    Samples samples(2 * heardFrames, 3000);
    samples.resize(2 * (heardFrames + 5000), 5); // 30 once amplified: below the threshold
    ASSERT_EQ(level(samples, 2), 2 * heardFrames);
    EXPECT_EQ(samples.front(), 18000) << "the start is untouched";
    EXPECT_LT(samples[2 * heardFrames - 1], 18000 / 100) << "the last kept frame has faded";
    // This is the last sample before the fade, which covers the final FadeFrames of the kept
    // frames.
    EXPECT_EQ(samples[2 * (heardFrames - MidiRenderLevel::FadeFrames) - 1], 18000) << "only the end fades";
}

TEST(MidiRenderLevelTest, AFrameHeardInOneChannelIsKept)
{
    // Three stereo frames: the right sample of the second becomes 120, so two frames, four
    // samples, stay.
    Samples samples = {0, 0, 0, 20, 0, 0};
    EXPECT_EQ(level(samples, 2), 4u);
}

TEST(MidiRenderLevelTest, SilenceAndBrokenInputKeepNothing)
{
    Samples silence(1000, 3);
    EXPECT_EQ(level(silence, 2), 0u);
    Samples partialFrame = {3000, 3000, 3000};
    EXPECT_EQ(level(partialFrame, 2), 2u) << "a trailing half frame is dropped";
    Samples any = {3000};
    EXPECT_EQ(level(any, 0), 0u);
}

} // namespace
