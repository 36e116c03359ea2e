/*
 * Encodes made-up pictures and a tone into real files and reads them back to compare. record()
 * hands over one picture and then its share of sound, frame by frame, stopping at the first
 * failure; VideoFile then decodes the result. Codecs are lossy, so pictures, times and loudness
 * are compared within tolerances. The other tests cover the choice of codecs by file name, a
 * folder that does not exist, and a disk that fills up, played by a file-size limit on the whole
 * process.
 */
#include "tests/record/VideoFile.h"

#include "record/encoder/FfmpegEncoder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>

namespace {

constexpr int Width = 320;
constexpr int Height = 128;
constexpr int Rate = 44100;

// A board-like picture: dark, with a bright block whose place says which
// frame it is.
std::vector<std::uint32_t> picture(int frame)
{
    std::vector<std::uint32_t> pixels(std::size_t(Width * Height), 0xff202020u);
    // Moves 8 pixels a frame and starts over after 36 frames, as 36 * 8 = 288 = Width - 32. Frames
    // 0, 45 and 89, which are compared below, have it at 0, 72 and 136, so none overlaps another.
    const int left = (frame * 8) % (Width - 32);
    for (int y = 40; y < 88; ++y)
        for (int x = left; x < left + 32; ++x)
            pixels[std::size_t(y * Width + x)] = 0xffffa000u;
    return pixels;
}

// A second of a 440 Hz tone, quiet, then loud.
std::vector<std::int16_t> tone(double seconds, int amplitude)
{
    std::vector<std::int16_t> samples;
    for (int i = 0; i < int(seconds * Rate); ++i) {
        const auto value = std::int16_t(amplitude * std::sin(2 * M_PI * 440 * i / Rate));
        // The same value twice, once for each of the two channels.
        samples.push_back(value);
        samples.push_back(value);
    }
    return samples;
}

// Records `seconds` of pictures and sound at 30 a second, in pieces as the
// recorder hands them over.
std::optional<QString> record(FfmpegEncoder &encoder, double seconds)
{
    const std::vector<std::int16_t> sound = tone(seconds, 12000);
    const int frames = int(seconds * 30);
    // 44100 / 30 = 1470 divides evenly, so the sound keeps pace with the pictures without a
    // remainder to carry.
    const int samplesPerFrame = Rate / 30;
    for (int f = 0; f < frames; ++f) {
        const std::vector<std::uint32_t> pixels = picture(f);
        if (auto failed = encoder.addFrame(reinterpret_cast<const unsigned char *>(pixels.data()), Width * 4, f))
            return failed;
        // The offset is in samples, two to a sound frame: picture 1 begins at 1 * 1470 * 2 = 2940.
        // The length handed over is in sound frames.
        if (auto failed = encoder.addSamples(sound.data() + std::size_t(f) * samplesPerFrame * 2, samplesPerFrame))
            return failed;
    }
    return std::nullopt;
}

// The mean difference of two pictures' colour bytes.
double meanDifference(const QByteArray &a, const std::vector<std::uint32_t> &b)
{
    // Both pictures are compared byte by byte in memory order. In a little-endian 0xAARRGGBB pixel
    // the fourth byte is alpha, which is left out of the sum and of the count below.
    const auto *bytes = reinterpret_cast<const unsigned char *>(b.data());
    double sum = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (i % 4 != 3)
            sum += std::abs(int(static_cast<unsigned char>(a[i])) - int(bytes[i]));
    return sum / (a.size() * 3 / 4);
}

struct ContainerCase
{
    const char *name;
    const char *fileName;
    const char *videoCodec; // as the decoder names it
    // Also the decoder's name, which can differ from the encoder's: libx264 writes what h264
    // reads.
    const char *soundCodec;
};

class EncoderContainers : public testing::TestWithParam<ContainerCase>
{
};

TEST_P(EncoderContainers, AFileThatPlaysWithItsPicturesAndSound)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QString::fromLatin1(GetParam().fileName));
    FfmpegEncoder encoder;
    ASSERT_EQ(encoder.open(file, VideoFormat{Width, Height, 30, Rate, 2}), std::nullopt);
    ASSERT_EQ(record(encoder, 3.0), std::nullopt);
    // The file is read back only after finish(), which has to write what the encoder and the
    // container still hold.
    ASSERT_EQ(encoder.finish(), std::nullopt);

    const VideoFile read = VideoFile::read(file);
    ASSERT_TRUE(read.opened);
    EXPECT_EQ(read.videoCodec, QString::fromLatin1(GetParam().videoCodec));
    EXPECT_EQ(read.soundCodec, QString::fromLatin1(GetParam().soundCodec));
    EXPECT_EQ(read.width, Width);
    EXPECT_EQ(read.height, Height);
    // Three seconds at 30 a second; the later checks index up to picture 89, so a shorter list has
    // to stop the test here.
    ASSERT_EQ(read.pictures.size(), 90u);
    // Both streams may start up to a sound frame late together (the codec's
    // own delay, which MP4's muxer leaves the first picture before).
    EXPECT_LT(read.frameSeconds[0], 0.03);
    // Measured from picture 1, because the first picture may lie apart from the rest. Picture 45
    // should come 44 / 30, about 1.467 s, after it.
    for (int f : {1, 45, 89}) {
        EXPECT_NEAR(read.frameSeconds[std::size_t(f)] - read.frameSeconds[1], (f - 1) / 30.0, 0.002) << f;
    }
    // Leaves room for the codec's loss. A block in a wholly wrong place would spoil 3072 of the
    // 40960 pixels by about 128 a byte, a mean of about 9.6, well over the limit.
    for (int f : {0, 45, 89}) {
        EXPECT_LT(meanDifference(read.pictures[std::size_t(f)], picture(f)), 4.0) << "frame " << f;
    }
    EXPECT_NEAR(double(read.soundFrames) / read.soundRate, 3.0, 0.05);
    ASSERT_GE(read.soundPeaks.size(), 29u);
    // Entry 15 covers 1.5 to 1.6 s, away from the start and end of the sound. The tone's amplitude
    // of 12000 is about 0.37 of full scale.
    EXPECT_NEAR(read.soundPeaks[15], 12000 / 32768.0, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Files, EncoderContainers,
                         testing::Values(ContainerCase{"Mp4", "board.mp4", "h264", "aac"},
                                         ContainerCase{"WebM", "board.webm", "vp9", "opus"}),
                         [](const testing::TestParamInfo<ContainerCase> &info) { return info.param.name; });

TEST(FfmpegEncoder, TheCodecsAreChosenByTheFileNameInOrder)
{
    EXPECT_EQ(FfmpegEncoder::videoCodecsFor(QStringLiteral("a.mp4")).first(), QStringLiteral("libx264"));
    // The ending is found in front of .part, so a file written under a temporary name gets the
    // codecs of its final one.
    EXPECT_EQ(FfmpegEncoder::videoCodecsFor(QStringLiteral("a.webm.part")).first(), QStringLiteral("libvpx-vp9"));
    EXPECT_EQ(FfmpegEncoder::soundCodecsFor(QStringLiteral("a.WEBM")).first(), QStringLiteral("libopus"));
}

TEST(FfmpegEncoder, AFileInAFolderThatIsNotThereIsRefusedWithTheReason)
{
    FfmpegEncoder encoder;
    const std::optional<QString> refused =
        encoder.open(QStringLiteral("/nonexistent-folder/board.mp4"), VideoFormat{Width, Height, 30, Rate, 2});
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused, QStringLiteral("パスが見つかりません。"));
    // Finishing an encoder that never opened its file is allowed and reports no failure.
    EXPECT_EQ(encoder.finish(), std::nullopt);
}

// A file-size limit fails the writes as a full disk does (EFBIG): the
// failure is told as a full disk, and what was written before it plays.
TEST(FfmpegEncoder, AFullDiskIsToldAndTheFileWrittenSoFarPlays)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("full.mp4"));
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    FfmpegEncoder encoder;
    // Opened before the limit is set, so that the failure arises while frames are being written.
    ASSERT_EQ(encoder.open(file, VideoFormat{Width, Height, 30, Rate, 2}), std::nullopt);
    rlimit limited = before;
    // Lowers just the soft limit; the hard one stays, so the old value can be put back without
    // privileges.
    limited.rlim_cur = 60 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const std::optional<QString> failed = record(encoder, 30.0);
    encoder.finish();
    // Put back before the results are checked, since a failed ASSERT leaves the test at once and
    // later tests in the process would keep the limit.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);

    ASSERT_TRUE(failed);
    EXPECT_EQ(*failed, QStringLiteral("ディスクの空き容量が不足しています。"));
    // Times alone are enough here, so the pictures are not kept.
    const VideoFile read = VideoFile::read(file, false);
    ASSERT_TRUE(read.opened);
    EXPECT_GE(read.frameSeconds.size(), 30u) << "at least the first fragment";
    // 30 seconds would have been 900 pictures, so fewer shows that the limit did cut the recording
    // short.
    EXPECT_LT(read.frameSeconds.size(), 900u);
}

} // namespace
