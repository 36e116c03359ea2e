#include "tests/FakeWakeTimer.h"
#include "tests/operation/ui/PanelFixture.h"
#include "tests/record/VideoFile.h"

#include "platform/ui/ErrorBox.h"
#include "record/ui/BoardRecording.h"

#include <QAction>
#include <QLabel>
#include <QPainter>

namespace {

// A recording through the real encoder module of the board as shown: the
// segment board or the LCD board, each picture in the file the board's own
// within the codec's loss.
struct PictureCase
{
    const char *name;
    BoardView::Model model;
    RecordingChoice::Size size;
};

class RecordedPictures : public PanelFixture, public testing::WithParamInterface<PictureCase>
{
};

double meanDifference(const QByteArray &decoded, const QImage &expected)
{
    const QImage rgb = expected.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *want = rgb.constScanLine(y);
        const auto *got = reinterpret_cast<const uchar *>(decoded.constData()) + y * rgb.width() * 4;
        for (int x = 0; x < rgb.width() * 4; ++x)
            if (x % 4 != 3)
                sum += std::abs(int(want[x]) - int(got[x]));
    }
    return sum / (rgb.width() * rgb.height() * 3);
}

TEST_P(RecordedPictures, TheFileShowsTheBoardAsShown)
{
    routes.write(QStringLiteral("12"), 8);
    board->chooseModel(GetParam().model);
    resetOnKeypad(QStringLiteral("12"), QStringLiteral("1"));
    click(panel->Command2(1));

    QStringList told;
    ErrorBox::setSink([&told](const QString &, const QString &text) { told << text; });
    QTemporaryDir folder;
    FakeWakeTimer clock;
    BoardRecording &recording = program->recording();
    recording.setWakeTimer(clock);
    recording.setModuleFile(QStringLiteral(LUMICA_RECORDER_MODULE));
    RecordingChoice choice;
    choice.file = folder.filePath(QStringLiteral("board.mp4"));
    choice.size = GetParam().size;
    ASSERT_EQ(recording.start(choice), std::nullopt);
    EXPECT_EQ(recording.toggleAction()->text(), QStringLiteral("録画停止(&R)"));
    EXPECT_TRUE(recording.mark()->isVisibleTo(panel));
    clock.advance(1000);
    const Recorder::Ending ending = recording.stop();
    ASSERT_FALSE(ending.failed) << ending.message.toStdString();
    EXPECT_FALSE(recording.mark()->isVisibleTo(panel));
    ErrorBox::setSink({});
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().startsWith(QStringLiteral("録画を保存しました"))) << told.first().toStdString();

    // The board's own size as shown (on this small screen the LCD board is
    // fitted to it), or the video size chosen.
    const QSize frame = GetParam().size == RecordingChoice::Size::Board ? board->boardArea().size() : QSize(1280, 720);
    const VideoFile video = VideoFile::read(choice.file);
    ASSERT_TRUE(video.opened);
    ASSERT_EQ(QSize(video.width, video.height), frame);
    ASSERT_EQ(video.pictures.size(), 31u) << "a second at 30 a second, both ends";
    QImage expected(frame, QImage::Format_RGB32);
    expected.fill(Qt::black);
    {
        const QImage shown = BoardRecording::picture(*board);
        QPainter painter(&expected);
        painter.drawImage(RecordingChoice::boardPlace(shown.size(), frame), shown);
    }
    // H.264's halved colour planes blur the thin amber digits a little; a
    // picture of another stop or board differs by tens.
    EXPECT_LT(meanDifference(video.pictures.back(), expected), 8.0);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, RecordedPictures,
    testing::Values(PictureCase{"SegmentBoard", BoardView::Model::Led, RecordingChoice::Size::Board},
                    PictureCase{"SegmentBoardIn720", BoardView::Model::Led, RecordingChoice::Size::Hd720},
                    PictureCase{"LcdBoard", BoardView::Model::Lcd, RecordingChoice::Size::Board}),
    [](const testing::TestParamInfo<PictureCase> &info) { return info.param.name; });

} // namespace
