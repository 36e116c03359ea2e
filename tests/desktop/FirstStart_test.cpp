#include "tests/desktop/DesktopFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

using FirstStart = DesktopFixture;

const QString FirstStartTitle = QStringLiteral("はじめての方へ");

} // namespace

// A newcomer's very first start, with no settings anywhere: はじめての方へ
// comes up; Return (its default, その場で試す) enters route 12 on the panel and
// the board shows its fares; the next start goes straight to the board.
TEST_F(FirstStart, TheWindowShowsOnceAndItsTrialSetsRoute12)
{
    ASSERT_TRUE(QFile::remove(program->firstStartChoice()));
    start();
    const XWindowReader::Window window = windows->waitForWindow(FirstStartTitle);
    ASSERT_NE(window, 0u) << "no first-start window; " << program->errors().toStdString();
    const QImage blank = windows->screenImage(windows->clientRect(board));
    ASSERT_TRUE(XWindowReader::waitUntil([&] { return windows->activeWindow() == window; }, 5000));
    input->key("Return");
    ASSERT_TRUE(windows->waitUntilGone(FirstStartTitle));
    // The lamp test lights every segment for three seconds, then the fares show.
    XWindowReader::waitUntil([] { return false; }, 4000);
    const QImage set = windows->screenImage(windows->clientRect(board));
    EXPECT_NE(set, blank) << "the board still shows nothing";
    XWindowReader::waitUntil([] { return false; }, 500);
    EXPECT_EQ(windows->screenImage(windows->clientRect(board)), set) << "the board still changes: no stop shown";
    quit();
    EXPECT_TRUE(QFileInfo::exists(program->settingsFile()));

    start();
    XWindowReader::waitUntil([] { return false; }, 1500);
    EXPECT_EQ(windows->findByTitle(FirstStartTitle), 0u) << "shown again at the next start";
    quit();
}

// 設定を初期状態に戻す, chosen in the panel's menu as a user does and
// answered Yes: the program ends, its folder of settings is empty, and the
// next start is a first start again.
TEST_F(FirstStart, TheResetEmptiesTheSettingsFolderAndTheNextStartIsAFirstStart)
{
    start();
    quit();
    const QString folder = QFileInfo(program->settingsFile()).absolutePath();
    ASSERT_TRUE(QFileInfo::exists(program->settingsFile()));

    start();
    activate(panel, panelTitleBar());
    // The menu's last entry, 設定を初期状態に戻す..., from the keyboard in the menu.
    input->rightClickAt(windows->clientRect(panel).topLeft() + QPoint(340, 165));
    QThread::msleep(300);
    input->key("Up");
    QThread::msleep(150);
    input->key("Return");
    const XWindowReader::Window question = windows->waitForWindow(QStringLiteral("設定を初期状態に戻す"));
    ASSERT_NE(question, 0u) << "no question; the active window: " << windows->title(windows->activeWindow()).toStdString();
    ASSERT_TRUE(XWindowReader::waitUntil([&] { return windows->activeWindow() == question; }, 5000));
    input->key("y");
    ASSERT_TRUE(program->waitForEnd()) << "the program did not end";
    EXPECT_EQ(program->exitCode(), 0);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    start();
    EXPECT_NE(windows->waitForWindow(FirstStartTitle), 0u) << "the next start is no first start";
    quit();
}
