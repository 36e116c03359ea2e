/*
 * Drives the plug-in page and the date panel as real widgets: mouse clicks and key strokes go in,
 * and the tests read back the widgets, the option store, the company combo and the preview size.
 * The fixture builds page and panel over one OptionValues, and replaces the error box and both
 * choosers with lambdas that record what they get or answer from its fields. A test sets the
 * answer first and clicks afterwards, because the answer is read during the click. Two tests leave
 * a replacement out and close a real modal dialog from a callback armed before the click.
 */
#include "tests/WhenModalOpens.h"
#include "tests/ticket/PluginText.h"

#include "platform/ui/Dlg111.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Lk3FileDlg.h"
#include "settings/OptionValues.h"
#include "ticket/ui/CrossButton.h"
#include "ticket/ui/SeirikenDatePanel.h"
#include "ticket/ui/SeirikenPluginPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One error box as the sink received it. The defaulted equality lets a whole QList of boxes be
// compared at once, so an extra or missing box fails the check as well as a wrong text.
struct Box
{
    QString title;
    QString text;
    bool operator==(const Box &) const = default;
};

// The page over its own option store, a company list and preview size that
// stand for the panel's, and choosers that answer what the test says.
class PageTest : public testing::Test
{
protected:
    // The lambdas hold this and read chosenFile and chosenDate only when called, so a test may
    // change either answer between clicks. The page gets the address of companies and a callback
    // that writes previewSize.
    PageTest()
    {
        ErrorBox::setSink([this](const QString &title, const QString &text) { boxes << Box{title, text}; });
        setFileChooser([this](const FileChooserRequest &request) {
            requests << request;
            return chosenFile;
        });
        setDateChooser([this](QWidget *, const QDate &) { return chosenDate; });
        page = std::make_unique<SeirikenPluginPage>(
            options, SeirikenPanelLink{&companies, [this](const QSize &size) { previewSize = size; }});
        dates = std::make_unique<SeirikenDatePanel>(options);
        page->show();
        dates->show();
    }

    // The sink and the choosers are not owned by the fixture and still hold its this pointer. They
    // must be reset here, before the members go, or a later test could call into a destroyed
    // fixture.
    ~PageTest() override
    {
        ErrorBox::setSink(nullptr);
        setFileChooser({});
        setDateChooser({});
    }

    static void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Sets the chooser's answer, then presses the button that asks for it. An empty name stands
    // for a cancelled chooser.
    void choose(const QString &file)
    {
        chosenFile = file;
        click(page->Command1());
    }

    // Writes the bytes to a new file, p1.4SP, then p2.4SP and so on, so that two calls in one test
    // never share a file. The QFile closes as the function returns, so the content is complete
    // before the page reads it.
    QString written(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("p%1.4SP").arg(++m_files));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    QStringList listLines() const
    {
        QStringList lines;
        for (int i = 0; i < page->List1()->count(); ++i)
            lines << page->List1()->item(i)->text();
        return lines;
    }

    QStringList companyNames() const
    {
        QStringList names;
        for (int i = 0; i < companies.count(); ++i)
            names << companies.itemText(i);
        return names;
    }

    // The order of the members matters: they are destroyed from the last to the first, so page and
    // dates go before the options and the combo they refer to.
    OptionValues options;
    QComboBox companies;
    // Starts at the size the plain sample gives. A check for 220 x 93 therefore proves a change
    // only after another size has been set, as the first choice of kNw7 does with its height of
    // 112.
    QSize previewSize{220, 93};
    QString chosenFile;
    // Without a value the date chooser answers as if it had been cancelled.
    std::optional<QDate> chosenDate;
    QList<FileChooserRequest> requests;
    QList<Box> boxes;
    std::unique_ptr<SeirikenPluginPage> page;
    std::unique_ptr<SeirikenDatePanel> dates;

private:
    QTemporaryDir m_dir;
    int m_files = 0;
};

// The two samples differ in what the tests look at: kNw7 gives ten list lines, three company names
// and a height of 112, while kPlain gives six lines, no names and 93.
const QString kNw7 = PluginText::samplePath("nw7-3corp.4SP");
const QString kPlain = PluginText::samplePath("plain.4SP");

// A plug-in restored with the settings, its page not shown yet: the page
// and the panel have what the plug-in can do at once; its remarks are in
// their box by the time the page first shows.
TEST_F(PageTest, APluginLoadedUnseenShowsItsRemarksWhenThePageFirstShows)
{
    // The constructor has already shown the page, so it is hidden before the load to make the case
    // of an unseen page.
    page->hide();
    ASSERT_EQ(page->SetPlgin(kNw7), 1);
    EXPECT_EQ(listLines().size(), 10);
    EXPECT_EQ(companyNames().size(), 3);
    auto *box = page->findChild<QPlainTextEdit *>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->toPlainText().isEmpty()) << "nothing is laid out for a page nobody sees";
    page->show();
    EXPECT_TRUE(box->toPlainText().startsWith(QStringLiteral("NW-7 バーコード付き")));

    // Shown, a newly chosen plug-in's remarks come at once; the clear button empties them.
    ASSERT_EQ(page->SetPlgin(kPlain), 1);
    // Only the absence of the earlier remarks is checked, so the plain sample's own remarks may
    // change freely.
    EXPECT_FALSE(box->toPlainText().startsWith(QStringLiteral("NW-7 バーコード付き")));
    QTest::mouseClick(page->Command11(), Qt::LeftButton);
    EXPECT_TRUE(box->toPlainText().isEmpty());
}

TEST_F(PageTest, ChosenPluginFillsPageAndPanel)
{
    // An entry from before the load. The exact comparison with three names below fails if loading
    // adds to the combo instead of replacing its content.
    companies.addItem(QStringLiteral("前の社名"));
    choose(kNw7);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(page->txtSeiriPlgDir()->text(), kNw7);
    EXPECT_EQ(options.text(Option::SeiriPlugin), kNw7);
    EXPECT_EQ(listLines().size(), 10);
    EXPECT_EQ(listLines().last(), QStringLiteral("社名切り替え:---> 可能"));
    EXPECT_TRUE(page->txtPlginComment()->toPlainText().startsWith(QStringLiteral("NW-7 バーコード付き")));
    EXPECT_EQ(previewSize, QSize(220, 112));
    EXPECT_EQ(companyNames(), (QStringList{"ルミカ交通", "みどり観光バス", "北台乗合自動車"}));

    choose(kPlain);
    EXPECT_EQ(listLines().size(), 6);
    EXPECT_EQ(listLines().last(), QStringLiteral("社名切り替え:---> 不可"));
    EXPECT_TRUE(companyNames().isEmpty()); // no names asked for
    // The height was 112 after the first plug-in, so this shows that the second load reported its
    // size too.
    EXPECT_EQ(previewSize, QSize(220, 93));
}

TEST_F(PageTest, CancelledChooserChangesNothing)
{
    choose(kNw7);
    const QStringList before = listLines();
    choose(QString());
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(page->txtSeiriPlgDir()->text(), kNw7);
    EXPECT_EQ(listLines(), before);
    EXPECT_EQ(companyNames().size(), 3);
}

TEST_F(PageTest, ChooserAsksForPluginsAtTheSamplesThenAtThePluginsFolder)
{
    // Three clicks make three requests: the first with no plug-in set, the second loads kNw7, and
    // the third has to start from the folder of that file.
    choose(QString());
    choose(kNw7);
    choose(QString());
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests.at(0).title, QStringLiteral("プラグインの選択"));
    ASSERT_FALSE(requests.at(0).nameFilters.isEmpty());
    EXPECT_TRUE(requests.at(0).nameFilters.first().startsWith(QStringLiteral("整理券プラグイン(*.4SP)")));
    // Canonical paths make two spellings of one folder equal. They are also both empty for folders
    // that do not exist, which is why the next check looks for a real sample in the start folder.
    EXPECT_EQ(QDir(requests.at(0).startFolder).canonicalPath(),
              QDir(SeirikenPluginPage::defaultPluginFolder()).canonicalPath());
    EXPECT_TRUE(QFileInfo::exists(requests.at(0).startFolder + QStringLiteral("/plain.4SP")));
    EXPECT_EQ(QDir(requests.at(2).startFolder).canonicalPath(), QFileInfo(kNw7).canonicalPath());
}

struct BadFileCase
{
    const char *name;
    QByteArray bytes;
    // GoogleTest finds this function through the argument's type and prints the short name in
    // place of the raw bytes.
    friend void PrintTo(const BadFileCase &c, std::ostream *os) { *os << c.name; }
};

// PageTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class RefusedFile : public PageTest, public testing::WithParamInterface<BadFileCase>
{
};

TEST_P(RefusedFile, ShowsTheBoxAndKeepsThePreviousPlugin)
{
    choose(kNw7);
    const QString remarks = page->txtPlginComment()->toPlainText();
    const QStringList lines = listLines();
    // A size no plug-in here reports. If the refused file reached the preview callback, this value
    // would be overwritten.
    previewSize = QSize(1, 1);

    choose(written(GetParam().bytes));
    EXPECT_EQ(boxes, (QList<Box>{{QStringLiteral("プラグインロードエラー"),
                                   QStringLiteral("指定したファイルはプラグインでないか、内容が不正です")}}));
    EXPECT_EQ(page->txtSeiriPlgDir()->text(), kNw7);
    EXPECT_EQ(options.text(Option::SeiriPlugin), kNw7);
    EXPECT_EQ(listLines(), lines);
    EXPECT_EQ(page->txtPlginComment()->toPlainText(), remarks);
    EXPECT_EQ(previewSize, QSize(1, 1));
    // The company combo is the exception: path, option, list, remarks and preview size stay as
    // they were, but the names are gone after a refusal.
    EXPECT_TRUE(companyNames().isEmpty());
}

// Each case is refused at a different point: JSON that breaks off inside an array, a version of 7
// where 1 is expected, a real sample cut after 300 bytes, and no bytes at all. The names become
// part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFile,
    testing::Values(BadFileCase{"Malformed", "{\"format\": \"lumica-ticket-plugin\", \"version\": 1, \"info\": ["},
                    BadFileCase{"UnknownVersion", PluginText::minimal().replace("\"version\": 1", "\"version\": 7")},
                    BadFileCase{"Truncated", PluginText::sample("nw7-3corp.4SP").left(300)},
                    BadFileCase{"Empty", ""}),
    [](const auto &info) { return std::string(info.param.name); });

// The box keeps its text; the author finds the reason under its details.
TEST_F(PageTest, TheRefusalBoxGivesTheReasonInItsDetails)
{
    // Without a sink the page's error opens as a real QMessageBox, the only place where the
    // details can be read.
    ErrorBox::setSink(nullptr);
    QString title, text, details;
    // Has to be armed before the choice below, since the modal box keeps that click from returning
    // until OK is pressed. The strings are captured by reference and outlive the box.
    whenModalOpens([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        details = box->detailedText();
        box->button(QMessageBox::Ok)->click();
    });
    // Adds a misspelt field behind a valid one. The reason names it by its full path, so the
    // author sees which object holds it.
    choose(written(PluginText::minimal().replace("\"previewHeight\": 80", "\"previewHeight\": 80, \"prevewWidth\": 200")));
    EXPECT_EQ(title, QStringLiteral("プラグインロードエラー"));
    EXPECT_EQ(text, QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"));
    EXPECT_EQ(details, QStringLiteral("plugin.info.prevewWidth: unknown field"));
}

TEST_F(PageTest, CrossEmptiesPathListAndRemarksButNotThePanel)
{
    choose(kNw7);
    click(page->Command11());
    EXPECT_TRUE(page->txtSeiriPlgDir()->text().isEmpty());
    EXPECT_TRUE(options.text(Option::SeiriPlugin).isEmpty());
    EXPECT_EQ(page->List1()->count(), 0);
    EXPECT_TRUE(page->txtPlginComment()->toPlainText().isEmpty());
    // Still the height of 112 from kNw7: the cross leaves the preview and the company names alone.
    EXPECT_EQ(previewSize, QSize(220, 112));
    EXPECT_EQ(companyNames().size(), 3);
    // A cleared path loads nothing, silently.
    EXPECT_EQ(page->SetPlgin(options.text(Option::SeiriPlugin)), 0);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(PageTest, CrossShowsMarlettOrADrawnCross)
{
    // In Marlett the letter r is drawn as a cross. Which half of the test applies depends on the
    // fonts of the machine, and exactly one of text and drawing is expected.
    const bool marlett = QFontDatabase::families().contains(QStringLiteral("Marlett"));
    EXPECT_EQ(page->Command11()->drawsCross(), !marlett);
    EXPECT_EQ(page->Command11()->text(), marlett ? QStringLiteral("r") : QString());
}

// A missing file passed straight to SetPlgin gives 0 and no box, unlike a bad file picked with the
// button. The load that follows shows that the failure does not block a later one.
TEST_F(PageTest, SetPlginAtStartUpIsSilentAndLeavesAMissingPluginEmpty)
{
    EXPECT_EQ(page->SetPlgin(QStringLiteral("/nonexistent/gone.4SP")), 0);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(page->List1()->count(), 0);
    EXPECT_EQ(previewSize, QSize(220, 93));
    EXPECT_NE(page->SetPlgin(kNw7), 0);
    EXPECT_EQ(companyNames().size(), 3);
}

TEST_F(PageTest, TypedPathBecomesTheOption)
{
    // The option is expected to follow the typing itself; no Enter key or change of focus is sent.
    QTest::keyClicks(page->txtSeiriPlgDir(), QStringLiteral("/tmp/x.4SP"));
    EXPECT_EQ(options.text(Option::SeiriPlugin), QStringLiteral("/tmp/x.4SP"));
}

TEST_F(PageTest, DateButtonSetsTheFixedDateOrNothing)
{
    const QString before = dates->Label10()->text();
    EXPECT_EQ(before, QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    // chosenDate is still empty here, so this click is a cancelled chooser and the label must
    // stay.
    click(dates->Command7());
    EXPECT_EQ(dates->Label10()->text(), before);
    chosenDate = QDate(2009, 4, 9);
    click(dates->Command7());
    // Month and day are padded to two digits, in the label and in the stored option alike.
    EXPECT_EQ(dates->Label10()->text(), QStringLiteral("2009/04/09"));
    EXPECT_EQ(options.text(Option::TicketFixedDate), QStringLiteral("2009/04/09"));
}

TEST_F(PageTest, DateOptionsAreOneChoice)
{
    // Index 0 is the choice at the start. Index 2 sets TicketDateFixed and index 1 sets
    // TicketDateOfRouteSet, and each click must also clear the option chosen before it.
    EXPECT_TRUE(dates->Option4(0)->isChecked());
    click(dates->Option4(2));
    EXPECT_TRUE(options.isChosen(Option::TicketDateFixed));
    EXPECT_FALSE(options.isChosen(Option::TicketDateEachDrawing));
    EXPECT_FALSE(dates->Option4(0)->isChecked());
    click(dates->Option4(1));
    EXPECT_TRUE(options.isChosen(Option::TicketDateOfRouteSet));
    EXPECT_FALSE(options.isChosen(Option::TicketDateFixed));
}

TEST_F(PageTest, RefreshShowsTheStoredOptions)
{
    // The store is changed behind the widgets' backs, so page and panel each need their own
    // refresh call.
    options.setText(Option::SeiriPlugin, kPlain);
    options.choose(Option::TicketDateFixed);
    options.setText(Option::TicketFixedDate, QStringLiteral("2010/01/02"));
    page->refreshFromOptions();
    dates->refreshFromOptions();
    EXPECT_EQ(page->txtSeiriPlgDir()->text(), kPlain);
    EXPECT_TRUE(dates->Option4(2)->isChecked());
    EXPECT_FALSE(dates->Option4(0)->isChecked());
    EXPECT_EQ(dates->Label10()->text(), QStringLiteral("2010/01/02"));
}

// The groups' places in the options dialog are fixed: 505 x 180 pixels for
// the plug-in, 505 x 64 for the date.
TEST_F(PageTest, FitsTheOptionsGroups)
{
    // A plug-in is loaded first so that the sizes are measured with the list and the remarks
    // filled.
    choose(kNw7);
    EXPECT_LE(page->minimumSizeHint().width(), 505);
    EXPECT_LE(page->minimumSizeHint().height(), 180);
    EXPECT_LE(dates->minimumSizeHint().width(), 505);
    EXPECT_LE(dates->minimumSizeHint().height(), 64);
}

// Qt's own chooser, as the page opens it: the plug-ins in either case.
TEST(PluginChooser, ListsPluginsInEitherCase)
{
    QTemporaryDir dir;
    for (const char *name : {"upper.4SP", "lower.4sp", "other.txt"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        file.open(QIODevice::WriteOnly);
    }
    OptionValues options;
    options.setText(Option::SeiriPlugin, dir.filePath(QStringLiteral("none.4SP")));
    QComboBox companies;
    SeirikenPluginPage page(options, {&companies, {}});
    page.show();
    QStringList listed;
    int ticks = 0;
    // The click further down does not return while the dialog is open, so the checks run from this
    // timer inside the dialog's own event loop.
    auto *timer = new QTimer(&page);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        auto *model = dialog ? dialog->findChild<QFileSystemModel *>() : nullptr;
        if (!model)
            return;
        // The model lists the folder in the background; wait for it a while.
        const QModelIndex folder = model->index(dir.path());
        // Waits for at least two rows, one for each plug-in, and gives up after 400 ticks of 5 ms,
        // about two seconds, so that a missing file fails the test instead of hanging it.
        if (model->rowCount(folder) < 2 && ++ticks < 400)
            return;
        timer->stop();
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("プラグインの選択"));
        for (int i = 0; i < model->rowCount(folder); ++i) {
            const QModelIndex index = model->index(i, 0, folder);
            // A file the name filter rejects can still have a row in the model, only disabled, so
            // the flag decides what counts as listed.
            if (!model->isDir(index) && model->flags(index).testFlag(Qt::ItemIsEnabled))
                listed << model->fileName(index);
        }
        dialog->reject();
    });
    timer->start();
    QTest::mouseClick(page.Command1(), Qt::LeftButton);
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("lower.4sp"), QStringLiteral("upper.4SP")}));
    // The rejected dialog must leave the stored path as it was.
    EXPECT_TRUE(options.text(Option::SeiriPlugin).endsWith(QStringLiteral("none.4SP")));
}

} // namespace
