#include "tests/desktop/DesktopFixture.h"
#include "tests/record/VideoFile.h"

#include "platform/AppInfo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

// A recording made as a user makes it: 録画開始 from the board's menu, its
// dialog's offer taken with Return, and 録画停止 on the board's key.
class RecordingOnDesktop : public DesktopFixture
{
protected:
    void SetUp() override
    {
        DesktopFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Videos")));
        program->setEnvironment(QStringLiteral("HOME"), home.path());
        program->setEnvironment(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    }

    QStringList recordings() const
    {
        return QDir(home.filePath(QStringLiteral("Videos"))).entryList({QStringLiteral("*.mp4*")}, QDir::Files);
    }

    QTemporaryDir home;
};

TEST_F(RecordingOnDesktop, TenSecondsFromTheMenuPlayWithPicturesAndSound)
{
    start();
    activate(board, boardStrip());
    // The menu's last entry, 録画開始..., from the keyboard in the menu.
    input->rightClickAt(boardSurface());
    QThread::msleep(300);
    input->key("Up");
    QThread::msleep(150);
    input->key("Return");
    const XWindowReader::Window dialog = windows->waitForWindow(QStringLiteral("録画"));
    ASSERT_NE(dialog, 0u) << program->errors().toStdString();
    ASSERT_TRUE(XWindowReader::waitUntil([&] { return windows->activeWindow() == dialog; }, 5000));
    input->key("Return"); // 録画開始, the offered file under ~/Videos
    QElapsedTimer recorded;
    recorded.start();
    ASSERT_TRUE(windows->waitUntilGone(QStringLiteral("録画")))
        << "still there (or a refusal): " << windows->title(windows->activeWindow()).toStdString();
    ASSERT_TRUE(XWindowReader::waitUntil([&] { return !recordings().isEmpty(); }, 5000))
        << "no recording; the active window: " << windows->title(windows->activeWindow()).toStdString();
    EXPECT_TRUE(recordings().first().endsWith(QStringLiteral(".part"))) << "written beside its target";

    QThread::msleep(10'000);
    activate(board, boardStrip());
    input->keyWithControl("r");
    const double seconds = recorded.elapsed() / 1000.0;
    const XWindowReader::Window told = windows->waitForWindow(applicationTitle());
    ASSERT_NE(told, 0u) << "the recording's end is told";
    ASSERT_TRUE(XWindowReader::waitUntil([&] { return windows->activeWindow() == told; }, 5000));
    input->key("Return");
    ASSERT_TRUE(windows->waitUntilGone(applicationTitle()));
    quit();

    const QStringList files = recordings();
    ASSERT_EQ(files.size(), 1) << files.join(u' ').toStdString();
    EXPECT_TRUE(files.first().startsWith(QStringLiteral("482-"))) << files.first().toStdString();
    ASSERT_TRUE(files.first().endsWith(QStringLiteral(".mp4")));
    const VideoFile video = VideoFile::read(home.filePath(QStringLiteral("Videos/")) + files.first(), false);
    ASSERT_TRUE(video.opened);
    EXPECT_EQ(video.videoCodec, QStringLiteral("h264"));
    EXPECT_EQ(video.soundCodec, QStringLiteral("aac"));
    EXPECT_EQ(video.width, 710);
    // From the dialog's close to the key: the key's own way through X is in the slack.
    EXPECT_NEAR(video.durationSeconds, seconds, 0.5);
    EXPECT_NEAR(double(video.soundFrames) / video.soundRate, seconds, 0.5);
}

} // namespace
