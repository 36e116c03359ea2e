// The web panel in a real browser: Debian's chromium, headless, driven
// through Selenium by tests/remote/browser/drive_web_panel.py, pairs by the
// code and drives the route while this test checks the real board; then
// this test quits the program and starts it again, and the page must say
// it lost the program and find the new one by itself.

#include "tests/remote/ui/WebPanelFixture.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

bool browserAvailable(QString *why)
{
    QProcess probe;
    probe.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import selenium")});
    if (!probe.waitForFinished(20000) || probe.exitCode() != 0)
        *why = QStringLiteral("python3-selenium is not installed");
    else if (QStandardPaths::findExecutable(QStringLiteral("chromedriver")).isEmpty())
        *why = QStringLiteral("chromium-driver is not installed");
    return why->isEmpty();
}

class WebPanelBrowserTest : public WebPanelTest
{
protected:
    // Runs the browser until it prints `line`; false when it ended first.
    bool readUntil(QProcess &browser, const QString &line, int boundMs = 60000)
    {
        return waitUntil(
            [&] {
                while (browser.canReadLine()) {
                    const QString got = QString::fromUtf8(browser.readLine()).trimmed();
                    log << got;
                    if (got == line)
                        return true;
                }
                return browser.state() == QProcess::NotRunning;
            },
            boundMs) &&
               log.contains(line);
    }

    QStringList log;
};

TEST_F(WebPanelBrowserTest, APhonesBrowserPairsAndDrivesTheRealBoard)
{
    QString why;
    if (!browserAvailable(&why))
        GTEST_SKIP() << why.toStdString();
    QStringList stops;
    for (int row = 1; row <= 10; ++row)
        stops << RouteFolder::stopName(row);
    QStringList arguments{QStringLiteral(LUMICA_SOURCE_DIR "/tests/remote/browser/drive_web_panel.py"),
                          QStringLiteral("--url"), base.toString(), QStringLiteral("--code"),
                          web().server().pairingCode(), QStringLiteral("--stops"), stops.join(u',')};
    // README's picture of the page is taken here: LUMICA_WEB_PANEL_SHOT=docs/web-panel-phone.png.
    if (const QString shot = qEnvironmentVariable("LUMICA_WEB_PANEL_SHOT"); !shot.isEmpty())
        arguments << QStringLiteral("--screenshot") << shot;
    QProcess browser;
    browser.setProcessChannelMode(QProcess::SeparateChannels);
    browser.start(QStringLiteral("/usr/bin/python3"), arguments);
    ASSERT_TRUE(browser.waitForStarted());
    for (int row = 1; row <= 10; ++row) {
        ASSERT_TRUE(readUntil(browser, QStringLiteral("AT %1").arg(row)))
            << log.join(u'\n').toStdString() << browser.readAllStandardError().toStdString();
        expectBoardAtRow(row);
        browser.write(QStringLiteral("OK %1\n").arg(row).toUtf8());
    }
    ASSERT_TRUE(readUntil(browser, QStringLiteral("DESKTOP")));
    click(panel->Command2(0));
    browser.write("CLICKED\n");
    ASSERT_TRUE(readUntil(browser, QStringLiteral("FOLLOWED"))) << browser.readAllStandardError().toStdString();
    ASSERT_TRUE(readUntil(browser, QStringLiteral("QUIT"))) << browser.readAllStandardError().toStdString();
    EXPECT_EQ(web().server().deviceCount(), 1);

    // 終了 answered yes: the program ends, and its web panel with it.
    answerYes = true;
    panel->close();
    ASSERT_EQ(programEnds, 1);
    browser.write("QUITTED\n");
    ASSERT_TRUE(readUntil(browser, QStringLiteral("LOST"))) << browser.readAllStandardError().toStdString();

    // The program started again: the kept switch listens on the same port.
    Program again;
    again.startUp();
    ASSERT_TRUE(again.webPanel().server().isListening());
    browser.write("RESTARTED " + again.webPanel().server().pairingCode().toUtf8() + "\n");
    ASSERT_TRUE(readUntil(browser, QStringLiteral("BACK"))) << browser.readAllStandardError().toStdString();
    EXPECT_EQ(again.webPanel().server().connectedCount(), 1);
    ASSERT_TRUE(waitUntil([&] { return browser.state() == QProcess::NotRunning; }, 30000));
    EXPECT_EQ(browser.exitCode(), 0) << browser.readAllStandardError().toStdString();
    again.setProgramEnd([] {});
    again.shutDown();
}

} // namespace
