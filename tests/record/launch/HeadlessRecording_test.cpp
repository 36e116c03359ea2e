/*
 * Starts the built program as a process of its own and judges it by what a user gets: the exit
 * code, the messages on standard error and the file left behind. The fixture prepares a folder and
 * a home for each test, and run() starts the program, waits for it and keeps its messages for the
 * checks that follow. A recording is then decoded again: litCells() reads from each picture how
 * far the route has come, and soundBursts() counts the sounds in the track. The tests expect 0 for
 * a saved recording, 1 for one that failed or could not begin, and 2 for refused arguments.
 */
#include "tests/record/VideoFile.h"

#include "board/BoardLayout.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The program run as a user runs it for a recording, in a folder of its own
// holding route 12 as shipped, with a home and settings of its own.
class HeadlessRecordingTest : public testing::Test
{
protected:
    HeadlessRecordingTest()
    {
        // The copies lie at the top of the folder that becomes the program's working directory
        // below.
        for (const char *name : {"12.hy3", "12tp.csv", "12tt.csv", "readings.csv"})
            QFile::copy(QStringLiteral(LUMICA_ASSET_DIR "/routes/") + QLatin1String(name),
                        folder.filePath(QLatin1String(name)));
        // Begun from the test's own environment, so that whatever the program needs to load and
        // run stays set; only the entries below differ.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        // Neither an X display nor a Qt platform chosen outside reaches the program, so a pass
        // cannot depend on either being set where the tests run.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(folder.path());
    }

    // Gives the program's exit code, or -1 when it did not start, crashed or was still running
    // after three minutes, so that -1 never passes for one of the expected codes. On the early
    // return `errors` is not filled in.
    int run(const QString &command, const QStringList &arguments)
    {
        program.start(command, arguments);
        if (!program.waitForFinished(180'000)) {
            program.kill();
            return -1;
        }
        // Standard error can be read only once the process has written it, hence after the wait.
        errors = QString::fromLocal8Bit(program.readAllStandardError());
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    }

    QStringList recordRoute12(const QString &file) const
    {
        return {QStringLiteral("--record"), file, QStringLiteral("--route"), QStringLiteral("12"),
                QStringLiteral("--autorun"), QStringLiteral("--speed"), QStringLiteral("60")};
    }

    // The process is declared after the folders and so is destroyed before them: it is ended
    // before the directories it works in are removed.
    QTemporaryDir folder;
    QTemporaryDir home;
    QProcess program;
    QString errors;
};

// How many fare cells of a picture of the board at ×1 show a fare: a lit
// cell has its segments' amber.
int litCells(const QByteArray &picture, int width)
{
    int lit = 0;
    for (int cell = 1; cell <= BoardLayout::CellCount; ++cell) {
        // Cells are numbered from 1. The rectangles are in board pixels at ×1, so the picture has
        // to be of that size for them to fall on the digits.
        const QRect place = BoardLayout::degitRect(cell);
        int amber = 0;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x) {
                // Four bytes a pixel and no padding between rows: in a picture 710 wide, the pixel
                // at x 3, y 2 begins at byte (2 * 710 + 3) * 4 = 5692.
                const auto *pixel = reinterpret_cast<const unsigned char *>(picture.constData()) + (y * width + x) * 4;
                // Much red and green with little blue is amber. A grey has its three channels
                // about equal, so it cannot be above 200 in red and below 150 in blue.
                if (pixel[2] > 200 && pixel[1] > 150 && pixel[0] < 150) // B G R
                    ++amber;
            }
        // A fare's digits light some fifty pixels; an unlit cell's segments are grey.
        if (amber > 15)
            ++lit;
    }
    return lit;
}

// Separate stretches of sound, at least 0.3 s of silence between them.
int soundBursts(const std::vector<float> &peaks)
{
    int bursts = 0;
    // Begins as if silence had gone before, so that a sound in the very first peak counts. With
    // one peak for each 0.1 s, the peaks 0.5, 0, 0, 0.5, 0, 0, 0, 0.5 give two bursts: the gap of
    // two is bridged, the gap of three parts them.
    int quiet = 3;
    for (const float peak : peaks) {
        if (peak > 0.02f) {
            if (quiet >= 3)
                ++bursts;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return bursts;
}

TEST_F(HeadlessRecordingTest, Route12AtSixtyTimesIsAVideoOfEveryStopWithItsAnnouncements)
{
    const QString file = folder.filePath(QStringLiteral("r12.mp4"));
    ASSERT_EQ(run(QStringLiteral(LUMICA_PROGRAM), recordRoute12(file)), 0) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("録画を保存しました"))) << errors.toStdString();
    // The name with .part added must be gone once the recording is saved under its own name.
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".part")));

    const VideoFile video = VideoFile::read(file);
    ASSERT_TRUE(video.opened);
    EXPECT_EQ(video.videoCodec, QStringLiteral("h264"));
    EXPECT_EQ(video.soundCodec, QStringLiteral("aac"));
    // 07:00 to 07:24 at ×60.
    EXPECT_NEAR(video.durationSeconds, 24.0, 1.0);
    // The sound is measured by its own samples, so a track that ends before the pictures do is
    // noticed even when the file's duration is right.
    EXPECT_NEAR(double(video.soundFrames) / video.soundRate, 24.0, 1.0);
    // Must hold before the pictures are read: litCells() takes the width as its row length and
    // expects the board at ×1.
    ASSERT_EQ(video.width, 710);

    // At the n-th stop the first n tickets have a fare: the stops in order, none left out.
    std::vector<int> stops;
    // Equal counts in a row become one entry: 1, 1, 1, 2, 2, 3 is kept as 1, 2, 3. A stop left
    // out, or a count that falls back, therefore shows in the list.
    for (const QByteArray &picture : video.pictures) {
        const int lit = litCells(picture, video.width);
        if (stops.empty() || stops.back() != lit)
            stops.push_back(lit);
    }
    EXPECT_EQ(stops, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The greeting and the nine announcements, with the steps' sounds among them.
    EXPECT_GE(soundBursts(video.soundPeaks), 5);
}

TEST_F(HeadlessRecordingTest, AFullDiskStopsTheRecordingWithAMessageAndLeavesAPlayableFile)
{
    const QString file = folder.filePath(QStringLiteral("full.mp4"));
    // prlimit runs the program with a limit of 150,000 bytes on any file it writes, so writing
    // fails midway without a disk being filled. The exit code passed on is the program's; the
    // message checked below shows that the 1 came from the recording.
    QStringList arguments{QStringLiteral("--fsize=150000"), QStringLiteral(LUMICA_PROGRAM)};
    arguments += recordRoute12(file);
    ASSERT_EQ(run(QStringLiteral("prlimit"), arguments), 1) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("録画を止めました: ディスクの空き容量が不足しています。")))
        << errors.toStdString();
    const VideoFile video = VideoFile::read(file, false);
    ASSERT_TRUE(video.opened) << "what was written plays";
    // The whole run would be about 24 s at 30 pictures a second, some 720. Fewer than 700 shows
    // that it ended early, more than 10 that what came before the failure was kept.
    EXPECT_GT(video.frameSeconds.size(), 10u);
    EXPECT_LT(video.frameSeconds.size(), 700u);
}

// One command line to be refused. `name` becomes part of the test's name, so it has to be unique
// and made of letters, digits or underscores; `says` need only be a part of the message.
struct RefusalCase
{
    const char *name;
    QStringList arguments;
    const char *says;
};

// Takes WithParamInterface and not TestWithParam, since the fixture is already a testing::Test and
// a second such base would be ambiguous.
class HeadlessRefusals : public HeadlessRecordingTest, public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(HeadlessRefusals, AreToldAndEndWithTwo)
{
    ASSERT_EQ(run(QStringLiteral(LUMICA_PROGRAM), GetParam().arguments), 2);
    EXPECT_TRUE(errors.contains(QString::fromUtf8(GetParam().says))) << errors.toStdString();
}

// Each case has a single thing wrong, so the message can only be about that. "NoFile" puts
// --record last, where no value can follow it, and "1a" begins with a digit, so reading just the
// leading number would wrongly accept it.
INSTANTIATE_TEST_SUITE_P(
    Arguments, HeadlessRefusals,
    testing::Values(RefusalCase{"NoRoute", {"--record", "a.mp4", "--autorun"}, "give --route N --autorun"},
                    RefusalCase{"NoAutorun", {"--record", "a.mp4", "--route", "12"}, "give --route N --autorun"},
                    RefusalCase{"NoFile", {"--route", "12", "--autorun", "--record"}, "--record needs a value"},
                    RefusalCase{"ASpeedTheRunHasNot",
                                {"--record", "a.mp4", "--route", "12", "--autorun", "--speed", "3"},
                                "--speed takes 1, 2, 5, 10 or 60"},
                    RefusalCase{"AScaleTheBoardHasNot",
                                {"--record", "a.mp4", "--route", "12", "--autorun", "--scale", "4"},
                                "--scale takes 1, 1.5, 2 or 3"},
                    RefusalCase{"ARouteThatIsNoNumber", {"--record", "a.mp4", "--route", "1a", "--autorun"},
                                "--route takes a route number"}),
    [](const testing::TestParamInfo<RefusalCase> &info) { return info.param.name; });

// 99 is a well-formed number, so the arguments pass and the failure comes later, with 1 and not 2.
// No file for that route was copied into the folder.
TEST_F(HeadlessRecordingTest, ARouteThatCannotRunIsToldAndLeavesNoFile)
{
    const QString file = folder.filePath(QStringLiteral("r99.mp4"));
    ASSERT_EQ(run(QStringLiteral(LUMICA_PROGRAM),
                  {QStringLiteral("--record"), file, QStringLiteral("--route"), QStringLiteral("99"),
                   QStringLiteral("--autorun")}),
              1);
    EXPECT_TRUE(errors.contains(QStringLiteral("系統 99 を自動運行できません"))) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".part")));
}

} // namespace
