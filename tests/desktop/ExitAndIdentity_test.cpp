#include "tests/desktop/DesktopFixture.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

using ExitAndIdentity = DesktopFixture;

// The program started by another name, as a link or a renamed copy: the
// caption follows the name, the window class does not.
class RenamedProgram : public DesktopFixture
{
protected:
    QString programName() const override { return QStringLiteral("lumica"); }
};

} // namespace

// The board has no close box, but a window manager closes any window: Alt+F4
// on it, or a task bar's close. Either asks the panel's exit question; No
// keeps both windows, Yes ends the program with the settings saved.
TEST_F(ExitAndIdentity, TheWindowManagersCloseOfTheBoardAsksAndNoKeepsBothWindows)
{
    start();
    closeWithAltF4(board, boardStrip());
    answerExitQuestion("n");
    windows->requestClose(board);
    answerExitQuestion("n");

    XWindowReader::waitUntil([] { return false; }, 300);
    EXPECT_TRUE(program->isRunning());
    EXPECT_EQ(windows->findByTitle(program->boardTitle()), board);
    EXPECT_TRUE(windows->isViewable(board));
    EXPECT_TRUE(windows->isViewable(panel));
    // The board still takes the user's hand: a press on it makes it active.
    activate(panel, panelTitleBar());
    activate(board, boardStrip());

    closeWithAltF4(board, boardStrip());
    answerExitQuestion("y");
    ASSERT_TRUE(program->waitForEnd());
    EXPECT_EQ(program->exitCode(), 0);
    EXPECT_TRUE(QFileInfo::exists(program->settingsFile())) << "the settings are saved on the way out";
}

TEST_F(RenamedProgram, StartedByAnotherNameTheWindowsKeepTheClass482)
{
    start();
    for (XWindowReader::Window window : {board, panel})
        EXPECT_EQ(windows->wmClass(window), (QList<QByteArray>{"482", "482"})) << windows->title(window).toStdString();
    quit();
}

TEST_F(ExitAndIdentity, TheWindowsCarryTheIconAndOneClassNamedAfterTheProgram)
{
    start();
    const QList<QByteArray> expected{"482", "482"};
    for (XWindowReader::Window window : {board, panel}) {
        SCOPED_TRACE(windows->title(window).toStdString());
        EXPECT_EQ(windows->wmClass(window), expected);
        // The program's own 256 x 256 picture, not the 48 x 48 stand-in
        // openbox gives a window without one. It follows the first paint.
        XWindowReader::waitUntil([&] { return windows->largestIcon(window) == QSize(256, 256); }, 5000);
        EXPECT_EQ(windows->largestIcon(window), QSize(256, 256));
        // Every size of the icon theme, each its own picture: the small ones
        // are not the large one shrunk (a task bar shows 16 or 24 pixels).
        const QList<QImage> icons = windows->icons(window);
        QList<int> sizes;
        for (const QImage &icon : icons)
            sizes << icon.width();
        std::sort(sizes.begin(), sizes.end());
        EXPECT_EQ(sizes, (QList<int>{16, 24, 32, 48, 64, 128, 256}));
        for (const QImage &icon : icons) {
            EXPECT_EQ(icon.width(), icon.height());
            if (icon.width() >= 48)
                continue;
            // Drawn on whole pixels in the icon's few colours; a picture
            // shrunk to the size blends them into dozens.
            QSet<QRgb> colours;
            for (int y = 0; y < icon.height(); ++y)
                for (int x = 0; x < icon.width(); ++x)
                    colours.insert(icon.pixel(x, y));
            EXPECT_LE(colours.size(), 8) << icon.width() << " pixels";
        }
    }
    quit();
}
