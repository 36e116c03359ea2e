#include "tests/desktop/DesktopFixture.h"
#include "tests/desktop/support/XTaskBar.h"

#include "platform/Twips.h"
#include "settings/SettingsCodec.h"
#include "settings/SettingsFile.h"

#include <QFile>

namespace {

using WindowPlaces = DesktopFixture;

// Rewrites the places in the settings file the program wrote, as if the
// windows had been left there (client edges, in twips).
void storePlaces(const QString &file, QPoint boardAt, QPoint panelAt)
{
    SettingsFile::ReadResult read = SettingsFile::read(file);
    ASSERT_EQ(read.outcome, SettingsFile::ReadOutcome::Read);
    SettingsRecord record = read.decoded.record;
    record.form.left = Twips::fromPixels(boardAt.x());
    record.form.top = Twips::fromPixels(boardAt.y());
    record.ctrl.left = Twips::fromPixels(panelAt.x());
    record.ctrl.top = Twips::fromPixels(panelAt.y());
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(SettingsCodec::encode(record).bytes);
}

} // namespace

TEST_F(WindowPlaces, WithoutSettingsTheBoardIsTopLeftAndThePanelBottomRightFrameAndAll)
{
    start();
    const Places at = places();
    EXPECT_EQ(at.boardFrame.topLeft(), QPoint(0, 0)) << testing::PrintToString(at);
    const QRect screen(QPoint(0, 0), session->screenSize());
    EXPECT_EQ(at.panelFrame.bottomRight(), screen.bottomRight()) << testing::PrintToString(at);
    EXPECT_GT(at.panelFrame.height(), at.panel.height()) << "the window manager framed the panel: " << testing::PrintToString(at);
    quit();
}

// Dragged by hand to new places, then five times ended and started again:
// each start shows both windows exactly where the user left them.
TEST_F(WindowPlaces, FiveRestartsLeaveBothWindowsWhereTheUserLeftThem)
{
    start();
    input->drag(panelTitleBar(), panelTitleBar() + QPoint(-400, -300));
    input->drag(boardSurface(), boardSurface() + QPoint(120, 90));
    // The window manager ends a move in its own time: a busy machine may
    // still be moving the windows when the drag's last event has gone.
    const Places left = placesAtRest();
    ASSERT_NE(left.board.topLeft(), QPoint(0, 0)) << "the board was not dragged";
    quit();

    for (int run = 1; run <= 5; ++run) {
        SCOPED_TRACE(run);
        start();
        XWindowReader::waitUntil([&] { return places() == left; }, 5000);
        EXPECT_EQ(places(), left);
        quit();
    }
}

// A place on no screen any more (the settings of a larger or a second
// screen) brings the window back onto the screen; one partly off the screen
// stays where it was put.
TEST_F(WindowPlaces, AStoredPlaceOffTheScreenComesBackOntoItAndAPartlyShownOneStays)
{
    start();
    quit();
    const QRect screen(QPoint(0, 0), session->screenSize());
    storePlaces(program->settingsFile(), QPoint(3000, 2500), QPoint(-2000, 400));
    start();
    const Places back = places();
    EXPECT_TRUE(screen.contains(back.boardFrame)) << testing::PrintToString(back);
    EXPECT_TRUE(screen.contains(back.panelFrame)) << testing::PrintToString(back);
    quit();

    const QPoint partlyBoard(-300, 100), partlyPanel(1100, 900);
    storePlaces(program->settingsFile(), partlyBoard, partlyPanel);
    start();
    const Places kept = places();
    EXPECT_EQ(kept.board.topLeft(), partlyBoard) << testing::PrintToString(kept);
    EXPECT_EQ(kept.panel.topLeft(), partlyPanel) << testing::PrintToString(kept);
    quit();
}

// With a task bar along the foot of the screen, windows whose places are on
// no screen any more come back inside the work area, clear of the bar.
TEST_F(WindowPlaces, UnderATaskBarAWindowBroughtBackComesInsideTheWorkArea)
{
    start();
    quit();
    const QSize screen = session->screenSize();
    XTaskBar bar(session->connection(), screen.width(), screen.height(), 60);
    const QRect workArea(0, 0, screen.width(), screen.height() - bar.height());
    ASSERT_TRUE(XWindowReader::waitUntil([&] { return windows->workArea() == workArea; }, 5000))
        << "the window manager kept the work area " << testing::PrintToString(windows->workArea());
    storePlaces(program->settingsFile(), QPoint(3000, 2500), QPoint(-2000, 2000));
    start();
    const Places back = places();
    EXPECT_TRUE(workArea.contains(back.boardFrame)) << testing::PrintToString(back);
    EXPECT_TRUE(workArea.contains(back.panelFrame)) << testing::PrintToString(back);
    quit();
}

// At its first place, the bottom right corner, the panel widened by >> for
// its preview grows to the left and stays whole on the screen; << gives the
// room back, and the panel is where it was.
TEST_F(WindowPlaces, ThePanelWidenedAtTheRightEdgeGrowsLeftAndStaysOnTheScreen)
{
    start();
    const QRect screen(QPoint(0, 0), session->screenSize());
    const Places first = places();
    ASSERT_EQ(first.panelFrame.bottomRight(), screen.bottomRight()) << testing::PrintToString(first);
    // The toggle >> at 4935, 45 twips, 330 x 300, inside the panel.
    const auto toggle = [this] {
        return windows->clientRect(panel).topLeft() + QPoint(Twips::toPixels(4935 + 165), Twips::toPixels(45 + 150));
    };

    input->clickAt(toggle());
    ASSERT_TRUE(XWindowReader::waitUntil([&] { return windows->clientRect(panel).width() == 594; }, 5000))
        << "not widened: " << testing::PrintToString(places());
    XWindowReader::waitUntil([] { return false; }, 300);
    const Places open = places();
    EXPECT_TRUE(screen.contains(open.panelFrame)) << testing::PrintToString(open);
    EXPECT_EQ(open.panelFrame.right(), screen.right()) << "grown to the left: " << testing::PrintToString(open);
    EXPECT_EQ(open.panelFrame.top(), first.panelFrame.top());

    input->clickAt(toggle());
    ASSERT_TRUE(XWindowReader::waitUntil([&] { return windows->clientRect(panel).width() == 353; }, 5000));
    XWindowReader::waitUntil([] { return false; }, 300);
    EXPECT_EQ(places(), first);
    quit();
}
