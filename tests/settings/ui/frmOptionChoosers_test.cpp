/*
 * Works the options dialog with simulated clicks and keys, and checks what its choosers are asked
 * and what becomes of their answers. The choosers are replaced by lambdas that answer at once, so
 * no system dialog opens. An accepted answer goes into the option store and the matching widget,
 * while the board takes a new digit colour on OK. Tests that prepare option values write them to
 * the store and then call refreshFromOptions, so that the widgets match. The store is shared, and
 * the fixture resets it before and after each test.
 */
#include "OptionDialogFixture.h"

#include "settings/ui/FolderPage.h"
#include "settings/ui/PanelPage.h"
#include "settings/ui/SoundPage.h"

#include <QDir>
#include <QInputMethodEvent>
#include <QTemporaryDir>
#include <QUrl>

namespace {

class OptionChoosers : public OptionDialogTest
{
protected:
    // The file chooser answers `answer` and keeps what it was asked.
    void fileChooserAnswers(const QString &answer)
    {
        // The answer is captured by value because the lambda outlives this call. The captured this
        // stays valid, as TearDown takes the lambda out before the fixture is destroyed. Calling
        // again replaces the earlier answer.
        setFileChooser([this, answer](const FileChooserRequest &request) {
            asked << request;
            return answer;
        });
    }
    // Requests pile up over several presses, so a test that counts them has to clear the list
    // first.
    QList<FileChooserRequest> asked;
};

// Describes one "..." button: how to reach it, what it should ask and which option its answer goes
// into.
struct FileButtonCase
{
    const char *name;
    int page;
    int subPage; // the sound page's, or -1
    Option text;
    const char *title;
    QStringList filters;
};

QList<FileButtonCase> fileButtons()
{
    // The order matters, since the filters are compared as a list.
    const QStringList sounds = {QStringLiteral("Waveサウンド(*.wav)"),
                                QStringLiteral("MP3サウンド(*.mp3)"),
                                QStringLiteral("MIDIシーケンス(*.mid)")};
    const QStringList pictures = {QStringLiteral("ビットマップ(*.bmp)"),
                                  QStringLiteral("GIF画像(*.gif)"),
                                  QStringLiteral("JPEG画像(*.jpg)")};
    const char *const sound = "サウンドの選択";
    const char *const picture = "パネル画像の選択";
    return {
        {"cmdSelectSound(0)", 4, -1, Option::RouteSetSound, sound, sounds},
        {"cmdSelectSound(1)", 4, -1, Option::ResetSound, sound, sounds},
        {"cmdSelectSound(3)", 4, 0, Option::TapeSound, sound, sounds},
        {"cmdSelectSound(4)", 4, 0, Option::TapeSound1, sound, sounds},
        {"cmdSelectSound(5)", 4, 0, Option::TapeSound2, sound, sounds},
        {"cmdSelectSound(6)", 4, 0, Option::TapeSound3, sound, sounds},
        {"cmdSelectSound(7)", 4, 1, Option::StepSound, sound, sounds},
        {"cmdSelectSound(8)", 4, 1, Option::StepSound1, sound, sounds},
        {"cmdSelectSound(9)", 4, 1, Option::StepSound2, sound, sounds},
        {"cmdSelectSound(10)", 4, 1, Option::StepSound3, sound, sounds},
        {"Command6(0)", 1, -1, Option::PanelFileOff, picture, pictures},
        {"Command6(1)", 1, -1, Option::PanelFileOn1, picture, pictures},
        {"Command6(2)", 1, -1, Option::PanelFileOn2, picture, pictures},
    };
}

TEST_F(OptionChoosers, EachFileButtonAsksWithItsTitleAndFiltersAndTakesTheChoice)
{
    QTemporaryDir dir;
    options().choose(Option::PanelsOneByOne); // the picture buttons are shown
    dialog->refreshFromOptions();
    for (const FileButtonCase &c : fileButtons()) {
        SCOPED_TRACE(c.name);
        // The file need not exist: the chooser is expected to start in its folder, here the
        // temporary one.
        const QString old = dir.filePath(QStringLiteral("old"));
        options().setText(c.text, old);
        dialog->refreshFromOptions();
        page(c.page);
        // Rows with a sub-page need it opened as well, or the visibility check below fails.
        if (c.subPage >= 0)
            press(dialog->soundPage()->Option5(c.subPage));
        auto *button = named<QPushButton>(QString::fromUtf8(c.name));
        ASSERT_TRUE(button->isVisible());
        EXPECT_EQ(button->text(), QStringLiteral("..."));

        asked.clear();
        // An empty answer stands for a cancelled chooser.
        fileChooserAnswers(QString());
        press(button);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(asked[0].nameFilters, c.filters);
        EXPECT_EQ(asked[0].startFolder, QDir(dir.path()).absolutePath()) << "the folder of the current value";
        EXPECT_EQ(asked[0].owner, dialog.get());
        EXPECT_EQ(options().text(c.text), old) << "cancelled: nothing changes";
        EXPECT_EQ(control<QLineEdit>(c.text)->text(), old);

        // The button's name makes the path different in each round, such as
        // /media/ルミカ/cmdSelectSound(0).dat. The ending matches none of the filters, so this also
        // pins that the answer is taken as it comes.
        const QString chosen = QStringLiteral("/media/ルミカ/%1.dat").arg(QString::fromUtf8(c.name));
        fileChooserAnswers(chosen);
        press(button);
        EXPECT_EQ(options().text(c.text), chosen);
        EXPECT_EQ(control<QLineEdit>(c.text)->text(), chosen);
    }
}

TEST_F(OptionChoosers, FolderButtonsAskForAFolderAndACancelChangesNothing)
{
    QTemporaryDir dir;
    // The index is shared with the buttons: Command3(0) fills the fare folder and Command3(1) the
    // tape folder.
    const Option folders[] = {Option::FareFolder, Option::TapeFolder};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        options().setText(folders[i], dir.path());
        dialog->refreshFromOptions();
        // The first lambda refers to this list, which ends with the loop body; the second lambda
        // replaces it before that.
        QList<FolderChooserRequest> folderAsks;
        setFolderChooser([&](const FolderChooserRequest &request) {
            folderAsks << request;
            return QString();
        });
        press(dialog->folderPage()->Command3(i));
        ASSERT_EQ(folderAsks.size(), 1);
        EXPECT_EQ(folderAsks[0].prompt, QStringLiteral("フォルダーを選択してください"));
        // Here the chooser starts in the option's own value, where the file buttons start in the
        // folder containing it.
        EXPECT_EQ(folderAsks[0].startFolder, QDir(dir.path()).absolutePath());
        EXPECT_EQ(options().text(folders[i]), dir.path());

        // %1 is a legal part of a folder name. If the path were used as a format string, a call to
        // arg would replace it.
        setFolderChooser([](const FolderChooserRequest &) { return QStringLiteral("/srv/バス/%1"); });
        press(dialog->folderPage()->Command3(i));
        EXPECT_EQ(options().text(folders[i]), QStringLiteral("/srv/バス/%1"));
        EXPECT_EQ(control<QLineEdit>(folders[i])->text(), QStringLiteral("/srv/バス/%1"));
    }
}

TEST_F(OptionChoosers, OpenButtonsHandTheFolderToTheDesktopAndIgnoreFailures)
{
    QTemporaryDir fares, tapes;
    options().setText(Option::FareFolder, fares.path());
    options().setText(Option::TapeFolder, tapes.path());
    dialog->refreshFromOptions();
    QList<QUrl> opened;
    setUrlOpener([&](const QUrl &url) {
        opened << url;
        // Reports that the folder could not be opened, the case in which a message might be
        // expected.
        return false;
    });
    EXPECT_EQ(dialog->folderPage()->Command10(0)->text(), QStringLiteral("上記運賃データの場所をエクスプローラで開く"));
    EXPECT_EQ(dialog->folderPage()->Command10(1)->text(), QStringLiteral("上記放送用データの場所をエクスプローラで開く"));
    press(dialog->folderPage()->Command10(0));
    press(dialog->folderPage()->Command10(1));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(QDir(fares.path()).absolutePath()));
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(QDir(tapes.path()).absolutePath()));
    EXPECT_TRUE(dialog->isVisible()) << "no message, nothing else happens";
    // A message box would have become the active modal widget in the dialog's place.
    EXPECT_EQ(QApplication::activeModalWidget(), dialog.get()) << "no message box over it";
}

TEST_F(OptionChoosers, AChosenDigitColourRecoloursThePreviewAtOnceAndTheBoardOnlyAfterOK)
{
    // Index 16 is the last entry the settings file stores, so handing over too few colours would
    // show.
    options().customColors()[16] = 0x0A0B0C;
    CustomColours seen{};
    std::int32_t offered = 0;
    // Both colours and custom colours go in and come back through the references; a result of 1
    // means accepted and 0 cancelled. The fake copies what it was given before it overwrites
    // anything.
    setColourChooser([&](QWidget *, std::int32_t &colour, CustomColours &custom) -> std::int32_t {
        offered = colour;
        seen = custom;
        colour = 0x3366FF;
        custom[3] = 0x111111;
        return 1;
    });
    page(2);
    auto *lit = control<ColourFaceButton>(Option::DegitLitColour);
    press(lit);
    EXPECT_EQ(offered, 0x72D2F8) << "the chooser starts at the button's colour";
    EXPECT_EQ(seen[16], 0x0A0B0C) << "and sees the custom colours";
    EXPECT_EQ(options().colour(Option::DegitLitColour), 0x3366FFu);
    EXPECT_EQ(options().customColors()[3], 0x111111);
    EXPECT_EQ(lit->face(), 0x3366FFu);
    EXPECT_EQ(dialog->M_Degit1()->DegitForeColor(), 0x3366FFu);
    EXPECT_EQ(board->Degit(1)->DegitForeColor(), 0x72D2F8u) << "not on the board before OK";

    // OK is the step that carries the colour from the store to the board. Three cells serve as a
    // sample, and TimeDegit has a check of its own because it is reached through a different
    // accessor.
    press(dialog->Command4());
    EXPECT_FALSE(dialog->isVisible());
    for (int i : {1, 30, 60})
        EXPECT_EQ(board->Degit(i)->DegitForeColor(), 0x3366FFu) << i;
    EXPECT_EQ(board->TimeDegit(0)->DegitForeColor(), 0x3366FFu);
}

TEST_F(OptionChoosers, EveryColourButtonWorksAndACancelledChooserChangesNothing)
{
    const Option colours[] = {Option::LabelColourOff, Option::LabelColourOn1, Option::LabelColourOn2,
                              Option::DegitBackColour, Option::DegitUnlitColour, Option::DegitLitColour,
                              Option::ChimeiBackColour, Option::ChimeiTextColour};
    options().setCheck(Option::ShowTicketLabels, 1); // Frame3's buttons take clicks
    dialog->refreshFromOptions();
    // A copy, not a reference, as it has to keep the colours from before any chooser runs. It
    // holds for all rounds because the accepting chooser leaves the custom colours alone.
    const CustomColours customBefore = options().customColors();
    for (Option colour : colours) {
        SCOPED_TRACE(optionControlName(colour));
        auto *button = control<ColourFaceButton>(colour);
        // The page follows from the order of the Option values: up to LabelColourOn2 it is 1, up
        // to DegitLitColour 2, beyond that 3. DegitUnlitColour, for example, fails the first
        // comparison and passes the second. Reordering the enumerators would open the wrong page.
        page(colour <= Option::LabelColourOn2 ? 1 : colour <= Option::DegitLitColour ? 2 : 3);
        const std::uint32_t before = options().colour(colour);
        // Read anew in each round, since a colour accepted in an earlier one may have changed the
        // preview.
        const std::uint32_t previewBack = dialog->M_Degit1()->BackColor();
        // A chooser that scribbles and then reports a cancel.
        setColourChooser([](QWidget *, std::int32_t &c, CustomColours &custom) -> std::int32_t {
            // Both arguments are overwritten before the cancel, so the test fails if the chooser's
            // changes get into the store regardless of its result.
            c = 0x123456;
            custom.fill(0x654321);
            return 0;
        });
        press(button);
        EXPECT_EQ(options().colour(colour), before);
        EXPECT_EQ(button->face(), before);
        EXPECT_EQ(options().customColors(), customBefore);
        EXPECT_EQ(dialog->M_Degit1()->BackColor(), previewBack);

        setColourChooser([](QWidget *, std::int32_t &c, CustomColours &) -> std::int32_t {
            c = 0x00ABCDEF;
            return 1;
        });
        press(button);
        EXPECT_EQ(options().colour(colour), 0xABCDEFu);
        EXPECT_EQ(button->face(), 0xABCDEFu);
    }
    // By now the eight options all hold ABCDEF, so these lines show that accepted colours reached
    // the preview.
    EXPECT_EQ(dialog->M_Degit1()->BackColor(), 0xABCDEFu);
    EXPECT_EQ(dialog->M_Degit1()->BaseForeColor(), 0xABCDEFu);
}

TEST_F(OptionChoosers, GetBtnColorPicksForTheButtonItIsGiven)
{
    setColourChooser([](QWidget *, std::int32_t &c, CustomColours &) -> std::int32_t {
        c = 0x0000AA;
        return 1;
    });
    // Called directly, with no page opened and no click: the button passed in decides which option
    // changes. The text colour beside it keeps its default.
    dialog->GetBtnColor(control<ColourFaceButton>(Option::ChimeiBackColour));
    EXPECT_EQ(options().colour(Option::ChimeiBackColour), 0x0000AAu);
    EXPECT_EQ(options().colour(Option::ChimeiTextColour), 0x00FFFFu);
}

TEST_F(OptionChoosers, TypedTextBecomesTheOptionUnchecked)
{
    // Latin text comes from keys, Japanese from the input method's commit.
    struct Case { Option text; int page; const char *keys; const char *committed; };
    // The texts hold what a check or clean-up would touch: a trailing backslash, characters that
    // some systems forbid in names, and blanks at both ends. The last row uses both ways of input
    // in turn and must give step.MP3の音.
    const Case cases[] = {
        {Option::FareFolder, 0, "C:\\fare data\\", nullptr},
        {Option::TapeFolder, 0, "no such folder ?*<>|", nullptr},
        {Option::TapeFolder, 0, nullptr, "放送　データ"},
        {Option::RouteSetSound, 4, "  ding.wav  ", nullptr},
        {Option::StepSound, 4, "step.MP3", "の音"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(optionControlName(c.text));
        page(c.page);
        auto *box = control<QLineEdit>(c.text);
        // TapeFolder comes up twice, and without clearing, its second text would be added to the
        // first.
        box->clear();
        box->setFocus();
        QString typed;
        if (c.keys) {
            QTest::keyClicks(box, QString::fromUtf8(c.keys));
            typed += QString::fromUtf8(c.keys);
        }
        if (c.committed) {
            QInputMethodEvent commit;
            commit.setCommitString(QString::fromUtf8(c.committed));
            QApplication::sendEvent(box, &commit);
            typed += QString::fromUtf8(c.committed);
        }
        // Nothing has been confirmed and the focus has not moved on, so the option has to follow
        // the edit itself.
        EXPECT_EQ(options().text(c.text), typed);
        EXPECT_TRUE(dialog->isVisible());
    }
}

TEST_F(OptionChoosers, ListsTakeTheEntryPickedInTheirView)
{
    // Both check boxes are on before the lists are used: a disabled list ignores the click, and
    // pick then stops at its first assertion.
    options().setCheck(Option::ShowTicketLabels, 1);
    options().setCheck(Option::InfoDataColumn, 1);
    dialog->refreshFromOptions();
    struct Case { Option list; int page; int row; };
    // Rows count from 0, so 149 is the 150th entry; pick scrolls such a far entry into view before
    // clicking it.
    const Case cases[] = {
        {Option::NumberingStyle, 1, 7},
        {Option::InfoDataColumnNumber, 2, 149},
        {Option::InfoDataColumnCell, 2, 59},
        {Option::ChimeiFont, 3, 4},
        {Option::StepSoundColumn, 4, 61},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(optionControlName(c.list));
        page(c.page);
        // A failed assertion in pick ends pick alone, and the comparison below still runs. The
        // stored index must equal the row, with no offset.
        pick(control<QComboBox>(c.list), c.row);
        EXPECT_EQ(options().listIndex(c.list), c.row);
    }
}

} // namespace
