// The options dialog worked from the keyboard alone on a desktop with a
// window manager: its key on the panel opens it, Return or Alt+O presses OK,
// and the window manager draws no box on its frame to close, minimise or
// maximise it by (a minimised modal dialog would hide the panel with it).
#include "tests/desktop/DesktopFixture.h"

namespace {

using OptionsDialogOnDesktop = DesktopFixture;

const QString kTitle = QStringLiteral("オプション");

} // namespace

TEST_F(OptionsDialogOnDesktop, ItsKeyOpensItReturnOrAltOClosesItAndItsFrameHasNoBoxes)
{
    start();
    activate(panel, panelTitleBar());
    const QMargins panelFrame = windows->frameExtents(panel);
    ASSERT_GT(panelFrame.top(), 10) << "the panel has a title bar with its boxes";
    struct Way { const char *name; const char *key; bool alt; };
    const Way ways[] = {{"Return", "Return", false}, {"Alt+O", "o", true}};
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        input->key("o");
        const XWindowReader::Window dialog = windows->waitForWindow(kTitle);
        ASSERT_NE(dialog, 0u) << "O on the panel did not open the options";
        ASSERT_TRUE(XWindowReader::waitUntil([&] { return windows->activeWindow() == dialog; }, 5000));
        // A border, no title bar: nothing to click on it.
        const QMargins frame = windows->frameExtents(dialog);
        EXPECT_LE(frame.top(), 2) << "a title bar of " << frame.top() << " pixels, with the boxes on it";
        EXPECT_EQ(frame.top(), frame.bottom());
        input->key(way.key, way.alt);
        ASSERT_TRUE(windows->waitUntilGone(kTitle, 5000)) << way.name << " left the dialog open";
        // The keys are the panel's again.
        ASSERT_TRUE(XWindowReader::waitUntil([&] { return windows->activeWindow() == panel; }, 5000));
    }
    quit();
}
