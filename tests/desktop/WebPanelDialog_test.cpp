// The Webパネル dialog on a 1280 x 1024 desktop, opened from the panel's
// menu beside the panel at the bottom right: switched on, it grows by the
// address, the code and its QR code, and must grow upwards rather than hang
// 閉じる below the screen.

#include "tests/desktop/DesktopFixture.h"

#include "tests/remote/PlainHttp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class WebPanelDialogOnDesktop : public DesktopFixture
{
protected:
    // Off, on loopback at a port nothing listens on.
    void keepWebPanelSettings()
    {
        const QString folder = QFileInfo(program->settingsFile()).absolutePath();
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/webpanel.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("enabled=0\nport=" + QByteArray::number(PlainHttp::unusedPort()) + "\naddress=127.0.0.1\n");
    }
};

TEST_F(WebPanelDialogOnDesktop, SwitchedOnItGrowsUpwardsAndStaysOnTheScreen)
{
    keepWebPanelSettings();
    start();
    activate(panel, panelTitleBar());
    input->rightClickAt(windows->clientRect(panel).topLeft() + QPoint(340, 165));
    QThread::msleep(300);
    input->key("w");
    const XWindowReader::Window dialog = windows->waitForWindow(QStringLiteral("Webパネル"));
    ASSERT_NE(dialog, 0u) << program->errors().toStdString();
    ASSERT_TRUE(XWindowReader::waitUntil([&] { return windows->activeWindow() == dialog; }, 5000));
    const QRect before = windows->frameRect(dialog);

    input->clickAt(windows->clientRect(dialog).topLeft() + QPoint(16, 18)); // Webパネルを使う, the dialog's first line
    ASSERT_TRUE(XWindowReader::waitUntil([&] { return windows->frameRect(dialog).height() > before.height() + 100; }, 5000))
        << "it did not grow: " << testing::PrintToString(windows->frameRect(dialog)) << program->errors().toStdString();
    // The window manager places it when it will: waited for, with a bound.
    const QRect screen(QPoint(0, 0), screenSize());
    XWindowReader::waitUntil([&] { return screen.contains(windows->frameRect(dialog)); }, 5000);
    const QRect after = windows->frameRect(dialog);
    EXPECT_TRUE(screen.contains(after)) << "before " << testing::PrintToString(before) << ", after "
                                        << testing::PrintToString(after);
    input->key("Escape");
    EXPECT_TRUE(windows->waitUntilGone(QStringLiteral("Webパネル")));
    quit();
}

} // namespace
