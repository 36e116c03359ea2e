/*
 * Follows whole visits to the option dialog, from opening it to what OK leaves on the board and in
 * the option store. The first tests use the fixture's dialog and board; NewUserVisit builds a
 * complete Program and opens the dialog through a button of its panel. Opening a modal dialog
 * blocks the caller, so visitModally() plants the user's actions in a timer that runs inside it
 * and then presses OK. Choosers are replaced by lambdas in global hooks, which are set before they
 * are needed and have to be cleared again.
 */
#include "OptionDialogFixture.h"

#include "operation/ui/frmCtl.h"
#include "program/Program.h"
#include "program/mdlIniIo.h"
#include "settings/ui/PanelPage.h"
#include "ticket/ui/SeirikenDatePanel.h"
#include "ticket/ui/SeirikenPluginPage.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

TEST_F(OptionDialogTest, OkAppliesTheOptionsToTheBoardAndHides)
{
    page(1);
    tick(control<QCheckBox>(Option::ShowTicketLabels));
    EXPECT_FALSE(board->lblSeiriNum(1)->isVisibleTo(board.get())) << "nothing on the board before OK";
    press(dialog->Command4());
    EXPECT_FALSE(dialog->isVisible());
    for (int i : {1, 60})
        EXPECT_TRUE(board->lblSeiriNum(i)->isVisibleTo(board.get())) << i;
}

TEST_F(OptionDialogTest, EscapeAndTheWindowSystemsCloseLeaveItOpen)
{
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    // close() returns false when the dialog refuses the close event, so the refusal shows in the
    // result as well as on screen.
    EXPECT_FALSE(dialog->close());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(OptionDialogTest, EnterInATextBoxPressesNoButton)
{
    // Counts the chooser calls. QDialog by default lets Enter press a button, and a button that
    // browses for a path would call a chooser; a count of 0 shows that none did.
    int asked = 0;
    setFolderChooser([&](const FolderChooserRequest &) {
        ++asked;
        return QString();
    });
    setFileChooser([&](const FileChooserRequest &) {
        ++asked;
        return QString();
    });
    for (int p : {0, 4}) {
        page(p);
        auto *box = control<QLineEdit>(p == 0 ? Option::FareFolder : Option::RouteSetSound);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("abc"));
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Enter);
    }
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(dialog->isVisible());
    // The typed text is in the store although OK was not pressed: edits arrive there at once, and
    // only the board waits for OK.
    EXPECT_EQ(options().text(Option::FareFolder), QStringLiteral("abc"));
}

// Runs `visit` inside the modal dialog, then presses OK (whatever the visit
// found, so a failing check never leaves the dialog up).
void visitModally(frmOption &dialog, std::function<void()> visit, std::function<void()> open)
{
    bool visited = false;
    // open() blocks in the dialog's own event loop, so the zero timer is set before it and fires
    // inside it. The locals captured by reference are still alive then. A fatal check in visit
    // leaves just that lambda, so the click on OK still follows and open() can return.
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        visit();
        visited = true;
        QTest::mouseClick(dialog.Command4(), Qt::LeftButton);
    });
    open();
    EXPECT_TRUE(visited);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(OptionDialogTest, EscapeInTheModalDialogDoesNotEndIt)
{
    // The fixture has the dialog up without a modal loop; hiding it lets showOptions() open it
    // afresh.
    dialog->hide();
    visitModally(*dialog, [&] {
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), dialog.get());
    }, [&] { dialog->showOptions(); });
}

TEST_F(OptionDialogTest, ASecondShowingKeepsTheFirstVisitsValues)
{
    dialog->hide();
    visitModally(*dialog, [&] {
        page(3);
        tick(control<QCheckBox>(Option::ChimeiBold));
        page(0);
        QTest::keyClicks(control<QLineEdit>(Option::TapeFolder), QStringLiteral("/tapes"));
        page(4);
        tick(control<QRadioButton>(Option::StepSoundSync));
    }, [&] { dialog->showOptions(); });
    visitModally(*dialog, [&] {
        EXPECT_TRUE(control<QCheckBox>(Option::ChimeiBold)->isChecked());
        EXPECT_EQ(control<QLineEdit>(Option::TapeFolder)->text(), QStringLiteral("/tapes"));
        EXPECT_TRUE(control<QRadioButton>(Option::StepSoundSync)->isChecked());
        EXPECT_FALSE(control<QRadioButton>(Option::StepSoundAsync)->isChecked());
        EXPECT_TRUE(dialog->Frame1(4)->isVisible()) << "and the page last shown";
    }, [&] { dialog->showOptions(); });
    EXPECT_EQ(options().check(Option::ChimeiBold), 1);
    EXPECT_TRUE(options().isChosen(Option::StepSoundSync));
}

// A new user opens 設定..., sets the fare folder, the ticket-number labels,
// user panel pictures and the digit colours, presses OK; the board shows all
// of it, and the dialog shows it again on the next visit.
class NewUserVisit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // options() is one store for the whole process, so it goes back to its defaults before
        // Program starts, and again in TearDown() for the next test.
        options().resetToDefaults();
        // No settings file at start; what an exit saves stays in the test's folder.
        mdlIniIo::setFilePath(m_settings.filePath(QStringLiteral("482.in4")));
        program = std::make_unique<Program>();
        program->setProgramEnd([] {});
        program->panel().setExitQuestion([] { return true; });
        program->startUp();
    }
    void TearDown() override
    {
        // The chooser lambdas may refer to locals of the test body, which are gone by now, so they
        // are dropped before the program is taken down.
        setFileChooser({});
        setFolderChooser({});
        setColourChooser({});
        // The program goes while the settings path still points into the test's folder. In the
        // other order, a save during its destruction could land elsewhere.
        program.reset();
        mdlIniIo::setFilePath(QString());
        options().resetToDefaults();
    }
    template <typename T>
    T *control(Option option) const
    {
        // Looks the widget up by the object name that belongs to the option. findChild() gives
        // null if no child has both that name and the class T, so T must be the widget's class or
        // a base of it.
        return program->optionDialog().findChild<T *>(QString::fromLatin1(optionControlName(option)));
    }
    void page(int i) { QTest::mouseClick(program->optionDialog().Option1(i), Qt::LeftButton); }
    void openSettings(std::function<void()> visit)
    {
        visitModally(program->optionDialog(), std::move(visit),
                     [this] { QTest::mouseClick(program->panel().Command4(), Qt::LeftButton); });
    }
    // Picks `colour` through the colour chooser for the button of `option`.
    void chooseColour(Option option, std::int32_t colour)
    {
        // The colour goes back through the reference c, and the 1 reports that one was picked. The
        // lambda holds colour by value, because it stays installed after this function returns.
        setColourChooser([colour](QWidget *, std::int32_t &c, CustomColours &) -> std::int32_t {
            c = colour;
            return 1;
        });
        QTest::mouseClick(control<ColourFaceButton>(option), Qt::LeftButton);
    }

    // Declared before program, so that the folder would outlive it in the destructor as well.
    QTemporaryDir m_settings;
    std::unique_ptr<Program> program;
};

TEST_F(NewUserVisit, EverythingChosenReachesTheBoardAndStaysInTheDialog)
{
    QTemporaryDir fares;
    const QString picture = QStringLiteral(LUMICA_TEST_DATA "/red_800x400.gif");
    setFolderChooser([&](const FolderChooserRequest &) { return fares.path(); });
    setFileChooser([&](const FileChooserRequest &) { return picture; });
    Form1 &board = program->board();

    openSettings([&] {
        QTest::mouseClick(program->optionDialog().folderPage()->Command3(0), Qt::LeftButton);
        page(1);
        tick(control<QCheckBox>(Option::ShowTicketLabels));
        // Entry 3 is 「なし」、2,3... 60: the first place reads なし and the second starts at 2, which is
        // what labels 1 and 2 are checked for after OK.
        pick(control<QComboBox>(Option::NumberingStyle), 3);
        chooseColour(Option::LabelColourOff, 0x0000FF);
        tick(control<QRadioButton>(Option::PanelsOneByOne));
        tick(control<QRadioButton>(Option::PanelOffUser));
        QTest::mouseClick(program->optionDialog().panelPage()->Command6(0), Qt::LeftButton);
        page(2);
        chooseColour(Option::DegitBackColour, 0x202020);
        chooseColour(Option::DegitLitColour, 0x00FF00);
        EXPECT_EQ(program->optionDialog().M_Degit1()->DegitForeColor(), 0x00FF00u) << "the preview follows at once";
        // Before OK the board keeps its default digit colour; only the preview has changed.
        EXPECT_EQ(board.Degit(1)->DegitForeColor(), 0x72D2F8u);
    });

    EXPECT_EQ(options().text(Option::FareFolder), fares.path());
    EXPECT_TRUE(board.lblSeiriNum(1)->isVisibleTo(&board));
    EXPECT_EQ(board.lblSeiriNum(1)->text(), QStringLiteral("な し"));
    EXPECT_EQ(board.lblSeiriNum(2)->text(), QStringLiteral("２"));
    // Option colours hold red in the lowest byte, so the 0x0000FF picked above is pure red,
    // QColor(0xFF, 0, 0).
    EXPECT_EQ(board.lblSeiriNum(1)->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0))
        << "backlight OFF takes the OFF colour";
    EXPECT_EQ(board.picture().pixelColor(10, 10), QImage(picture).pixelColor(10, 10)) << "the user's OFF picture";
    EXPECT_NE(board.picture(), board.imgRes(0));
    EXPECT_EQ(board.Degit(60)->BackColor(), 0x202020u);
    EXPECT_EQ(board.Degit(60)->DegitForeColor(), 0x00FF00u);

    openSettings([&] {
        frmOption &dialog = program->optionDialog();
        EXPECT_EQ(control<QLineEdit>(Option::FareFolder)->text(), fares.path());
        EXPECT_TRUE(control<QCheckBox>(Option::ShowTicketLabels)->isChecked());
        EXPECT_TRUE(dialog.panelPage()->Frame3()->isEnabled());
        EXPECT_EQ(control<QComboBox>(Option::NumberingStyle)->currentIndex(), 3);
        EXPECT_EQ(control<ColourFaceButton>(Option::LabelColourOff)->face(), 0x0000FFu);
        EXPECT_TRUE(control<QRadioButton>(Option::PanelsOneByOne)->isChecked());
        // The dialog comes back on page 2, the last one clicked, so the panel page is down and
        // isVisibleTo() has to stand in for isVisible().
        EXPECT_TRUE(dialog.panelPage()->Frame6(0)->isVisibleTo(dialog.panelPage()));
        EXPECT_TRUE(control<QRadioButton>(Option::PanelOffUser)->isChecked());
        EXPECT_EQ(control<QLineEdit>(Option::PanelFileOff)->text(), picture);
        EXPECT_EQ(control<ColourFaceButton>(Option::DegitLitColour)->face(), 0x00FF00u);
        EXPECT_EQ(dialog.M_Degit1()->BackColor(), 0x202020u);
    });
}

} // namespace

// The ticket page as the program builds it, with its embedded plug-in and
// date pages: Enter anywhere on it presses no button, and Tab runs down the
// page from the preview switch.
TEST_F(NewUserVisit, EnterOnTheTicketPageOpensNoChooser)
{
    int asked = 0;
    setFileChooser([&](const FileChooserRequest &) {
        ++asked;
        return QString();
    });
    setDateChooser([&](QWidget *, const QDate &) -> std::optional<QDate> {
        ++asked;
        return std::nullopt;
    });
    openSettings([&] {
        page(5);
        auto *use = control<QCheckBox>(Option::UseSeiriPrev);
        tick(use);
        // The embedded page shows only with the preview switch on, and key presses on hidden
        // controls would prove nothing.
        ASSERT_TRUE(program->seirikenPage().txtSeiriPlgDir()->isVisible());
        const QList<QWidget *> targets{program->seirikenPage().txtSeiriPlgDir(), use,
                                       program->seirikenDates().Option4(0), program->seirikenDates().Option4(2)};
        for (QWidget *target : targets) {
            target->setFocus();
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
                QTest::keyClick(target, key);
            EXPECT_TRUE(program->optionDialog().isVisible());
        }
    });
    // TearDown() clears the file, folder and colour choosers but not this one, whose lambda refers
    // to the local asked.
    setDateChooser({});
    EXPECT_EQ(asked, 0);
}

TEST_F(NewUserVisit, TabRunsDownTheTicketPage)
{
    QList<QWidget *> visited;
    openSettings([&] {
        page(5);
        auto *use = control<QCheckBox>(Option::UseSeiriPrev);
        tick(use);
        use->setFocus();
        QWidget *at = use;
        // Twelve steps are more than the five controls checked below, so others may stand between
        // them. The walk ends early if nothing has the focus.
        for (int i = 0; i < 12 && at; ++i) {
            QTest::keyClick(at, Qt::Key_Tab);
            at = program->optionDialog().focusWidget();
            visited << at;
        }
    });
    SeirikenPluginPage &plugins = program->seirikenPage();
    SeirikenDatePanel &dates = program->seirikenDates();
    ASSERT_FALSE(visited.isEmpty());
    EXPECT_EQ(visited.first(), plugins.txtSeiriPlgDir()) << "from the switch straight to the plug-in";
    // Every control of the page, in the order they stand from top to bottom.
    const QList<QWidget *> downThePage{plugins.txtSeiriPlgDir(), plugins.Command1(), plugins.List1(),
                                       dates.Option4(0), dates.Command7()};
    // Each control must come later in the walk than the one before it. Starting at -1 also catches
    // a first control that was never reached, since indexOf() then gives -1 and -1 > -1 is false.
    qsizetype at = -1;
    for (QWidget *w : downThePage) {
        const qsizetype found = visited.indexOf(w);
        EXPECT_GT(found, at) << w->metaObject()->className() << " " << w->objectName().toStdString();
        // Keeps the furthest place after a failure. With places 0, 1, -1, 3 the third control
        // fails and at stays 1, so the fourth is still measured against a real place.
        at = std::max(at, found);
    }
}
