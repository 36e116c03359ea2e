/*
 * Checks that the first bytes of a file are recognised as wave, MPEG or MIDI sound. A row holds a
 * head and the three expected answers, and the parameterized test asks about all three kinds, so a
 * head must be accepted as its own kind and refused as the others.
 */
#include "tests/Bytes.h"

#include "platform/SoundSignature.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct SignatureCase
{
    // Becomes the end of the generated test's name, so it must be unique and made of letters and
    // digits.
    const char *name;
    QByteArray head;
    bool wave;
    bool mpeg;
    bool midi;
    // googletest finds this by argument lookup and prints the row's name in place of its raw
    // bytes.
    friend void PrintTo(const SignatureCase &c, std::ostream *os) { *os << c.name; }
};

class SoundSignatureTest : public testing::TestWithParam<SignatureCase> {};

TEST_P(SoundSignatureTest, AcceptsOnlyTheKindTheBytesAre)
{
    const SignatureCase &c = GetParam();
    EXPECT_EQ(SoundSignature::matches(c.head, MediaKind::WaveAudio), c.wave);
    EXPECT_EQ(SoundSignature::matches(c.head, MediaKind::MpegVideo), c.mpeg);
    EXPECT_EQ(SoundSignature::matches(c.head, MediaKind::Sequencer), c.midi);
}

// The refused MPEG heads change one field of a valid one: 0xEB has version bits 01, 0xF9 has layer
// bits 00, and 0xF0 has bitrate index 15.
INSTANTIATE_TEST_SUITE_P(
    Heads, SoundSignatureTest,
    testing::Values(
        SignatureCase{"Wave", QByteArray("RIFF\x24\x08\x00\x00WAVEfmt ", 16), true, false, false},
        SignatureCase{"RiffMidi", QByteArray("RIFF\x24\x08\x00\x00RMIDdata", 16), false, false, true},
        SignatureCase{"RiffOfAnotherForm", QByteArray("RIFF\x24\x08\x00\x00AVI LIST", 16), false, false, false},
        SignatureCase{"Midi", QByteArray("MThd\x00\x00\x00\x06\x00\x01", 10), false, false, true},
        SignatureCase{"Id3Tag", QByteArray("ID3\x04\x00\x00\x00\x00\x00\x00", 10), false, true, false},
        // MPEG-1 layer III, 128 kbit/s, 44.1 kHz.
        SignatureCase{"MpegFrame", bytesOf({0xFF, 0xFB, 0x90, 0x64}), false, true, false},
        SignatureCase{"MpegReservedVersion", bytesOf({0xFF, 0xEB, 0x90, 0x64}), false, false, false},
        SignatureCase{"MpegReservedLayer", bytesOf({0xFF, 0xF9, 0x90, 0x64}), false, false, false},
        SignatureCase{"MpegBadBitrate", bytesOf({0xFF, 0xFB, 0xF0, 0x64}), false, false, false},
        SignatureCase{"SyncCutShort", bytesOf({0xFF, 0xFB}), false, false, false},
        SignatureCase{"Text", QByteArray("this is not a sound"), false, false, false},
        SignatureCase{"Empty", QByteArray(), false, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
