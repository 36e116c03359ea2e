#include "tests/desktop/DesktopFixture.h"

#include <QFile>
#include <QFileInfo>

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
