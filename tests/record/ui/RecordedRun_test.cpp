#include "tests/FakeWakeTimer.h"
#include "tests/operation/ui/PanelFixture.h"
#include "tests/record/FakeEncoder.h"

#include "operation/AutoRun.h"
#include "operation/ui/AutoRunWindow.h"
#include "platform/MixTap.h"
#include "record/Recorder.h"
#include "record/RecordingChoice.h"
#include "record/ui/BoardRecording.h"

#include <QMenu>

namespace {

constexpr int Fps = 30;
constexpr int Rate = MixTap::SampleRate;
constexpr std::int16_t StepPulse = 21000;

// Route 12 as shipped, run at ×60 by its timetable and recorded on a clock
// of the test's own, kept in step with the run's: every picture made for its
// frame's time and every sound the program plays (a pulse the test's mixer
// stands in with) at its place in the file.
class RecordedRunTest : public PanelFixture
{
protected:
    RecordedRunTest() : PanelFixture(true)
    {
        for (const char *name : {"12.hy3", "12tp.csv", "12tt.csv"})
            QFile::copy(QStringLiteral(LUMICA_ASSET_DIR "/routes/") + QLatin1String(name),
                        routes.path() + u'/' + QLatin1String(name));
        backend()->onPlay = [this] {
            if (!recorder.isRecording())
                return;
            playedAtMs.push_back(recordTimer.now - recordStart);
            const std::vector<std::int16_t> pulse(2 * 200, StepPulse);
            MixTap::instance().started(0, pulse.data(), pulse.size());
        };
    }

    void startRun()
    {
        pressKeys({10, 1, 2, 11, 1});
        for (QAction *action : panel->panelMenu()->actions())
            if (action->text() == QStringLiteral("自動運行..."))
                action->trigger();
        AutoRunWindow *window = panel->autoRunWindow();
        click(window->speedButton(4)); // ×60
        click(window->startButton());
        ASSERT_EQ(window->run().state(), AutoRun::State::Running);
    }

    void startRecording()
    {
        const VideoFormat format = RecordingChoice{}.formatFor(board->boardArea().size());
        recordStart = recordTimer.now;
        const std::optional<QString> refused =
            recorder.start(std::make_unique<FakeEncoder>(log), folder.filePath(QStringLiteral("r12.mp4")), format, [this] {
                rowAtFrame.emplace_back(recorder.frames(), shownRow());
                const QImage picture = BoardRecording::picture(*board);
                return Recorder::Picture{QByteArray(reinterpret_cast<const char *>(picture.constBits()),
                                                    picture.sizeInBytes()),
                                         int(picture.bytesPerLine())};
            });
        ASSERT_EQ(refused, std::nullopt);
    }

    // Both clocks on to the next wake of either, until the run ends.
    void runToTheEnd()
    {
        AutoRun &run = panel->autoRunWindow()->run();
        for (int guard = 0; guard < 100000 && run.state() == AutoRun::State::Running; ++guard) {
            std::int64_t next = wakeTimer.now + 1000;
            for (const FakeWakeTimer *timer : {&wakeTimer, &recordTimer})
                if (timer->dueAt)
                    next = std::min(next, *timer->dueAt);
            const std::int64_t step = std::max<std::int64_t>(next - wakeTimer.now, 0);
            wakeTimer.advance(step);
            recordTimer.advance(step);
            rowAt.emplace_back(recordTimer.now - recordStart, shownRow());
        }
    }

    // The first frame whose picture was taken with `row` shown.
    std::int64_t firstFrameOf(int row) const
    {
        for (const auto &[frame, shown] : rowAtFrame)
            if (shown == row)
                return frame;
        return -1;
    }

    // When (ms after the recording's start) the board first showed `row`.
    std::int64_t firstShown(int row) const
    {
        for (const auto &[ms, shown] : rowAt)
            if (shown == row)
                return ms;
        return -1;
    }

    QTemporaryDir folder;
    FakeWakeTimer recordTimer;
    Recorder recorder{recordTimer};
    EncoderLog log;
    std::int64_t recordStart = 0;
    std::vector<std::pair<std::int64_t, int>> rowAtFrame;
    std::vector<std::pair<std::int64_t, int>> rowAt;
    std::vector<std::int64_t> playedAtMs;
};

TEST_F(RecordedRunTest, EveryStopIsInTheFileAtItsTimeWithItsSound)
{
    startRun();
    startRecording();
    runToTheEnd();
    const Recorder::Ending ending = recorder.stop();
    ASSERT_FALSE(ending.failed) << ending.message.toStdString();

    // 07:00 to 07:24 at ×60: 24 s of video, no frame missing.
    const std::int64_t frames = std::int64_t(log.frameIndices.size());
    EXPECT_NEAR(double(frames) / Fps, 24.0, 1.0);
    for (std::int64_t i = 0; i < frames; ++i)
        ASSERT_EQ(log.frameIndices[std::size_t(i)], i);

    // Every stop of the route, in order, each first shown in the frame of its time.
    std::int64_t previous = -1;
    for (int row = 1; row <= 10; ++row) {
        const std::int64_t frame = firstFrameOf(row);
        ASSERT_GT(frame, previous) << "stop " << row;
        const std::int64_t shownMs = firstShown(row);
        if (row > 1)
            EXPECT_NEAR(double(frame) * 1000 / Fps, double(shownMs), 1000.0 / Fps) << "stop " << row;
        previous = frame;
    }
    EXPECT_NE(log.framePixels.front(), log.framePixels.back()) << "the pictures are the board's";

    // Each sound the program played starts in the sound track at its time.
    ASSERT_FALSE(playedAtMs.empty());
    EXPECT_EQ(log.samples.size(), std::size_t(frames * Rate / Fps * 2));
    for (const std::int64_t ms : playedAtMs) {
        const std::size_t at = std::size_t(ms * Rate / 1000) * 2;
        ASSERT_LT(at, log.samples.size());
        const auto onset = std::find(log.samples.begin() + std::ptrdiff_t(at), log.samples.end(), StepPulse);
        ASSERT_NE(onset, log.samples.end());
        EXPECT_LT(double(onset - log.samples.begin() - std::ptrdiff_t(at)) / 2 / Rate, 1.0 / Fps) << ms;
    }
}

} // namespace
