/*
 * Checks the mixing of sounds on a time line counted in frames, without a clock or a device.
 * Starts and halts are told with the frame they apply to, and renderTo() then gives the samples
 * from where the mix had got up to the frame asked for. The table covers single renders of one
 * channel; the two tests after it cover what depends on earlier renders: late sounds and rendering
 * in pieces.
 */
#include "record/SoundMix.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Samples = std::vector<std::int16_t>;

std::shared_ptr<const Samples> sound(Samples samples)
{
    return std::make_shared<const Samples>(std::move(samples));
}

struct MixCase
{
    const char *name;
    std::function<void(SoundMix &)> play;
    // The frame to stop before, counted from the mix's beginning. As each case renders once from
    // 0, expected holds this many samples.
    std::int64_t renderTo;
    Samples expected; // one channel
};

class SoundMixCases : public testing::TestWithParam<MixCase>
{
};

TEST_P(SoundMixCases, MixesOnTheTimeLine)
{
    SoundMix mix(1);
    GetParam().play(mix);
    EXPECT_EQ(mix.renderTo(GetParam().renderTo), GetParam().expected);
    // The mix moves on to the frame asked for even where the sounds ended earlier and silence
    // fills the rest.
    EXPECT_EQ(mix.framesMade(), GetParam().renderTo);
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, SoundMixCases,
    testing::Values(
        MixCase{"StartsAtItsFrame", [](SoundMix &m) { m.start(0, sound({5, 6}), 2); }, 5, {0, 0, 5, 6, 0}},
        MixCase{"ChannelsAreSummed",
                [](SoundMix &m) {
                    m.start(0, sound({1, 1, 1}), 0);
                    m.start(1, sound({10, 10}), 1);
                },
                4, {1, 11, 11, 0}},
        MixCase{"TheSumIsClippedAsTheMixerClipsIt",
                [](SoundMix &m) {
                    m.start(0, sound({30000, -30000}), 0);
                    // The sums are 60000 and -60000, which must stop at the 16-bit limits instead
                    // of wrapping round.
                    m.start(1, sound({30000, -30000}), 0);
                },
                2, {32767, -32768}},
        MixCase{"AHaltCutsTheChannel",
                [](SoundMix &m) {
                    m.start(0, sound({1, 2, 3, 4}), 0);
                    // The halt's frame is the first silent one: frames 0 and 1 are heard, 2 and 3
                    // are not.
                    m.halt(0, 2);
                },
                4, {1, 2, 0, 0}},
        MixCase{"AHaltOfEveryChannel",
                [](SoundMix &m) {
                    m.start(0, sound({1, 1, 1}), 0);
                    m.start(3, sound({2, 2, 2}), 0);
                    // Channel -1 stands for all channels. Frame 0 still sums 1 + 2 = 3, and both
                    // sounds are gone from frame 1.
                    m.halt(-1, 1);
                },
                3, {3, 0, 0}},
        MixCase{"ANewStartOnTheChannelEndsTheSoundBefore",
                [](SoundMix &m) {
                    m.start(0, sound({1, 1, 1, 1}), 0);
                    // The first sound would have lasted to frame 3, but a channel holds one sound
                    // at a time, so frames 2 and 3 carry 7 alone and not 8.
                    m.start(0, sound({7, 7}), 2);
                },
                5, {1, 1, 7, 7, 0}},
        MixCase{"AHaltOfAnotherChannelLeavesItSounding",
                [](SoundMix &m) {
                    m.start(0, sound({1, 1, 1}), 0);
                    m.halt(1, 1);
                },
                3, {1, 1, 1}}),
    [](const testing::TestParamInfo<MixCase> &info) { return info.param.name; });

TEST(SoundMix, ASoundToldLateStartsWhereTheMixHasGot)
{
    SoundMix mix(1);
    EXPECT_EQ(mix.renderTo(3), (Samples{0, 0, 0}));
    // Frame 1 has already been rendered, so the sound begins at frame 3. It is moved and not cut:
    // both its samples are still heard.
    mix.start(0, sound({4, 5}), 1);
    EXPECT_EQ(mix.renderTo(6), (Samples{4, 5, 0}));
}

TEST(SoundMix, RendersInPiecesAsWhole)
{
    SoundMix whole(2);
    SoundMix pieces(2);
    for (SoundMix *mix : {&whole, &pieces}) {
        // Five frames of two channels, on frames 1 to 5; the second sound covers frames 3 and 4.
        mix->start(0, sound({1, -1, 2, -2, 3, -3, 4, -4, 5, -5}), 1);
        mix->start(1, sound({100, 100, 200, 200}), 3);
    }
    Samples joined;
    // The cuts fall inside the first sound (2), where the second begins (3), where it ends (5) and
    // after both (8), so a position lost between calls would show.
    for (std::int64_t to : {2, 3, 5, 8}) {
        const Samples piece = pieces.renderTo(to);
        joined.insert(joined.end(), piece.begin(), piece.end());
    }
    EXPECT_EQ(joined, whole.renderTo(8));
}

} // namespace
