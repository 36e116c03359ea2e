/*
 * Runs recordings on a clock moved by hand and checks which frames, sound samples and files come
 * out. The fixture joins a recorder to a fake timer and to a fake encoder that notes what it is
 * handed in a shared log. A test calls start(), moves the timer while changing the picture or
 * telling MixTap of sounds, and reads the log once the recording has ended, by stop() or by a
 * failure. Sound goes in through MixTap's one shared instance, not through the fixture.
 */
#include "tests/FakeWakeTimer.h"
#include "tests/record/FakeEncoder.h"

#include "platform/MixTap.h"
#include "record/Recorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numeric>

namespace {

constexpr int Rate = MixTap::SampleRate;

// A 2 x 2 board whose one pixel value says what it shows.
class RecorderTest : public testing::Test
{
protected:
    RecorderTest() : target(folder.filePath(QStringLiteral("run.mp4"))) {}

    // Gives nothing on success and the reason on refusal, so ASSERT_FALSE(start()) means that the
    // recording began. Each picture is 16 bytes of the current value of shown, at 8 bytes a line:
    // two lines of two 4-byte pixels.
    std::optional<QString> start(int framesPerSecond = 30)
    {
        VideoFormat format{2, 2, framesPerSecond, Rate, MixTap::Channels};
        return recorder.start(std::make_unique<FakeEncoder>(log), target, format, [this] {
            ++grabs;
            return Recorder::Picture{QByteArray(16, char(shown)), 8};
        });
    }

    // The frame each picture of the file shows, in the file's order.
    std::vector<int> shownByFrame()
    {
        std::vector<int> shownAt;
        // One byte stands for the whole picture, since the grab fills all its bytes with the same
        // value.
        for (const QByteArray &pixels : log.framePixels)
            shownAt.push_back(pixels.at(0));
        return shownAt;
    }

    QTemporaryDir folder;
    QString target;
    // Stands before the recorder, which is built from it: members are constructed in the order
    // they are declared.
    FakeWakeTimer timer;
    Recorder recorder{timer};
    EncoderLog log;
    int shown = 1;
    int grabs = 0;
};

TEST_F(RecorderTest, EveryFrameIsMadeForItsTimeEvenWhenTheClockJumps)
{
    ASSERT_FALSE(start());
    timer.advance(500);
    // Changed only after the clock has reached 500 ms, so the frame due at exactly that time (15 *
    // 1000 / 30) still shows 1.
    shown = 2;
    // A busy moment: the next wake comes a whole second late.
    timer.dueAt = timer.now + 1000;
    timer.advance(1000);
    timer.advance(499);
    const Recorder::Ending ending = recorder.stop();
    EXPECT_FALSE(ending.failed) << ending.message.toStdString();

    // The clock stops at 500 + 1000 + 499 = 1999 ms. Frame 59 is due at about 1967 ms and frame 60
    // not until 2000, which leaves 60 frames.
    std::vector<std::int64_t> expected(60); // 0 .. 1999 ms at 30 a second
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(log.frameIndices, expected);
    const std::vector<int> shownAt = shownByFrame();
    // Frames up to 500 ms show the first picture, the rest the second: the
    // ones of the jump repeat the picture taken when it ended.
    EXPECT_EQ(std::count(shownAt.begin(), shownAt.end(), 1), 16);
    // Frames 0 to 15 are the 16 before the change, so 60 - 16 = 44 remain.
    EXPECT_EQ(std::count(shownAt.begin(), shownAt.end(), 2), 44);
    EXPECT_LT(grabs, 60) << "a picture taken once for the frames it stands for";
}

TEST_F(RecorderTest, TheSoundIsAsLongAsThePicturesAndASoundSitsAtItsTime)
{
    ASSERT_FALSE(start());
    timer.advance(1234);
    // 100 frames of two channels, so 200 samples; the value serves as a mark to search for among
    // the silence.
    const std::vector<std::int16_t> click(2 * 100, 20000);
    MixTap::instance().started(0, click.data(), click.size());
    timer.advance(765);
    recorder.stop();

    ASSERT_EQ(log.frameIndices.size(), 60u);
    // The clock stops at 1999 ms, yet the sound must fill the whole time of the 60 frames, which
    // is two seconds.
    ASSERT_EQ(log.samples.size(), std::size_t(2 * Rate * 2)) << "two seconds, two channels";
    const auto first = std::find(log.samples.begin(), log.samples.end(), 20000) - log.samples.begin();
    // The samples of both channels are interleaved, so halving the index gives the sound frame.
    EXPECT_EQ(first / 2, std::int64_t(1234) * Rate / 1000);
    EXPECT_EQ(std::count(log.samples.begin(), log.samples.end(), 20000), 200);
}

TEST_F(RecorderTest, AHaltEndsTheSoundAtItsTime)
{
    ASSERT_FALSE(start());
    const std::vector<std::int16_t> tone(2 * Rate, 1000); // a second
    MixTap::instance().started(3, tone.data(), tone.size());
    timer.advance(250);
    MixTap::instance().halted(3);
    timer.advance(750);
    recorder.stop();
    // A quarter of the tone's second is heard before the halt: Rate / 4 frames of two samples
    // each.
    EXPECT_EQ(std::count(log.samples.begin(), log.samples.end(), 1000), 2 * Rate / 4);
}

TEST_F(RecorderTest, TheFileIsWrittenBesideItsTargetAndPutInPlaceAtTheEnd)
{
    ASSERT_FALSE(start());
    EXPECT_EQ(log.openedFile, Recorder::partName(target));
    EXPECT_FALSE(QFile::exists(target));
    timer.advance(100);
    const Recorder::Ending ending = recorder.stop();
    EXPECT_FALSE(ending.failed);
    EXPECT_TRUE(ending.message.contains(QDir::toNativeSeparators(target)));
    EXPECT_TRUE(log.finished);
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_FALSE(QFile::exists(Recorder::partName(target)));
    EXPECT_FALSE(MixTap::instance().isOpen());
}

TEST_F(RecorderTest, AFailedWriteEndsTheRecordingByItselfAndKeepsWhatWasWritten)
{
    // Set before start(), so that the limit stands before any frame reaches the encoder.
    log.failFromFrame = 10;
    std::optional<Recorder::Ending> told;
    recorder.setOnFailed([&told](const Recorder::Ending &ending) { told = ending; });
    ASSERT_FALSE(start());
    timer.advance(2000);
    // The encoder's thread tells the failure; the next frames' time finds it.
    for (int i = 0; i < 200 && !told; ++i) {
        // Real time has to pass for the encoder's thread, while the 34 ms on the fake clock exceed
        // a frame's 33.3 ms, so another frame falls due each turn. The loop gives up after about a
        // second.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        timer.advance(34);
    }
    ASSERT_TRUE(told);
    EXPECT_TRUE(told->failed);
    EXPECT_TRUE(told->message.contains(QStringLiteral("ディスクの空き容量が不足しています。")));
    EXPECT_TRUE(told->message.contains(QDir::toNativeSeparators(target)));
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_TRUE(log.finished) << "the file's end written after the failure";
    EXPECT_TRUE(QFile::exists(target));
    // Frames 0 to 9 were accepted; the refused one is not logged.
    EXPECT_EQ(log.frameIndices.size(), 10u);
    const std::int64_t wakeUps = timer.wakeUps;
    timer.advance(1000);
    EXPECT_EQ(timer.wakeUps, wakeUps) << "nothing more is taken";
}

TEST_F(RecorderTest, ATargetThatIsNoPlainFileIsRefusedBeforeAnythingIsWritten)
{
    // A folder takes the target's name, which makes the target something other than a plain file.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("run.mp4")));
    const std::optional<QString> refused = start();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->contains(QStringLiteral("普通のファイルではない")));
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_TRUE(log.openedFile.isEmpty());
    // Counts plain files alone, so the folder made above does not matter but a leftover part file
    // would.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 0);
}

TEST_F(RecorderTest, ALinkedTargetReplacesTheFileItLeadsTo)
{
    const QString real = folder.filePath(QStringLiteral("real.mp4"));
    QFile(real).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(real, target));
    ASSERT_FALSE(start());
    timer.advance(100);
    recorder.stop();
    // Renaming the finished file onto the link itself would have replaced the link and left the
    // real file empty.
    EXPECT_TRUE(QFileInfo(target).isSymLink());
    QFile written(real);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // These are the bytes the fake encoder writes when it is opened, so the once empty real file
    // now holds the recording.
    EXPECT_EQ(written.readAll(), QByteArray("video"));
}

} // namespace
