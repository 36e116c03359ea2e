/*
 * Checks the choosers for files, folders, dates and colours, and the handing of folders to the
 * desktop. Some tests install a replacement, such as with setFileChooser, to see what is asked and
 * how the answer is passed on; others queue a handler with whenModal and then make the call that
 * opens the real dialog and blocks. Replacements outlive the call that installs them, so the
 * fixture clears them after each test. Colours travel as integers with red in the lowest byte, the
 * reverse of the order in which QColor takes its parts.
 */
#include "platform/ui/ColourChooserDialog.h"
#include "platform/ui/ColourFaceButton.h"
#include "platform/ui/Dlg111.h"
#include "platform/ui/Lk3ChooseColor.h"
#include "platform/ui/Lk3FileDlg.h"
#include "platform/ui/Lk3FolderDlg.h"
#include "platform/ui/ShellOpen.h"
#include "tests/QtPrinters.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QToolButton>
#include <QColorDialog>
#include <QComboBox>
#include <QHeaderView>
#include <QTreeView>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `act` on the modal dialog once it is up (the real dialogs, no fakes).
void whenModal(std::function<void(QDialog &)> act)
{
    // The timer fires once an event loop runs, which here is the dialog's own. So whenModal has to
    // come before the blocking call, and act is captured by copy because whenModal has returned by
    // then.
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

class Choosers : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The replacements installed by the tests capture local variables by reference, so none
        // may stay in place after its test.
        setFileChooser({});
        setFolderChooser({});
        setColourChooser({});
        setDateChooser({});
        setUrlOpener({});
    }
};

TEST_F(Choosers, FileChooserAsksWithTitleFiltersAndTheCurrentFolder)
{
    QTemporaryDir dir;
    FileChooserRequest asked;
    setFileChooser([&](const FileChooserRequest &request) {
        // Copied, because the request is only lent for the length of this call.
        asked = request;
        return QStringLiteral("/chosen/ding.wav");
    });
    QWidget owner;
    const QString chosen = Lk3FileDlg(&owner, 0, {{QStringLiteral("Waveサウンド(*.wav)"), QStringLiteral("*.wav")}},
                                      dir.filePath(QStringLiteral("old.wav")), QStringLiteral("サウンドの選択"));
    EXPECT_EQ(chosen, QStringLiteral("/chosen/ding.wav"));
    EXPECT_EQ(asked.owner, &owner);
    EXPECT_EQ(asked.title, QStringLiteral("サウンドの選択"));
    // Of each pair only the text for the user reaches the request's name filters; the bare pattern
    // does not appear there.
    EXPECT_EQ(asked.nameFilters, QStringList{QStringLiteral("Waveサウンド(*.wav)")});
    // The file old.wav was never created: the start folder comes from the path alone.
    EXPECT_EQ(asked.startFolder, QDir(dir.path()).absolutePath());
}

TEST_F(Choosers, TheRealFileAndFolderDialogsGiveNothingWhenCancelled)
{
    QStringList titles;
    auto cancel = [&](QDialog &dialog) {
        // An empty answer alone would not prove that a dialog came up; the collected titles do.
        titles << dialog.windowTitle();
        dialog.reject();
    };
    whenModal(cancel);
    EXPECT_EQ(Lk3FileDlg(nullptr, 0, {{QStringLiteral("GIF画像(*.gif)"), QStringLiteral("*.gif")}}, QString(),
                         QStringLiteral("パネル画像の選択")),
              QString());
    // A handler serves one dialog, so the second call needs its own.
    whenModal(cancel);
    EXPECT_EQ(Lk3FolderDlg(nullptr, QStringLiteral("フォルダーを選択してください")), QString());
    EXPECT_EQ(titles, (QStringList{QStringLiteral("パネル画像の選択"), QStringLiteral("フォルダーを選択してください")}));
}

// The real dialog, as it opens on a folder of sounds: upper-case endings are
// listed too, the type list shows each text once, and every column of the
// detail view is wide enough for what it holds.
TEST_F(Choosers, TheRealFileDialogListsEveryCaseAndShowsItsColumnsWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The text file has to be filtered out, which leaves the two rows waited for below.
    for (const char *name : {"ding.WAV", "chime_terminus_long_name.wav", "notes.txt"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(123456, 'x'));
    }
    QStringList listed;
    QStringList types;
    whenModal([&](QDialog &dialog) {
        auto *view = dialog.findChild<QTreeView *>();
        ASSERT_NE(view, nullptr);
        // The file model loads its folder in the background, so the rows arrive some time after
        // the dialog has opened.
        ASSERT_TRUE(QTest::qWaitFor([view] { return view->model()->rowCount(view->rootIndex()) == 2; }, 5000));
        // Lets layout work queued by the arriving rows finish before the widths are measured.
        QCoreApplication::processEvents();
        for (int row = 0; row < 2; ++row)
            listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
        // fileTypeCombo is the object name Qt gives the type list in its own file dialog.
        for (auto *box : dialog.findChildren<QComboBox *>(QStringLiteral("fileTypeCombo")))
            for (int i = 0; i < box->count(); ++i)
                types << box->itemText(i);
        const QHeaderView *header = view->header();
        int total = 0;
        for (int column = 0; column < header->count(); ++column) {
            // A hidden column reports a width of 0 and would fail the check below.
            if (header->isSectionHidden(column))
                continue;
            for (int row = 0; row < 2; ++row) {
                const QString text = view->model()->index(row, column, view->rootIndex()).data().toString();
                EXPECT_GE(view->columnWidth(column), view->fontMetrics().horizontalAdvance(text) + 6)
                    << text.toStdString();
            }
            total += view->columnWidth(column);
        }
        EXPECT_LE(total, view->viewport()->width()) << "no column runs past the right edge";
        dialog.reject();
    });
    EXPECT_EQ(Lk3FileDlg(nullptr, 0, {{QStringLiteral("Waveサウンド(*.wav)"), QStringLiteral("*.wav")}},
                         dir.filePath(QStringLiteral("ding.WAV")), QStringLiteral("サウンドの選択")),
              QString());
    // Sorted, so that the check does not depend on the order the view chose.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("chime_terminus_long_name.wav"), QStringLiteral("ding.WAV")}));
    EXPECT_EQ(types, QStringList{QStringLiteral("Waveサウンド(*.wav)")});
}

TEST_F(Choosers, FolderChooserStartsAtTheCurrentFolder)
{
    QTemporaryDir dir;
    FolderChooserRequest asked;
    setFolderChooser([&](const FolderChooserRequest &request) {
        asked = request;
        return QString();
    });
    EXPECT_EQ(Lk3FolderDlg(nullptr, QStringLiteral("フォルダーを選択してください"), dir.path()), QString());
    EXPECT_EQ(asked.prompt, QStringLiteral("フォルダーを選択してください"));
    EXPECT_EQ(asked.startFolder, QDir(dir.path()).absolutePath());
}

TEST_F(Choosers, DateChooserFillsTheRecordOnlyWhenADateIsPicked)
{
    QDate start;
    setDateChooser([&](QWidget *, const QDate &from) -> std::optional<QDate> {
        start = from;
        return QDate(2009, 4, 9);
    });
    SystemTimeRecord::Bytes record{};
    EXPECT_NE(Call_dlg111(nullptr, record), 0);
    EXPECT_EQ(start, QDate::currentDate()) << "a zeroed record starts at today";
    // The year 2009 is 0x07D9, so D9 comes first. Days of the week count from Sunday as 0, which
    // makes Thursday 4, and the time fields stay zero.
    const SystemTimeRecord::Bytes expected = {0xD9, 0x07, 4, 0, 4, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(record, expected) << "2009/04/09, a Thursday";

    setDateChooser([](QWidget *, const QDate &) -> std::optional<QDate> { return std::nullopt; });
    SystemTimeRecord::Bytes untouched{};
    // A byte other than zero tells a record left alone from one overwritten with zeros.
    untouched[15] = 0x42;
    const SystemTimeRecord::Bytes before = untouched;
    EXPECT_EQ(Call_dlg111(nullptr, untouched), 0);
    EXPECT_EQ(untouched, before);
}

TEST_F(Choosers, TheRealDateDialogReturnsTheDaySelectedInItsCalendar)
{
    whenModal([](QDialog &dialog) {
        // The cast holds because Call_dlg111, called below, opens a Dlg111.
        auto &chooser = static_cast<Dlg111 &>(dialog);
        EXPECT_EQ(chooser.windowTitle(), QStringLiteral("日付の選択"));
        // QDate numbers Sunday as 7 and the record as 0, so a Sunday catches a day of the week
        // copied over without conversion.
        chooser.calendar()->setSelectedDate(QDate(2030, 1, 6));
        chooser.accept();
    });
    SystemTimeRecord::Bytes record{};
    ASSERT_EQ(Call_dlg111(nullptr, record), 1);
    const SystemTimeRecord got = SystemTimeRecord::read(record);
    EXPECT_EQ(got.year, 2030);
    EXPECT_EQ(got.month, 1);
    EXPECT_EQ(got.day, 6);
    EXPECT_EQ(got.dayOfWeek, 0) << "a Sunday";

    whenModal([](QDialog &dialog) { dialog.reject(); });
    SystemTimeRecord::Bytes cancelled{};
    EXPECT_EQ(Call_dlg111(nullptr, cancelled), 0);
    EXPECT_EQ(cancelled, SystemTimeRecord::Bytes{});
}

// The header reads year first, as Japanese calendars do, and follows the
// buttons clicked; the rows carry no week numbers.
TEST_F(Choosers, TheDateDialogsHeaderReadsYearThenMonthAndShowsNoWeekNumbers)
{
    Dlg111 chooser(nullptr, QDate(2027, 1, 15));
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    EXPECT_EQ(chooser.heading(), QStringLiteral("2027年1月"));
    EXPECT_EQ(chooser.calendar()->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
    EXPECT_FALSE(chooser.calendar()->isNavigationBarVisible()) << "Qt's own header reads 1月 2027";
    struct Step { const char *name; QToolButton *button; const char *heading; };
    // Each step starts from the page the one before it left, so the order matters. The first two
    // cross the turn of the year in both directions.
    const Step steps[] = {
        {"the previous month, into the year before", chooser.monthButton(-1), "2026年12月"},
        {"the next month", chooser.monthButton(+1), "2027年1月"},
        {"the next year", chooser.yearButton(+1), "2028年1月"},
        {"the previous year", chooser.yearButton(-1), "2027年1月"},
        {"the next month", chooser.monthButton(+1), "2027年2月"},
    };
    for (const Step &step : steps) {
        QTest::mouseClick(step.button, Qt::LeftButton);
        EXPECT_EQ(chooser.heading(), QString::fromUtf8(step.heading)) << step.name;
        // The heading is a text separate from the calendar, so it is also compared with the page
        // the calendar shows; either could move without the other.
        EXPECT_EQ(chooser.heading(), QStringLiteral("%1年%2月").arg(chooser.calendar()->yearShown()).arg(
                                         chooser.calendar()->monthShown()))
            << step.name;
    }
    EXPECT_EQ(chooser.date(), QDate(2027, 1, 15)) << "turning the pages chooses no day";
}

// Gives seventeen different greys, from 0x010101 in entry 0 to 0x111111 in entry 16, so a mixed-up
// index shows in the value. The three bytes of each are equal, so byte order plays no part in
// them.
CustomColours numberedColours()
{
    CustomColours custom{};
    for (int i = 0; i < 17; ++i)
        custom[i] = 0x010101 * (i + 1);
    return custom;
}

TEST_F(Choosers, TheColourDialogShowsAll17CustomColoursAndFillsTheSelectedWell)
{
    const CustomColours custom = numberedColours();
    ColourChooserDialog dialog(nullptr, 0x0000FF, custom);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(dialog.customWell(i)->face(), std::uint32_t(custom[i])) << i;
    EXPECT_EQ(dialog.chosenColour(), 0x0000FFu) << "starts at the colour it was given";
    // Qt's own custom well (16 colours, shared by the whole application) is not shown.
    QList<QWidget *> qtWells;
    // QWellArray is private to Qt, so its instances are found by class name; matching the end
    // allows for a namespace in front. The list keeps child order, with the basic colours before
    // the custom ones.
    for (QWidget *part : dialog.picker()->findChildren<QWidget *>())
        if (QByteArray(part->metaObject()->className()).endsWith("QWellArray"))
            qtWells << part;
    ASSERT_EQ(qtWells.size(), 2);
    EXPECT_FALSE(qtWells[0]->isHidden()) << "the basic colours stay";
    EXPECT_TRUE(qtWells[1]->isHidden());

    // The click does two things: it picks the well's colour and makes well 16 the target of the
    // next addition.
    QTest::mouseClick(dialog.customWell(16), Qt::LeftButton);
    EXPECT_EQ(dialog.chosenColour(), std::uint32_t(custom[16])) << "a well's colour is picked";
    // Red 0x12, green 0x34 and blue 0x56 become 0x563412, with red in the lowest byte.
    dialog.picker()->setCurrentColor(QColor(0x12, 0x34, 0x56));
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("addCustomColour")), Qt::LeftButton);
    EXPECT_EQ(dialog.customColours()[16], 0x563412);
    EXPECT_EQ(dialog.customWell(16)->face(), 0x563412u);
    // Well 16 is the last one, so the next target is well 0.
    EXPECT_TRUE(dialog.customWell(0)->isChecked()) << "the selection moves on, wrapping round";
}

// Escape with the focus among the basic colours, as a user who changed
// their mind presses it: the whole chooser goes, and nothing is taken.
TEST_F(Choosers, EscapeInThePickerCancelsTheWholeChooser)
{
    CustomColours custom = numberedColours();
    std::int32_t colour = 0x00FF00;
    bool chooserGone = false;
    whenModal([&](QDialog &dialog) {
        auto &chooser = static_cast<ColourChooserDialog &>(dialog);
        QWidget *basic = nullptr;
        for (QWidget *part : chooser.picker()->findChildren<QWidget *>())
            if (!basic && QByteArray(part->metaObject()->className()).endsWith("QWellArray"))
                basic = part;
        ASSERT_NE(basic, nullptr);
        QTest::mouseClick(basic, Qt::LeftButton, {}, QPoint(8, 8)); // the first basic colour, and focus
        // The focus is inside the picker, a dialog in its own right that answers Escape by closing
        // itself. The key has to close the chooser around it as well.
        QTest::keyClick(basic, Qt::Key_Escape);
        // Noted while the chooser still exists; after the call below returns it may be gone.
        chooserGone = !chooser.isVisible();
        // A chooser left open would keep the call below from returning, so it is closed here
        // either way.
        if (!chooserGone)
            chooser.accept(); // the fault: OK would then take the hidden picker's colour
    });
    EXPECT_EQ(Lk3ChooseColor(nullptr, colour, custom), 0);
    EXPECT_TRUE(chooserGone);
    EXPECT_EQ(colour, 0x00FF00);
    EXPECT_EQ(custom, numberedColours());
}

TEST_F(Choosers, LkChooseColorTakesColourAndCustomColoursOnlyWhenAccepted)
{
    CustomColours custom = numberedColours();
    std::int32_t colour = 0x00FF00;
    whenModal([](QDialog &dialog) {
        auto &chooser = static_cast<ColourChooserDialog &>(dialog);
        chooser.picker()->setCurrentColor(QColor(0xAA, 0xBB, 0xCC));
        // The colour is added before the cancel, so the caller's array must stay as it was until
        // the dialog is accepted.
        chooser.addToCustomColours();
        chooser.reject();
    });
    // Neither colour nor custom may have changed here, and the second round starts from the same
    // values.
    EXPECT_EQ(Lk3ChooseColor(nullptr, colour, custom), 0);
    EXPECT_EQ(colour, 0x00FF00);
    EXPECT_EQ(custom, numberedColours());

    whenModal([](QDialog &dialog) {
        auto &chooser = static_cast<ColourChooserDialog &>(dialog);
        chooser.picker()->setCurrentColor(QColor(0xAA, 0xBB, 0xCC));
        chooser.addToCustomColours();
        chooser.accept();
    });
    EXPECT_NE(Lk3ChooseColor(nullptr, colour, custom), 0);
    EXPECT_EQ(colour, 0xCCBBAA);
    // With no well clicked, the addition goes to the first one and its neighbour keeps its colour.
    EXPECT_EQ(custom[0], 0xCCBBAA);
    EXPECT_EQ(custom[1], numberedColours()[1]);
}

TEST_F(Choosers, OnlyAnExistingFolderIsHandedToTheDesktopAsAFileUrl)
{
    QTemporaryDir dir;
    const QString document = dir.filePath(QStringLiteral("run.sh"));
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QList<QUrl> opened;
    setUrlOpener([&](const QUrl &url) {
        opened << url;
        return false; // a failing desktop is ignored
    });
    ShellOpenFolder(dir.path());
    // The path exists but is a file, so a test for existence alone would let it through. This call
    // and the two after it must add nothing to the list.
    ShellOpenFolder(document);
    ShellOpenFolder(dir.filePath(QStringLiteral("missing")));
    ShellOpenFolder(QString());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_EQ(opened[0].toLocalFile(), QDir(dir.path()).absolutePath());
}

} // namespace
