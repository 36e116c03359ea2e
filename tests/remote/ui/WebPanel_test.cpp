/*
 * Runs the desktop panel and its web panel in one process, with a WebSocket client playing the
 * phone, and checks each side against the other. Presses and states travel through the event loop,
 * so the tests wait for a matching state instead of reading one at once. The WebPanelTest cases
 * begin with a server already listening on loopback; the later ones build their own Program,
 * WebPanel or WebPanelModule for start-up and for modules that do not load. The default settings
 * file is shared by the tests, so those that write it must leave it removed.
 */
#include "remote/MessageRate.h"
#include "remote/PairingThrottle.h"
#include "remote/server/WebPanelSession.h"
#include "remote/ui/WebPanel.h"
#include "remote/ui/frmWebPanel.h"
#include "tests/remote/ui/WebPanelFixture.h"
#include "tests/ticket/ui/Zbar.h"

#include "operation/ui/EntryFrame.h"
#include "platform/ui/ErrorBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QTimer>
#include <QLineEdit>
#include <QSpinBox>
#include <QLabel>
#include <QMenu>

namespace {

TEST_F(WebPanelTest, ADeviceDrivesARouteFromResetToTheTerminusAndBack)
{
    auto device = pairedDevice();
    // A digit goes to the field chosen last: after "route" the digits make 12, and after "section"
    // the same digit1 makes section 1.
    for (const char *action : {"route", "digit1", "digit2", "section", "digit1"})
        device->press(action);
    ASSERT_TRUE(device->stateWhere([](const QJsonObject &s) {
        return s.value(QLatin1String("route")) == QLatin1String("12") && s.value(QLatin1String("section")) == QLatin1String("1");
    }));
    ASSERT_TRUE(pressUntilStop(*device, "reset", RouteFolder::stopName(1)));
    expectBoardAtRow(1);
    // Nine presses, one for each row from 2 to 10. Checking the fares and the strip each time
    // shows that the board moved along with the device's state.
    for (int row = 2; row <= 10; ++row) {
        const auto state = pressUntilStop(*device, "stepNext", RouteFolder::stopName(row));
        ASSERT_TRUE(state) << row;
        expectBoardAtRow(row);
    }
    // At the terminus データ送り stops silently; データ戻し goes back.
    QTest::qWait(1000 / MessageRate::PerSecond + 10);
    // Pressed directly, since the stop does not change and there is no new one to wait for. Had
    // this press gone past row 10, the step back would land on row 10 and not on 9.
    device->press("stepNext");
    ASSERT_TRUE(pressUntilStop(*device, "stepBack", RouteFolder::stopName(9)));
    expectBoardAtRow(9);
}

// A リセット holds the event loop through its 3 s lamp test, 系統設定 on the
// board's strip: the device is told before the pause, so it shows the lamp
// test as the board does, and then the first stop.
TEST_F(WebPanelTest, TheDeviceShowsTheLampTestOfAResetAsTheBoardDoes)
{
    auto device = pairedDevice();
    for (const char *action : {"route", "digit1", "digit2", "section", "digit1"})
        device->press(action);
    ASSERT_TRUE(device->stateWhere([](const QJsonObject &s) { return s.value(QLatin1String("section")) == QLatin1String("1"); }));
    QString boardInThePause;
    // Reads the strip during the pause itself; by the time pressUntilStop returns, the first stop
    // has replaced the lamp test.
    onSleep = [&] { boardInThePause = panel->shownChimei(); };
    // Marks where the reset's messages begin, so the states sent for the keypad presses are not
    // counted below.
    const qsizetype from = device->messages().size();
    ASSERT_TRUE(pressUntilStop(*device, "reset", RouteFolder::stopName(1)));
    EXPECT_EQ(boardInThePause, QStringLiteral("系統設定"));
    QStringList stops;
    for (qsizetype i = from; i < device->messages().size(); ++i) {
        if (device->messages()[i].value(QLatin1String("type")) == QLatin1String("state"))
            stops << device->messages()[i].value(QLatin1String("stop")).toString();
    }
    // Comparing the whole list checks the order as well, and that no further state was sent
    // between the two.
    EXPECT_EQ(stops, (QStringList{QStringLiteral("系統設定"), RouteFolder::stopName(1)}));
}

TEST_F(WebPanelTest, TheDeviceFollowsWhatTheDesktopPanelDoes)
{
    auto device = pairedDevice();
    resetOnKeypad(QStringLiteral("12"), QStringLiteral("1"));
    ASSERT_TRUE(device->stateWhere([](const QJsonObject &s) { return s.value(QLatin1String("stop")) == RouteFolder::stopName(1); }));
    // Steps forward from stop 1 to stop 2, this time with a click on the desktop.
    click(panel->Command2(1));
    ASSERT_TRUE(device->stateWhere([](const QJsonObject &s) { return s.value(QLatin1String("stop")) == RouteFolder::stopName(2); }));
    click(panel->Option4(2));
    click(panel->Check2());
    // Both values are asked of the same state, because the first click may be reported before the
    // second has taken effect.
    const auto state = device->stateWhere([](const QJsonObject &s) {
        return s.value(QLatin1String("backlight")).toInt() == 2 && s.value(QLatin1String("lateNight")).toBool();
    });
    ASSERT_TRUE(state);
    EXPECT_FALSE(state->value(QLatin1String("tapeUsable")).toBool()) << "no speech in this program";
}

TEST_F(WebPanelTest, WhatTheDesktopCannotPressTheDeviceCannotEither)
{
    auto device = pairedDevice();
    const auto first = device->stateWhere([](const QJsonObject &) { return true; });
    EXPECT_FALSE(first->value(QLatin1String("enabled")).toObject().value(QLatin1String("stepNext")).toBool());
    device->press("stepNext");
    device->press("clear");
    // Needs no route, so it is accepted. Messages on one socket arrive in order, so once its state
    // is back the two locked presses have been dealt with, and the checks below can tell that they
    // changed nothing.
    device->press("backlightOn1");
    ASSERT_TRUE(device->stateWhere([](const QJsonObject &s) { return s.value(QLatin1String("backlight")).toInt() == 1; }));
    EXPECT_EQ(operationState().CurrentRow, 0);
    EXPECT_FALSE(panel->Check1()->isChecked()) << "表示消去 is locked before a route is set";
}

// 設定... opens a modal dialog on the desktop: the device neither lists it
// nor can press it.
TEST_F(WebPanelTest, TheDeviceCannotOpenTheOptionsDialog)
{
    auto device = pairedDevice();
    const auto first = device->stateWhere([](const QJsonObject &) { return true; });
    ASSERT_TRUE(first);
    const QJsonObject enabled = first->value(QLatin1String("enabled")).toObject();
    EXPECT_TRUE(enabled.contains(QLatin1String("clear")));
    // Asks whether the key is there at all: reading its value would give false both for a missing
    // key and for a disabled one.
    EXPECT_FALSE(enabled.contains(QLatin1String("settings")));
    // Were it to open, the press would wait in the dialog until it closed.
    int opened = 0;
    QTimer watch;
    // A modal dialog runs its own event loop, in which this timer still fires. It closes the
    // dialog and counts it, so a dialog that opens fails the test instead of hanging it.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            ++opened;
            modal->done(QDialog::Accepted);
        }
    });
    watch.start(5);
    device->press("settings");
    // Sent after "settings" as a marker: its state shows that the earlier press has been handled.
    device->press("backlightOn2");
    ASSERT_TRUE(device->stateWhere([](const QJsonObject &s) { return s.value(QLatin1String("backlight")).toInt() == 2; }));
    EXPECT_EQ(opened, 0);
}

TEST_F(WebPanelTest, AKeyBringsTheKeypadForwardWhileTheListsAreInFront)
{
    // The double click puts the lists in front, which is mode 1; the device's keys must bring back
    // mode 0, both on screen and in the stored state.
    QTest::mouseDClick(panel->Frame1(1), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    ASSERT_EQ(panel->shownEntryFrameMode(), 1);
    auto device = pairedDevice();
    device->press("route");
    device->press("digit3");
    ASSERT_TRUE(device->stateWhere([](const QJsonObject &s) { return s.value(QLatin1String("route")) == QLatin1String("3"); }));
    EXPECT_EQ(panel->shownEntryFrameMode(), 0);
    EXPECT_EQ(operationState().EntryFrameMode, 0);
}

TEST_F(WebPanelTest, TheMenuOpensTheDialogWhoseSwitchListensAndShowsTheCode)
{
    // Default settings have the switch off, so this stops the server the fixture started and the
    // dialog opens with nothing listening.
    web().apply(WebPanelSettings{});
    ASSERT_FALSE(web().server().isListening());
    QMenu *menu = panel->panelMenu();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(340, 165), panel->mapToGlobal(QPoint(340, 165)));
    // sendEvent returns only when the event has been handled. The menu is visible afterwards, so
    // it is shown without waiting for a choice.
    QApplication::sendEvent(panel, &rightClick);
    ASSERT_TRUE(menu->isVisible());
    const QList<QAction *> entries = menu->actions();
    // The menu's first entry; the automatic run and the GTFS import follow it.
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.first()->text(), QStringLiteral("Webパネル(&W)..."));
    entries.first()->trigger();
    // Triggering an action from code does not close its menu, so it is hidden by hand.
    menu->hide();
    frmWebPanel *dialog = web().dialog();
    ASSERT_TRUE(dialog && dialog->isVisible());
    EXPECT_TRUE(dialog->lblCode()->text().isEmpty());

    QTest::keyClicks(dialog->txtAddress(), QStringLiteral("127.0.0.1"));
    // Selects the port already in the box, so that the typed digits replace it instead of being
    // added to it.
    dialog->txtPort()->selectAll();
    QTest::keyClicks(dialog->txtPort(), QString::number(freePort()));
    click(dialog->chkUseWebPanel());
    ASSERT_TRUE(web().server().isListening()) << web().lastError().toStdString();
    const WebPanelService &server = web().server();
    EXPECT_EQ(dialog->lblCode()->text(), QStringLiteral("コード: ") + web().server().pairingCode());
    // The click has already written the switch to disk; the test does not have to close the dialog
    // first.
    EXPECT_EQ(WebPanelSettings::load(WebPanelSettings::defaultFile()).enabled, true);
    if (Zbar::available()) {
        EXPECT_EQ(Zbar::decode(dialog->qrImage()), QStringList{QStringLiteral("QR-Code:") + server.pairingUrl()});
    }

    // The server now listens on another port than the fixture chose, and pairedDevice() pairs
    // through base.
    base = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server.port()));
    // Kept from before the pairing, because the code changes once a device has used it.
    const QString oldCode = web().server().pairingCode();
    auto device = pairedDevice();
    EXPECT_NE(dialog->lblCode()->text(), QStringLiteral("コード: ") + oldCode) << "a used code is replaced on screen";
    EXPECT_EQ(dialog->lblDevices()->text(), QStringLiteral("接続中の端末: 1台（登録 1台）"));
    // Forgets the paired device and closes its socket. The close code tells the client that it is
    // no longer paired, as opposed to an ordinary loss of the connection.
    click(dialog->cmdDropDevices());
    ASSERT_TRUE(device->waitClosed());
    EXPECT_EQ(device->closeCode(), WebPanelSession::CloseUnpaired);

    click(dialog->chkUseWebPanel());
    EXPECT_FALSE(web().server().isListening());
    EXPECT_FALSE(WebPanelSettings::load(WebPanelSettings::defaultFile()).enabled);
}

// A settings file that cannot be written (here a folder in its place) is
// said in a box when the switch is clicked, as the board's view settings
// are; the switch still works for this run.
TEST_F(WebPanelTest, ASettingsFileThatCannotBeSavedIsShown)
{
    QStringList boxes;
    // Collects the texts of the error boxes, so the test can count them and none waits for a user.
    ErrorBox::setSink([&boxes](const QString &, const QString &text) { boxes << text; });
    const QString file = WebPanelSettings::defaultFile();
    QFile::remove(file);
    // Makes a folder at the very path of the settings file, so opening that path for writing
    // fails.
    ASSERT_TRUE(QDir().mkpath(file));
    web().showDialog();
    frmWebPanel *dialog = web().dialog();
    // The fixture left the switch on, so this click turns it off. The server must stop even though
    // the change cannot be saved.
    click(dialog->chkUseWebPanel());
    EXPECT_FALSE(web().server().isListening());
    // The sink and the folder are cleared before the ASSERT, which would leave the test at once if
    // it failed. The fixture's destructor removes a file, not a folder.
    ErrorBox::setSink({});
    QDir(file).removeRecursively();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.first(), QStringLiteral("Webパネルの設定を保存できませんでした。\n") +
                                 SystemError{SystemError::FileAccess}.description());
}

// Posts a code and returns the raw reply, so that a test can look at the status of a refusal.
HttpReply tryCode(const QUrl &base, const QString &code)
{
    return httpRequest("POST", base.resolved(QUrl(QStringLiteral("/pair"))),
                       QJsonDocument(QJsonObject{{QStringLiteral("code"), code}}).toJson(),
                       {{"Content-Type", "application/json"}});
}

// A guesser's wrong codes suspend pairing: the dialog says so, and its
// 新しいコード makes a code the guesser never tried, which pairs at once.
TEST_F(WebPanelTest, WrongCodesShowInTheDialogAndANewCodeEndsTheSuspension)
{
    web().showDialog();
    frmWebPanel *dialog = web().dialog();
    ASSERT_TRUE(dialog && dialog->isVisible());
    EXPECT_FALSE(dialog->lblSuspended()->isVisible());
    const QString code = web().server().pairingCode();
    // Always six digits and never the right code: 042137 gives 042138, and 999999 wraps round to
    // 000000.
    const QString wrong = QString::number((code.toInt() + 1) % 1000000).rightJustified(6, u'0');
    // Each of the allowed wrong tries is answered 403; the one after them gets 429, which marks
    // the suspension.
    for (int i = 0; i < PairingThrottle::WrongTriesPerPeer; ++i)
        EXPECT_EQ(tryCode(base, wrong).status, 403) << i;
    EXPECT_EQ(tryCode(base, wrong).status, 429);
    EXPECT_TRUE(dialog->lblSuspended()->isVisible());
    EXPECT_TRUE(dialog->lblSuspended()->text().startsWith(QStringLiteral("コードの入力が続けて誤っています。")));
    EXPECT_EQ(tryCode(base, code).status, 429) << "the right code waits too";
    EXPECT_EQ(dialog->lblCode()->text(), QStringLiteral("コード: ") + code) << "the code on screen stays meanwhile";

    click(dialog->cmdNewCode());
    const QString fresh = web().server().pairingCode();
    EXPECT_NE(fresh, code);
    EXPECT_EQ(dialog->lblCode()->text(), QStringLiteral("コード: ") + fresh);
    EXPECT_FALSE(dialog->lblSuspended()->isVisible());
    // Pairs without any wait, so the new code has lifted the suspension for this same peer too.
    EXPECT_FALSE(pairWith(base, fresh).isEmpty());
}

TEST_F(WebPanelTest, TheDialogWarnsThatOnLoopbackNoPhoneCanReachIt)
{
    web().showDialog();
    const QString status = web().dialog()->lblStatus()->text();
    EXPECT_TRUE(status.contains(QStringLiteral("127.0.0.1"))) << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("スマートフォンやタブレットからは接続できません"))) << status.toStdString();
}

TEST_F(WebPanelTest, ThePanelsTitleSaysWhileADeviceIsConnected)
{
    // Read before any device connects, so it is the plain title to which the device count is
    // added.
    const QString title = panel->windowTitle();
    auto device = pairedDevice();
    EXPECT_EQ(panel->windowTitle(), title + QStringLiteral(" - Webパネル: 端末1台が接続中"));
    auto second = pairedDevice();
    EXPECT_EQ(panel->windowTitle(), title + QStringLiteral(" - Webパネル: 端末2台が接続中"));
    device->socket().close();
    second->socket().close();
    // The closing of the sockets reaches the server through the event loop, so the title is polled
    // until both devices are gone.
    EXPECT_TRUE(waitUntil([&] { return panel->windowTitle() == title; }));
}

TEST_F(WebPanelTest, TheServerStopsWithTheProgram)
{
    auto device = pairedDevice();
    // Answers yes to the question the panel asks on closing; the program then ends and takes the
    // server down with it.
    answerYes = true;
    panel->close();
    EXPECT_EQ(programEnds, 1);
    EXPECT_FALSE(web().server().isListening());
    EXPECT_TRUE(device->waitClosed());
}

TEST(WebPanelStart, AKeptSwitchStartsTheServerWithTheProgram)
{
    WebPanelSettings settings;
    settings.enabled = true;
    settings.port = freePort();
    settings.address = QStringLiteral("127.0.0.1");
    // Saved before the Program is made, as if an earlier run had left the switch on.
    ASSERT_FALSE(settings.save(WebPanelSettings::defaultFile()));
    options().resetToDefaults();
    QTemporaryDir folder;
    // Points the program's options at a file in a temporary folder, so the test does not touch a
    // real one.
    mdlIniIo::setFilePath(folder.filePath(QStringLiteral("482.in4")));
    {
        // The inner block destroys the Program before the options path and the settings file are
        // put back.
        Program program;
        EXPECT_FALSE(program.webPanel().server().isListening()) << "not before the start-up";
        program.startUp();
        EXPECT_TRUE(program.webPanel().server().isListening());
        EXPECT_EQ(program.webPanel().server().port(), settings.port);
        // Set before shutDown(), so the end of the program does nothing here and the test runs on
        // to its clean-up.
        program.setProgramEnd([] {});
        program.shutDown();
    }
    mdlIniIo::setFilePath(QString());
    QFile::remove(WebPanelSettings::defaultFile());
}

struct BrokenModule
{
    const char *name;
    // Null and empty mean different things: QByteArray() is null and selects the other library,
    // while "" is empty but not null and leaves the module's place without a file.
    QByteArray contents; // written to the module's place; null: the file of LUMICA_NOT_THE_MODULE
    // Only the beginning of the expected error; a path or the loader's own text may follow it.
    const char *message;
};

// Built on PanelFixture and not on WebPanelTest, so no server is set up beforehand and the test
// can make a WebPanel with a module of its own.
class WebPanelBrokenModule : public PanelFixture, public testing::WithParamInterface<BrokenModule>
{
protected:
    QString moduleFile() const
    {
        if (GetParam().contents.isNull())
            return QStringLiteral(LUMICA_NOT_THE_MODULE);
        const QString file = m_folder.filePath(QStringLiteral("webpanel.so"));
        QFile out(file);
        // With empty contents the file is never opened, so nothing is created and the returned
        // path leads nowhere.
        if (!GetParam().contents.isEmpty() && out.open(QIODevice::WriteOnly))
            out.write(GetParam().contents);
        return file;
    }
    QTemporaryDir m_folder;
};

// A module that is missing, is no library, or is not the web panel's: the
// switch clicked in the dialog stays on as the user set it, nothing
// listens, and the dialog says why, as it does for a taken port.
TEST_P(WebPanelBrokenModule, TheDialogSaysWhyTheWebPanelDidNotStart)
{
    // Lies in the test's own folder, so the clicks below leave the default settings file alone.
    const QString settingsFile = m_folder.filePath(QStringLiteral("webpanel.ini"));
    WebPanel web(*panel, settingsFile, moduleFile());
    web.showDialog();
    frmWebPanel *dialog = web.dialog();
    ASSERT_TRUE(dialog && dialog->isVisible());
    QTest::keyClicks(dialog->txtAddress(), QStringLiteral("127.0.0.1"));
    click(dialog->chkUseWebPanel());

    EXPECT_FALSE(web.server().isListening());
    EXPECT_TRUE(web.lastError().startsWith(QString::fromUtf8(GetParam().message))) << web.lastError().toStdString();
    QStringList shown;
    // Searches every label of the dialog, so the test does not depend on which one shows the
    // error.
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        shown << label->text();
    EXPECT_TRUE(shown.contains(web.lastError())) << shown.join(u'|').toStdString();
    EXPECT_TRUE(dialog->lblCode()->text().isEmpty());
    EXPECT_TRUE(dialog->qrImage().isNull());
    EXPECT_TRUE(WebPanelSettings::load(settingsFile).enabled) << "the next start tries again";

    // Switched off and on again, it says so again and still nothing listens.
    click(dialog->chkUseWebPanel());
    // Switching off clears the error, so the message found after the next click comes from a new
    // attempt to start.
    EXPECT_TRUE(web.lastError().isEmpty());
    click(dialog->chkUseWebPanel());
    EXPECT_TRUE(web.lastError().startsWith(QString::fromUtf8(GetParam().message)));
    EXPECT_FALSE(web.server().isListening());
}

// The three cases fail at successive steps: there is no file, the file is not a library, and the
// library loads but does not belong to this program.
INSTANTIATE_TEST_SUITE_P(
    Modules, WebPanelBrokenModule,
    testing::Values(BrokenModule{"Missing", "", "Webパネルの部品が見つかりません: /"},
                    BrokenModule{"NoLibrary", "not a shared object\n", "Webパネルの部品を読み込めません: "},
                    BrokenModule{"NotTheWebPanels", QByteArray(), "Webパネルの部品がこのプログラムに合いません: /"}),
    [](const auto &info) { return std::string(info.param.name); });

// A program that finds no module folder at all names the file it lacks.
TEST(WebPanelModuleFile, WithoutAFolderTheMissingFileIsNamed)
{
    WebPanelModule module(QString(), {}, {}, QString());
    // The error comes back as a value. It is compared whole, because here the bare file name
    // stands where the "Missing" case has a full path beginning with a slash.
    const auto error = module.start(QStringLiteral("127.0.0.1"), 0);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, QStringLiteral("Webパネルの部品が見つかりません: webpanel.so"));
    EXPECT_FALSE(module.isListening());
    EXPECT_EQ(module.port(), 0);
}

TEST(WebPanelQr, ThePictureReadsBackAsTheAddress)
{
    // Without the reader there is nothing to compare the picture with, so the test is skipped and
    // not failed.
    if (!Zbar::available())
        GTEST_SKIP() << "zbarimg is not installed";
    const QByteArray url = "http://192.168.10.20:8482/#code=042137";
    const QImage picture = frmWebPanel::qrPicture(url);
    ASSERT_FALSE(picture.isNull());
    // The reader puts the kind of symbol in front of the text. A list of exactly one entry also
    // shows that the picture holds a single code.
    EXPECT_EQ(Zbar::decode(picture), QStringList{QStringLiteral("QR-Code:") + QString::fromLatin1(url)});
}

} // namespace
