#include "tests/ticket/PluginText.h"

#include "platform/ui/ErrorBox.h"
#include "settings/OptionValues.h"
#include "ticket/ui/CrossButton.h"
#include "ticket/ui/SeirikenPluginPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

namespace {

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
    PageTest()
    {
        ErrorBox::setSink([this](const QString &title, const QString &text) { boxes << Box{title, text}; });
        page = std::make_unique<SeirikenPluginPage>(
            options, SeirikenPanelLink{&companies, [this](const QSize &size) { previewSize = size; }},
            SeirikenPageChoosers{[this](QWidget *, const QString &start) {
                                     starts << start;
                                     return chosenFile;
                                 },
                                 [this](QWidget *) { return chosenDate; }});
        page->show();
    }

    ~PageTest() override { ErrorBox::setSink(nullptr); }

    static void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The "..." button, on the page as the user sees it: with the preview on.
    void choose(const QString &file)
    {
        if (!page->chkUseSeiriPrev()->isChecked())
            click(page->chkUseSeiriPrev());
        chosenFile = file;
        click(page->Command1());
    }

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

    OptionValues options;
    QComboBox companies;
    QSize previewSize{220, 93};
    QString chosenFile;
    std::optional<QDate> chosenDate;
    QStringList starts;
    QList<Box> boxes;
    std::unique_ptr<SeirikenPluginPage> page;

private:
    QTemporaryDir m_dir;
    int m_files = 0;
};

const QString kNw7 = PluginText::samplePath("nw7-3corp.4SP");
const QString kPlain = PluginText::samplePath("plain.4SP");

TEST_F(PageTest, GroupsFollowThePreviewSwitch)
{
    EXPECT_FALSE(page->Frame10()->isVisible());
    EXPECT_FALSE(page->Frame7()->isEnabled());
    click(page->chkUseSeiriPrev());
    EXPECT_EQ(options.check(Option::UseSeiriPrev), 1);
    for (QGroupBox *group : {page->Frame10(), page->Frame7()}) {
        EXPECT_TRUE(group->isVisible());
        EXPECT_TRUE(group->isEnabled());
    }
    click(page->chkUseSeiriPrev());
    EXPECT_EQ(options.check(Option::UseSeiriPrev), 0);
    EXPECT_FALSE(page->Frame10()->isVisible());
    EXPECT_FALSE(page->Frame7()->isEnabled());
}

TEST_F(PageTest, ChosenPluginFillsPageAndPanel)
{
    click(page->chkUseSeiriPrev());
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

TEST_F(PageTest, ChooserOpensAtTheSamplesThenAtThePluginsFolder)
{
    choose(QString());
    choose(kNw7);
    choose(QString());
    ASSERT_EQ(starts.size(), 3);
    EXPECT_EQ(starts.at(0), SeirikenPluginPage::defaultPluginFolder());
    EXPECT_TRUE(QFileInfo::exists(starts.at(0) + QStringLiteral("/plain.4SP")));
    EXPECT_EQ(starts.at(2), QFileInfo(kNw7).absolutePath());
}

struct BadFileCase
{
    const char *name;
    QByteArray bytes;
    friend void PrintTo(const BadFileCase &c, std::ostream *os) { *os << c.name; }
};

class RefusedFile : public PageTest, public testing::WithParamInterface<BadFileCase>
{
};

TEST_P(RefusedFile, ShowsTheBoxAndKeepsThePreviousPlugin)
{
    choose(kNw7);
    const QString remarks = page->txtPlginComment()->toPlainText();
    const QStringList lines = listLines();
    previewSize = QSize(1, 1);

    choose(written(GetParam().bytes));
    EXPECT_EQ(boxes, (QList<Box>{{QStringLiteral("プラグインロードエラー"),
                                   QStringLiteral("指定したファイルはプラグインでないか、内容が不正です")}}));
    EXPECT_EQ(page->txtSeiriPlgDir()->text(), kNw7);
    EXPECT_EQ(options.text(Option::SeiriPlugin), kNw7);
    EXPECT_EQ(listLines(), lines);
    EXPECT_EQ(page->txtPlginComment()->toPlainText(), remarks);
    EXPECT_EQ(previewSize, QSize(1, 1));
    EXPECT_TRUE(companyNames().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFile,
    testing::Values(BadFileCase{"Malformed", "{\"format\": \"lumica-ticket-plugin\", \"version\": 1, \"info\": ["},
                    BadFileCase{"UnknownVersion", PluginText::minimal().replace("\"version\": 1", "\"version\": 7")},
                    BadFileCase{"Truncated", PluginText::sample("nw7-3corp.4SP").left(300)},
                    BadFileCase{"Empty", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PageTest, CrossEmptiesPathListAndRemarksButNotThePanel)
{
    choose(kNw7);
    click(page->Command11());
    EXPECT_TRUE(page->txtSeiriPlgDir()->text().isEmpty());
    EXPECT_TRUE(options.text(Option::SeiriPlugin).isEmpty());
    EXPECT_EQ(page->List1()->count(), 0);
    EXPECT_TRUE(page->txtPlginComment()->toPlainText().isEmpty());
    EXPECT_EQ(previewSize, QSize(220, 112));
    EXPECT_EQ(companyNames().size(), 3);
    // A cleared path loads nothing, silently.
    EXPECT_EQ(page->SetPlgin(options.text(Option::SeiriPlugin)), 0);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(PageTest, CrossShowsMarlettOrADrawnCross)
{
    const bool marlett = QFontDatabase::families().contains(QStringLiteral("Marlett"));
    EXPECT_EQ(page->Command11()->drawsCross(), !marlett);
    EXPECT_EQ(page->Command11()->text(), marlett ? QStringLiteral("r") : QString());
}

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
    click(page->chkUseSeiriPrev());
    QTest::keyClicks(page->txtSeiriPlgDir(), QStringLiteral("/tmp/x.4SP"));
    EXPECT_EQ(options.text(Option::SeiriPlugin), QStringLiteral("/tmp/x.4SP"));
}

TEST_F(PageTest, DateButtonSetsTheFixedDateOrNothing)
{
    click(page->chkUseSeiriPrev());
    const QString before = page->Label10()->text();
    EXPECT_EQ(before, QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    click(page->Command7());
    EXPECT_EQ(page->Label10()->text(), before);
    chosenDate = QDate(2009, 4, 9);
    click(page->Command7());
    EXPECT_EQ(page->Label10()->text(), QStringLiteral("2009/04/09"));
    EXPECT_EQ(options.text(Option::TicketFixedDate), QStringLiteral("2009/04/09"));
}

TEST_F(PageTest, DateOptionsAreOneChoice)
{
    click(page->chkUseSeiriPrev());
    EXPECT_TRUE(page->Option4(0)->isChecked());
    click(page->Option4(2));
    EXPECT_TRUE(options.isChosen(Option::TicketDateFixed));
    EXPECT_FALSE(options.isChosen(Option::TicketDateEachDrawing));
    click(page->Option4(1));
    EXPECT_TRUE(options.isChosen(Option::TicketDateOfRouteSet));
    EXPECT_FALSE(options.isChosen(Option::TicketDateFixed));
}

TEST_F(PageTest, RefreshShowsTheStoredOptions)
{
    options.setCheck(Option::UseSeiriPrev, 1);
    options.setText(Option::SeiriPlugin, kPlain);
    options.choose(Option::TicketDateFixed);
    options.setText(Option::TicketFixedDate, QStringLiteral("2010/01/02"));
    page->refreshFromOptions();
    EXPECT_TRUE(page->chkUseSeiriPrev()->isChecked());
    EXPECT_TRUE(page->Frame10()->isVisible());
    EXPECT_EQ(page->txtSeiriPlgDir()->text(), kPlain);
    EXPECT_TRUE(page->Option4(2)->isChecked());
    EXPECT_EQ(page->Label10()->text(), QStringLiteral("2010/01/02"));
}

// The program's own chooser: its title and filter, matching either case.
TEST(PluginChooser, TitleFilterAndCase)
{
    OptionValues options;
    QComboBox companies;
    SeirikenPluginPage page(options, {&companies, {}});
    page.show();
    QTest::mouseClick(page.chkUseSeiriPrev(), Qt::LeftButton);
    QTemporaryDir dir;
    options.setText(Option::SeiriPlugin, dir.filePath(QStringLiteral("none.4SP")));
    bool seen = false;
    auto *timer = new QTimer(&page);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        seen = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("プラグインの選択"));
        EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("整理券プラグイン(*.4SP)")});
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        const auto *model = dialog->findChild<QFileSystemModel *>();
        ASSERT_NE(model, nullptr);
        EXPECT_FALSE(model->filter().testFlag(QDir::CaseSensitive));
        dialog->reject();
    });
    timer->start();
    QTest::mouseClick(page.Command1(), Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(options.text(Option::SeiriPlugin).endsWith(QStringLiteral("none.4SP")));
}

} // namespace

namespace {

// The options dialog's pages are 8000 x 5000 twips (533 x 333 pixels), a
// group caption included; the page's content must fit inside with the
// plug-in group shown.
TEST_F(PageTest, FitsInsideTheOptionsPage)
{
    click(page->chkUseSeiriPrev());
    const QSize needed = page->minimumSizeHint();
    EXPECT_LE(needed.width(), 533);
    EXPECT_LE(needed.height(), 333 - 20);
}

} // namespace
