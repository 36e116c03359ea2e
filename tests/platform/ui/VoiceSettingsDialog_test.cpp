/*
 * Checks the dialog for adjusting a voice and the prompt that runs it for a caller. The dialog
 * works on its own values: settings() gives what the controls show, and the audition callback gets
 * the same values together with the trial text. The prompt writes them to the caller's settings
 * only after OK. Input goes through key presses and clicks on the controls, and a handler for a
 * modal window is registered before the click or call that opens it.
 */
#include "tests/ImeCommit.h"
#include "tests/QtPrinters.h"
#include "tests/WhenModalOpens.h"

#include "platform/ui/VoiceDialogPrompt.h"
#include "platform/ui/VoiceSettingsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QPushButton *button(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    // Looked up by its standard role, so the text on the button does not matter. The dialog must
    // contain a button box, as the result of the search is used unchecked.
    return dialog->findChild<QDialogButtonBox *>()->button(which);
}

VoiceSettings someSettings()
{
    VoiceSettings s;
    s.speed = 1.2;
    s.halfTone = 2;
    s.volumeDb = -3;
    return s;
}

TEST(VoiceSettingsDialogTest, ShowsTheSettingsAndAuditionsWhatIsShown)
{
    VoiceSettingsDialog dialog(nullptr, QStringLiteral("音声の調節"), someSettings());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("音声の調節"));
    EXPECT_EQ(dialog.settings(), someSettings());
    // someSettings() leaves allPass without a value, and the box stays disabled until
    // voiceOwnAllPass is clicked.
    EXPECT_FALSE(dialog.allPassBox()->isEnabled());

    QList<VoiceSettings> heard;
    QStringList tried;
    dialog.setAudition([&](const VoiceSettings &s, const QString &text) {
        heard << s;
        tried << text;
    });
    dialog.show();
    QTest::keyClick(dialog.speedBox(), Qt::Key_Up);   // one step of 0.05
    // One step here is 0.5, from 2 down to 1.5.
    QTest::keyClick(dialog.halfToneBox(), Qt::Key_Down);
    // This click has to come before the key press on the all-pass box, since a disabled widget
    // takes no keys.
    QTest::mouseClick(dialog.voiceOwnAllPass(), Qt::LeftButton);
    EXPECT_TRUE(dialog.allPassBox()->isEnabled());
    QTest::keyClick(dialog.allPassBox(), Qt::Key_Up);
    QTest::mouseClick(dialog.auditionButton(), Qt::LeftButton);

    ASSERT_EQ(heard.size(), 1);
    EXPECT_DOUBLE_EQ(heard[0].speed, 1.25);
    EXPECT_DOUBLE_EQ(heard[0].halfTone, 1.5);
    // An allPass without a value turns into -1 and fails the comparison.
    EXPECT_DOUBLE_EQ(heard[0].allPass.value_or(-1), 0.56);
    EXPECT_EQ(heard[0], dialog.settings());
    EXPECT_EQ(tried, QStringList{QString()}) << "nothing typed: the sample";
}

TEST(VoiceSettingsDialogTest, TheNameTypedIsWhatTheAuditionSays)
{
    VoiceSettingsDialog dialog(nullptr, QStringLiteral("音声の調節"), someSettings());
    QStringList tried;
    dialog.setAudition([&](const VoiceSettings &, const QString &text) { tried << text; });
    dialog.show();
    commitText(dialog.trialTextEdit(), QStringLiteral("港南町"));
    QTest::mouseClick(dialog.auditionButton(), Qt::LeftButton);
    // Selects the first name, so that the next text replaces it. The parts after that are added at
    // the cursor: 寿町, then 1, then 丁目.
    QTest::keyClick(dialog.trialTextEdit(), Qt::Key_A, Qt::ControlModifier);
    commitText(dialog.trialTextEdit(), QStringLiteral("寿町"));
    QTest::keyClicks(dialog.trialTextEdit(), QStringLiteral("1"));
    commitText(dialog.trialTextEdit(), QStringLiteral("丁目"));
    QTest::mouseClick(dialog.auditionButton(), Qt::LeftButton);
    EXPECT_EQ(tried, (QStringList{"港南町", "寿町1丁目"}));
    EXPECT_EQ(dialog.settings(), someSettings()) << "the name is no setting";
}

TEST(VoiceSettingsDialogTest, AVoiceFileThatIsNotThereIsRefusedOnOk)
{
    VoiceSettingsDialog dialog(nullptr, QStringLiteral("音声の調節"), VoiceSettings{});
    dialog.show();
    dialog.voiceFileEdit()->clear();
    QTest::keyClicks(dialog.voiceFileEdit(), QStringLiteral("/no/such/voice.htsvoice"));
    QString warning;
    whenModalOpens([&](QWidget *modal) {
        // The handler is given a plain widget, so anything but a message box is left alone and the
        // warning stays empty.
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            warning = box->text();
            box->accept();
        }
    });
    QTest::mouseClick(button(&dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(warning, QStringLiteral("声のファイルが見つかりません。"));
    EXPECT_TRUE(dialog.isVisible());
    // The result keeps its initial 0; an accepted dialog would have 1 and be hidden.
    EXPECT_EQ(dialog.result(), 0);
}

TEST(VoiceSettingsDialogTest, ThePromptKeepsTheChoiceOnlyWhenAccepted)
{
    QTemporaryDir dir;
    const QString voice = dir.filePath(QStringLiteral("mine.htsvoice"));
    QFile file(voice);
    // Opening for writing creates the file. Empty as it is, it passes the check made on OK.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    VoiceDialogPrompt prompt;
    QWidget owner;
    const auto noAudition = [](const VoiceSettings &, const QString &) {};

    VoiceSettings settings = someSettings();
    whenModalOpens([](QWidget *modal) {
        auto *dialog = qobject_cast<VoiceSettingsDialog *>(modal);
        QTest::keyClick(dialog->speedBox(), Qt::Key_Up);
        QTest::mouseClick(button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    EXPECT_FALSE(prompt.ask(&owner, QStringLiteral("音声の調節"), settings, noAudition));
    // The settings are still at speed 1.2, so the single step in the second round gives 1.25.
    EXPECT_EQ(settings, someSettings());

    QWidget *shownOwner = nullptr;
    whenModalOpens([&](QWidget *modal) {
        auto *dialog = qobject_cast<VoiceSettingsDialog *>(modal);
        // Read while the dialog is up, as it may be gone once ask returns; afterwards only the
        // pointer is compared.
        shownOwner = dialog->parentWidget();
        QTest::keyClick(dialog->speedBox(), Qt::Key_Up);
        QTest::keyClicks(dialog->voiceFileEdit(), voice);
        QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    });
    EXPECT_TRUE(prompt.ask(&owner, QStringLiteral("音声の調節"), settings, noAudition));
    EXPECT_EQ(shownOwner, &owner);
    EXPECT_DOUBLE_EQ(settings.speed, 1.25);
    EXPECT_EQ(settings.voiceFile, voice);
}

} // namespace
