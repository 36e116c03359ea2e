/*
 * Checks what choosing a backlight does to the board: Option4_Click() takes an index and sets the
 * picture, the colour of the labels and the value of backlight(). Which picture it takes depends
 * on options(), so a test sets the options first and clicks afterwards. User files go through
 * PanelPicture, whose file search and error texts are also tested without a board. Error boxes are
 * caught in a list instead of being shown, so an empty list means silence.
 */
#include "board/ui/Backlight.h"
#include "platform/ui/ErrorBox.h"
#include "board/ui/Form1.h"
#include "board/ui/PanelPicture.h"
#include "board/ui/mdl482_000.h"
#include "settings/OptionValues.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// gtest builds a new fixture for each test, so the board, folder and list start fresh. The options
// and the sink are reached from outside it: SetUp resets the first, and TearDown removes the
// second, whose lambda would otherwise point to a destroyed fixture.
class BacklightTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        options().resetToDefaults();
        ErrorBox::setSink([this](const QString &title, const QString &text) { boxes << title + u'|' + text; });
        InitBoardOptions(board);
    }
    void TearDown() override { ErrorBox::setSink({}); }

    QColor labelColour() const { return board.lblSeiriNum(17)->palette().color(QPalette::WindowText); }

    // A picture file of one colour, in the format the name's suffix gives.
    QString picture(const QString &name, QSize size, QColor colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = folder.filePath(name);
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and so does not
        // compile in a function that returns one.
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // All three settings are needed: without PanelsOneByOne the choice and the file for the mode
    // have no effect.
    void useUserPanelFor(Option choice, Option fileOption, const QString &file)
    {
        options().choose(Option::PanelsOneByOne);
        options().choose(choice);
        options().setText(fileOption, file);
    }

    QTemporaryDir folder;
    Form1 board;
    QStringList boxes;
};

} // namespace

TEST_F(BacklightTest, BuiltInPicturesAndColoursByDefault)
{
    // With the automatic panels the indices 1 and 2 share picture 1; with panels chosen one by
    // one, index 2 shows picture 2, as the next test expects. Index 0 comes last, so the board
    // also goes from lit back to dark.
    struct Row { int index; int picture; QColor colour; };
    const Row rows[] = {
        {1, 1, QColor(0, 0xC0, 0)}, {2, 1, QColor(0, 0xC0, 0)}, {0, 0, QColor(0, 0x80, 0)},
    };
    for (const Row &row : rows) {
        Option4_Click(board, row.index);
        EXPECT_EQ(board.picture(), board.imgRes(row.picture)) << row.index;
        EXPECT_EQ(labelColour(), row.colour) << row.index;
        EXPECT_EQ(board.backlight(), row.index);
    }
    // If these two pictures were equal, the comparisons above could not tell lit from dark.
    EXPECT_NE(board.imgRes(0), board.imgRes(1));

    // An index beyond 0 to 2 shows the dark picture with black labels, and backlight() gives 0,
    // not 5.
    Option4_Click(board, 5);
    EXPECT_EQ(board.picture(), board.imgRes(0));
    EXPECT_EQ(labelColour(), QColor(Qt::black));
    EXPECT_EQ(board.backlight(), 0);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(BacklightTest, UserPictureForOneModeOnly)
{
    // The picture is smaller than the 710 x 284 board and is not stretched: (10, 10) lies on it,
    // (500, 250) beyond its 400 x 200 and so on the plain background.
    const QString bmp = picture(QStringLiteral("lit.bmp"), QSize(400, 200), Qt::blue);
    useUserPanelFor(Option::PanelOn1User, Option::PanelFileOn1, bmp);
    Option4_Click(board, 1);
    EXPECT_EQ(board.surface().pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_EQ(board.surface().pixelColor(500, 250), Form1::plainBackground());
    Option4_Click(board, 0);
    EXPECT_EQ(board.picture(), board.imgRes(0));
    Option4_Click(board, 2);
    EXPECT_EQ(board.picture(), board.imgRes(2));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(BacklightTest, GifAndJpegLoadAndLargePicturesAreCut)
{
    // Qt writes no GIF, so this one is kept with the tests.
    const QString gif = QStringLiteral(LUMICA_ASSET_DIR "/../tests/board/data/red_800x400.gif");
    useUserPanelFor(Option::PanelOffUser, Option::PanelFileOff, gif);
    Option4_Click(board, 0);
    EXPECT_EQ(board.surface().pixelColor(709, 283), QColor(Qt::red));

    // JPEG loses some colour, so white is tested by its lightness and not as an exact value.
    const QString jpeg = picture(QStringLiteral("on2.jpg"), QSize(100, 100), Qt::white);
    useUserPanelFor(Option::PanelOn2User, Option::PanelFileOn2, jpeg);
    Option4_Click(board, 2);
    EXPECT_GT(board.surface().pixelColor(50, 50).lightness(), 240);
    EXPECT_EQ(board.surface().pixelColor(150, 50), Form1::plainBackground());
}

TEST_F(BacklightTest, MissingOrUnnamedUserFileKeepsThePictureSilently)
{
    for (const QString &name : {folder.filePath(QStringLiteral("gone.bmp")), QString()}) {
        // Starting from the dark picture makes a kept picture plain to see: after the click for
        // index 1 it is still picture 0, while the labels already have the lit colour.
        Option4_Click(board, 0);
        useUserPanelFor(Option::PanelOn1User, Option::PanelFileOn1, name);
        Option4_Click(board, 1);
        EXPECT_EQ(board.picture(), board.imgRes(0)) << qPrintable(name);
        EXPECT_EQ(labelColour(), QColor(0, 0xC0, 0));
        options().choose(Option::PanelsBuiltInAuto);
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(BacklightTest, FileThatIsNoPictureIsReportedAndThePictureStays)
{
    // Empty content stands for a real PNG, which is made below; the other row writes its text as
    // it is.
    struct Row { const char *name; QByteArray content; };
    const Row rows[] = {
        {"notes.bmp", "this is no picture"},
        {"panel.png", QByteArray()}, // a picture, but not of the three kinds
    };
    for (const Row &row : rows) {
        // Emptied for each row, so that the count of 1 below belongs to this click alone.
        boxes.clear();
        const QString path = folder.filePath(QLatin1String(row.name));
        if (row.content.isEmpty())
            picture(QLatin1String(row.name), QSize(10, 10), Qt::red);
        else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(row.content);
        }
        Option4_Click(board, 0);
        useUserPanelFor(Option::PanelOn2User, Option::PanelFileOn2, path);
        Option4_Click(board, 2);
        ASSERT_EQ(boxes.size(), 1) << row.name;
        // The part after the code 481 is what PanelPicture::detailText(481) gives; it begins with
        // a wide space, so it can follow the number directly.
        EXPECT_EQ(boxes.first(), QStringLiteral("エラー|エラーです。\n\nエラーコード：481"
                                                "　指定した画像の内容が不正です。この部分では扱えません。"));
        EXPECT_EQ(board.picture(), board.imgRes(0)) << row.name;
        EXPECT_EQ(labelColour(), QColor(0, 0xC0, 0)) << row.name;
    }
}

TEST_F(BacklightTest, UserPanelIsIgnoredWhileBuiltInPanelsAreAutomatic)
{
    const QString bmp = picture(QStringLiteral("lit.bmp"), QSize(50, 50), Qt::blue);
    options().choose(Option::PanelOn1User);
    options().setText(Option::PanelFileOn1, bmp);
    Option4_Click(board, 1);
    EXPECT_EQ(board.picture(), board.imgRes(1));
}

TEST(PanelPicture, FileExistsFindsNormalFilesOnly)
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    for (const char *name : {"panel.bmp", ".hidden.bmp"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(dir.mkdir(QStringLiteral("folder.bmp")));
    // The name may hold wildcards, * for a run of characters and ? for one. A folder or a file
    // whose name starts with a dot is not found, even under its exact name.
    struct Row { const char *name; bool found; };
    const Row rows[] = {
        {"panel.bmp", true}, {"pan*.bmp", true}, {"p?nel.bmp", true}, {"*.gif", false},
        {".hidden.bmp", false}, {"folder.bmp", false}, {"missing.bmp", false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(PanelPicture::FileExists(dir.filePath(QLatin1String(row.name))), row.found) << row.name;
    EXPECT_FALSE(PanelPicture::FileExists(QString()));
}

TEST(PanelPicture, FailuresCarryTheirKindsDetailText)
{
    QTemporaryDir folder;
    // A missing folder and a missing file in a folder that exists are told apart.
    EXPECT_EQ(PanelPicture::load(folder.filePath(QStringLiteral("nothing/x.bmp"))).error, SystemError::PathNotFound);
    EXPECT_EQ(PanelPicture::load(folder.filePath(QStringLiteral("x.bmp"))).error, SystemError::FileNotFound);

    // Several codes share one text: 7 and 51, then 53, 75 and 76, then 57 and 68. Code 6 has none
    // and gives an empty text.
    struct Row { int error; const char *detail; };
    const Row rows[] = {
        {7, "　内部的なエラーです。こはく舎へ報告してください。エラー場所：frmCtl.Option4_Click()"},
        {51, "　内部的なエラーです。こはく舎へ報告してください。エラー場所：frmCtl.Option4_Click()"},
        {53, "　画像ファイルが見つからないか、指定している場所が不正です。"},
        {75, "　画像ファイルが見つからないか、指定している場所が不正です。"},
        {76, "　画像ファイルが見つからないか、指定している場所が不正です。"},
        {57, "　デバイスエラーもしくは準備が出来ていません。"},
        {68, "　デバイスエラーもしくは準備が出来ていません。"},
        {481, "　指定した画像の内容が不正です。この部分では扱えません。"},
        {6, ""},
    };
    for (const Row &row : rows)
        EXPECT_EQ(PanelPicture::detailText(row.error), QString::fromUtf8(row.detail)) << row.error;
}
