/*
 * Runs a whole Program inside the test process and watches it from outside: window places,
 * top-level widgets, files left behind and the libraries mapped into the process. The fixture
 * replaces the program's end and the exit question, so closing the panel goes through the shutdown
 * without stopping the tests or waiting for an answer. Tests about the next start build a second
 * Program over the same folder. The library tests look at the process as a whole, so a library
 * that an earlier test loaded would spoil their check at start.
 */
#include "board/ui/Form1.h"
#include "board/ui/M_Degit.h"
#include "operation/ui/frmCtl.h"
#include "platform/AppInfo.h"
#include "gtfs/GtfsFeed.h"
#include "program/Program.h"
#include "program/mdlIniIo.h"
#include "remote/ui/WebPanel.h"
#include "scroller/ui/ChimeiCtl_E.h"
#include "settings/OptionValues.h"
#include "settings/ui/frmOption.h"
#include "sound/mdlSndAPI.h"
#include "tests/remote/PlainHttp.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

class ProgramTest : public ::testing::Test
{
protected:
    // The options and the settings path are shared by the whole process. Both are set before the
    // Program is built, so it never sees what another test left.
    void SetUp() override
    {
        options().resetToDefaults();
        // Each test starts without a settings file and keeps what it saves apart.
        mdlIniIo::setFilePath(settingsFolder.filePath(QStringLiteral("482.in4")));
        program = std::make_unique<Program>();
        program->setViewFile(viewFile());
        // The end is counted rather than carried out. Looking for the file at that very moment
        // shows that the save comes before the end, which a check after close() could not tell.
        program->setProgramEnd([this] {
            ++programEnds;
            savedBeforeTheEnd = QFileInfo::exists(settingsFolder.filePath(QStringLiteral("482.in4")));
        });
        program->panel().setExitQuestion([] { return true; });
    }

    // Without this the process would go on naming a file in a folder that is deleted together with
    // the fixture.
    void TearDown() override { mdlIniIo::setFilePath(QString()); }

    // Nothing here creates config/lumica482, so keeping the scale has to work when the folder does
    // not exist yet.
    QString viewFile() const { return settingsFolder.filePath(QStringLiteral("config/lumica482/board-view.ini")); }

    // Declared before the program and so destroyed after it: the folder is still there while the
    // program is torn down.
    QTemporaryDir settingsFolder;
    std::unique_ptr<Program> program;
    int programEnds = 0;
    bool savedBeforeTheEnd = false;
};

} // namespace

TEST_F(ProgramTest, StartUpBlanksCellsAndPlacesBoardAndPanel)
{
    Form1 &board = program->board();
    frmCtl &panel = program->panel();
    // Gives one cell a value before the start, so that the blanking has something to clear.
    board.Degit(7)->setValue(120);
    program->startUp();

    // Blank means a value holding an empty string, which is not the same as an invalid QVariant.
    for (int i = 1; i <= Form1::CellCount; ++i)
        ASSERT_EQ(board.Degit(i)->Value(), QVariant(QString())) << i;
    EXPECT_EQ(board.picture(), board.imgRes(0));
    EXPECT_FALSE(board.imgRes(0).isNull());
    EXPECT_EQ(board.imgRes(2), board.imgRes(1));
    EXPECT_EQ(board.windowTitle(), QStringLiteral("ルミカ - 型番:") + exeBaseName());
    EXPECT_TRUE(board.isVisible());
    EXPECT_TRUE(panel.isVisible());
    EXPECT_FALSE(program->optionDialog().isVisible());
    EXPECT_EQ(board.pos(), QPoint(0, 0));
    // The panel's frame takes the corner once the window system has framed it.
    const QRect screen = panel.screen()->geometry();
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.frameGeometry().bottomRight() == screen.bottomRight(); }))
        << panel.frameGeometry().bottomRight().x() << "," << panel.frameGeometry().bottomRight().y();

    // At scale 1 the board is 710 by 284, so its last pixels are 709 and 283. The four corner
    // pixels lie outside the mask while points 6 pixels in from a corner, and the middles of the
    // top and left edges, lie inside: just the corners are cut off.
    const QRegion outline = board.mask();
    for (const QPoint corner : {QPoint(0, 0), QPoint(709, 0), QPoint(0, 283), QPoint(709, 283)})
        EXPECT_FALSE(outline.contains(corner)) << corner.x() << "," << corner.y();
    for (const QPoint inside : {QPoint(6, 6), QPoint(703, 277), QPoint(355, 0), QPoint(0, 142)})
        EXPECT_TRUE(outline.contains(inside)) << inside.x() << "," << inside.y();
}

bool soundLibraryLoaded()
{
    // Linux lists here each file mapped into the process. An unreadable list counts as not loaded,
    // which the check after the first sound would then expose.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libSDL2_mixer");
}

// The sound libraries and all they bring load with the first sound, after the
// windows are up, not as part of the start. (No test before this one in the
// program plays a sound.)
TEST_F(ProgramTest, TheSoundLibrariesLoadWithTheFirstSoundNotAtStart)
{
    program->startUp();
    QCoreApplication::processEvents();
    EXPECT_FALSE(soundLibraryLoaded());

    PlaySoundFile(QStringLiteral(LUMICA_ASSET_DIR "/sounds/keyclick.wav"), QStringLiteral("S1"), -1, 0);
    // Checked straight after the call, without running the event loop, so the loading has to
    // happen within PlaySoundFile.
    EXPECT_TRUE(soundLibraryLoaded());
    CloseAllSounds();
}

// The web panel's server and what it brings, Kerberos and the proxy
// lookup among them, and its module.
const char *const kWebPanelLibraries[] = {"libQt6Network.so", "libQt6WebSockets.so", "libQt6HttpServer.so",
                                          "libgssapi_krb5.so", "libkrb5.so", "libk5crypto.so", "libproxy.so",
                                          "webpanel.so"};

QByteArray mappedFiles()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

// The web panel's libraries load when it is switched on, not with a start
// that leaves it off (its default); then it answers on its port. (This test
// program links nothing of the network itself.)
TEST_F(ProgramTest, TheWebPanelsLibrariesLoadWhenItIsSwitchedOnNotAtStart)
{
    program->startUp();
    QCoreApplication::processEvents();
    const QByteArray atStart = mappedFiles();
    // An empty list would contain none of the libraries and let the checks below pass. Finding the
    // widgets library, which a program with windows must have, rules that out.
    ASSERT_TRUE(atStart.contains("libQt6Widgets.so")) << "the maps are read";
    for (const char *library : kWebPanelLibraries)
        EXPECT_FALSE(atStart.contains(library)) << library;

    WebPanelSettings on;
    on.enabled = true;
    // A port found free at run time keeps the test from colliding with another server, and the
    // loopback address keeps the panel on this machine.
    on.port = PlainHttp::unusedPort();
    on.address = QStringLiteral("127.0.0.1");
    const auto error = program->webPanel().apply(on);
    ASSERT_FALSE(error.has_value()) << error->toStdString();
    const QByteArray switchedOn = mappedFiles();
    for (const char *library : kWebPanelLibraries)
        EXPECT_TRUE(switchedOn.contains(library)) << library;
    const QByteArray page = PlainHttp::get(static_cast<quint16>(on.port), "/");
    EXPECT_TRUE(page.startsWith("HTTP/1.1 200")) << page.left(200).toStdString();
    EXPECT_TRUE(page.contains("panel.js")) << "the page itself";
    // Default settings have the panel off, so applying them closes the server again. The request
    // after it must get no answer at all.
    program->webPanel().apply(WebPanelSettings{});
    EXPECT_TRUE(PlainHttp::get(static_cast<quint16>(on.port), "/", 2000).isEmpty()) << "switched off";
}

// libzip, and OpenSSL's libcrypto that it brings, load with the first zipped
// GTFS feed, not with the start.
TEST_F(ProgramTest, TheZipReaderLoadsWithTheFirstZippedFeedNotAtStart)
{
    program->startUp();
    QCoreApplication::processEvents();
    for (const char *library : {"libzip.so", "libcrypto.so"})
        EXPECT_FALSE(mappedFiles().contains(library)) << library;

    GtfsFeed feed;
    ASSERT_EQ(feed.open(QStringLiteral(LUMICA_SOURCE_DIR "/tests/gtfs/data/minato.zip")), GtfsFeed::Outcome::Opened)
        << feed.error().toStdString();
    EXPECT_GT(feed.size(QStringLiteral("stops.txt")), 0);
    for (const char *library : {"libzip.so", "libcrypto.so"})
        EXPECT_TRUE(mappedFiles().contains(library)) << library;
}

// Counts hidden dialogs too, because topLevelWidgets lists windows whether shown or not.
// program->optionDialog() returns a reference and so cannot be used to ask whether a dialog exists
// yet.
int optionDialogsMade()
{
    int made = 0;
    for (QWidget *window : QApplication::topLevelWidgets())
        made += qobject_cast<frmOption *>(window) != nullptr;
    return made;
}

TEST_F(ProgramTest, TheOptionsDialogIsMadeWhenFirstOpened)
{
    program->startUp();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program->board()));
    QCoreApplication::processEvents();
    EXPECT_EQ(optionDialogsMade(), 0) << "not with the start";
    // The second round shows that the dialog is used again: the count stays at 1 after another
    // opening.
    for (int round = 0; round < 2; ++round) {
        // Must be queued before the click. The click does not return while the modal dialog is
        // open, and the timer fires inside the dialog's own event loop and closes it.
        QTimer::singleShot(0, [] { qobject_cast<QDialog *>(QApplication::activeModalWidget())->accept(); });
        QTest::mouseClick(program->panel().Command4(), Qt::LeftButton);
        EXPECT_EQ(optionDialogsMade(), 1) << round;
    }
}

// A second after the start, with nothing else to do, the dialog is made
// unseen, and its first opening shows that one.
TEST_F(ProgramTest, TheOptionsDialogIsMadeAheadUnseenAfterTheStart)
{
    program->startUp();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program->board()));
    // Looks on both sides of the delay: with a delay of 1000 ms there must be no dialog at 500 ms
    // and one at about 1500 ms.
    QTest::qWait(Program::OptionDialogAheadMs / 2);
    EXPECT_EQ(optionDialogsMade(), 0);
    QTest::qWait(Program::OptionDialogAheadMs);
    ASSERT_EQ(optionDialogsMade(), 1);
    // The count has just proved that a dialog exists, so this takes that one and does not cause it
    // to be made.
    frmOption *made = &program->optionDialog();
    EXPECT_FALSE(made->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QWidget *shown = nullptr;
    // The lambda uses local variables by reference. That holds because it runs during the click
    // below, before the test goes on.
    QTimer::singleShot(0, [&] {
        shown = QApplication::activeModalWidget();
        made->accept();
    });
    QTest::mouseClick(program->panel().Command4(), Qt::LeftButton);
    EXPECT_EQ(shown, made);
    EXPECT_EQ(optionDialogsMade(), 1);
}

TEST_F(ProgramTest, TheOptionsDialogIsOneWindowKeptForTheWholeRun)
{
    program->startUp();
    // Asked for before any opening, so the click has to show this very object and not one of its
    // own.
    frmOption *first = &program->optionDialog();
    int shown = 0;
    for (int round = 0; round < 2; ++round) {
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            ASSERT_EQ(modal, first);
            // Qt's modality blocks input without changing isEnabled, so these two show that the
            // program itself disables its windows. They have to be enabled again once the dialog
            // has closed.
            EXPECT_FALSE(program->panel().isEnabled());
            EXPECT_FALSE(program->board().isEnabled());
            // Tied to the panel: above it and out of the task bar.
            ASSERT_NE(first->windowHandle(), nullptr);
            EXPECT_EQ(first->windowHandle()->transientParent(), program->panel().windowHandle());
            ++shown;
            first->accept();
        });
        QTest::mouseClick(program->panel().Command4(), Qt::LeftButton);
    }
    // Counts the lambdas that got as far as accepting. Without it, a dialog that never opened
    // would leave the checks inside them unrun and the test green.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(&program->optionDialog(), first);
    EXPECT_TRUE(program->panel().isEnabled());
    EXPECT_TRUE(program->board().isEnabled());
}

TEST_F(ProgramTest, ClosingThePanelEndsTheProgramOnceAndBlanksTheStrip)
{
    program->startUp();
    // The strip needs something on it, or finding it blank afterwards would prove nothing.
    program->board().ChimeiCtl()->SetChimei(QStringLiteral("中央病院"));
    EXPECT_TRUE(program->panel().close());
    EXPECT_EQ(programEnds, 1);
    EXPECT_TRUE(savedBeforeTheEnd) << "the settings are saved, then the program ends";
    const QImage &canvas = program->board().ChimeiCtl()->canvasImage();
    // Counts the pixels that differ from the top left one. Zero means a single colour throughout,
    // whatever that colour is.
    int lit = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            lit += canvas.pixel(x, y) != canvas.pixel(0, 0);
    EXPECT_EQ(lit, 0);
}

TEST_F(ProgramTest, TheBoardsScaleIsKeptForTheNextStartInAFileOfItsOwn)
{
    program->startUp();
    Form1 &board = program->board();
    EXPECT_EQ(board.viewScale(), 1.0);
    board.activateWindow();
    // The window system grants activation some time after the request, so the keys wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&board));
    QTest::keyClick(&board, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(&board, Qt::Key_Plus, Qt::ControlModifier);
    // Two presses lead from 1.0 to 2.0. The step between them is not checked here.
    EXPECT_EQ(board.viewScale(), 2.0);
    QFile kept(viewFile());
    // Read while the program is still running: the scale is written when it changes, not when the
    // program ends.
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().contains("scale=2\n"));
    kept.close();

    // The settings file keeps its layout: the scale is not in it.
    program->panel().close();
    ASSERT_EQ(programEnds, 1);
    const qint64 settingsSize = QFileInfo(settingsFolder.filePath(QStringLiteral("482.in4"))).size();

    // The new Program is built before the assignment destroys the old one. It has none of the
    // fixture's hooks, so the view file, the end and, before the closing, the exit question are
    // set again.
    program = std::make_unique<Program>();
    program->setViewFile(viewFile());
    program->setProgramEnd([] {});
    program->startUp();
    EXPECT_EQ(program->board().viewScale(), 2.0);
    // Twice the 710 by 284 of scale 1. The cells grow with it, from 52 by 20 to 104 by 40.
    EXPECT_EQ(program->board().size(), QSize(1420, 568));
    EXPECT_EQ(program->board().Degit(1)->size(), QSize(104, 40));
    program->panel().setExitQuestion([] { return true; });
    program->panel().close();
    // This save was made at scale 2 and the one before it followed the same scale, so an unchanged
    // size means the restart added nothing to the file.
    EXPECT_EQ(QFileInfo(settingsFolder.filePath(QStringLiteral("482.in4"))).size(), settingsSize);
}

// What each window looked like at the moment it was first shown.
class FirstShow : public QObject
{
public:
    // Has to be built before the window is first shown, since a filter sees just the events that
    // come after it is installed. The window must outlive this object's use of it.
    explicit FirstShow(QWidget &window) : m_window(window) { window.installEventFilter(this); }
    int shows = 0;
    QPoint place;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The counter rises for show events alone, because && does not evaluate its right side for
        // others. The place is taken at the first show, so later moves do not hide a wrong start.
        if (event->type() == QEvent::Show && shows++ == 0)
            place = m_window.geometry().topLeft();
        // Lets the window handle the event as usual.
        return false;
    }

private:
    QWidget &m_window;
};

// The start-up runs to its end, the settings file included, before the
// windows show: they show once, at the places the settings keep, with the
// settings already applied.
TEST_F(ProgramTest, TheWindowsShowOnceWhereTheSettingsPutThem)
{
    program->startUp();
    // Sets the inside of the window, without its frame. The place is later read from geometry() in
    // the same terms, so the width of a frame does not matter.
    program->board().setGeometry(QRect(QPoint(150, 90), program->board().size()));
    program->panel().setGeometry(QRect(QPoint(300, 200), program->panel().size()));
    program->panel().Check2()->setChecked(true);
    ASSERT_TRUE(program->panel().close());

    program = std::make_unique<Program>();
    program->setViewFile(viewFile());
    program->setProgramEnd([] {});
    // In place before startUp, which is what shows the windows.
    FirstShow board(program->board()), panel(program->panel());
    bool lateNightAtShow = false;
    // The check box is read during the show event itself. After startUp it would be checked in
    // either order, and a restore that came too late would go unnoticed.
    struct LateNightAtShow : QObject
    {
        frmCtl &panel;
        bool &seen;
        LateNightAtShow(frmCtl &p, bool &s) : panel(p), seen(s) { p.installEventFilter(this); }
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Show)
                seen = panel.Check2()->isChecked();
            return false;
        }
    } lateNight(program->panel(), lateNightAtShow);
    program->startUp();

    EXPECT_EQ(board.shows, 1);
    EXPECT_EQ(panel.shows, 1);
    EXPECT_EQ(board.place, QPoint(150, 90));
    EXPECT_EQ(panel.place, QPoint(300, 200));
    EXPECT_TRUE(lateNightAtShow) << "the panel's state was restored before it showed";
}
