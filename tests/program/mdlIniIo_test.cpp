/*
 * Takes the settings through whole rounds: start() builds a Program that loads the file, quit()
 * closes the panel and thereby saves, and the tests compare controls, options, bytes and boxes.
 * Tests about bad files skip the save and write an encoded SettingsRecord, or part of one, before
 * start(). The operation state, the options, the file path, the writer and the box sink are shared
 * by the process, so start() resets the first two and SetUp and TearDown the others. Changes to
 * the options or the writer belong between start() and quit(), since start() resets the options.
 */
#include "board/ui/Form1.h"
#include "board/ui/M_Degit.h"
#include "operation/OperationState.h"
#include "operation/ui/EntryFrame.h"
#include "operation/ui/frmCtl.h"
#include "platform/ui/Dlg100.h"
#include "platform/ui/ErrorBox.h"
#include "program/Program.h"
#include "program/mdlIniIo.h"
#include "scroller/ui/ChimeiCtl_E.h"
#include "settings/OptionInfo.h"
#include "settings/OptionValues.h"
#include "settings/SettingsCodec.h"
#include "settings/ui/OptionBinder.h"
#include "settings/ui/PanelPage.h"
#include "settings/ui/frmOption.h"
#include "ticket/ui/SeirikenPluginPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

namespace {

const QString kTitle = QStringLiteral("ルミカZad4");

// The whole text of a box for a failed load. Boxes for a failed save lack the last line, so those
// tests spell out their text themselves.
QString loadBox(int code, const QString &description)
{
    return QStringLiteral("エラー Code:%1\r\n内容:%2\r\nモジュール:mdlIniIo.LoadIni()").arg(code).arg(description);
}

// Programs started and ended as a user does, over one settings file in a
// folder of the test's own; every box is caught.
class IniIoTest : public testing::Test
{
protected:
    void SetUp() override
    {
        mdlIniIo::setFilePath(settingsPath());
        mdlIniIo::setWriter(SafeFileWriter());
        // Boxes are collected as "title|text" instead of being shown, so none waits for a click.
        // The sink holds a pointer to this fixture and must be gone before the fixture is.
        ErrorBox::setSink([this](const QString &title, const QString &text) { boxes << title + u'|' + text; });
    }

    void TearDown() override
    {
        // The program goes first, while the sink and the path are still the test's own, so that
        // nothing it does on its way out reaches a real box or file.
        program.reset();
        ErrorBox::setSink({});
        mdlIniIo::setFilePath(QString());
        mdlIniIo::setWriter(SafeFileWriter());
    }

    // A fresh start of the program, as after a restart.
    void start()
    {
        // The old program is destroyed before the shared state is reset and before the new one is
        // built. What a test then finds set can come from the file alone, not from memory of the
        // previous run.
        program.reset();
        operationState() = OperationState{};
        options().resetToDefaults();
        program = std::make_unique<Program>();
        program->setProgramEnd([this] { ++programEnds; });
        program->panel().setExitQuestion([] { return true; });
        program->startUp();
    }

    // The user closes the panel and answers Yes.
    void quit() { program->panel().close(); }

    QString settingsPath() const { return m_folder.filePath(QStringLiteral("482.in4")); }
    QByteArray fileBytes() const
    {
        // A missing file and an empty one both give an empty array, so a test that needs a real
        // file asserts that this is not empty.
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeFile(const QByteArray &bytes) const
    {
        // Opening for writing alone truncates, so nothing of a longer earlier file remains.
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A settings file whose every value the controls take, differing from
    // the start-up state where the load can be seen.
    static SettingsRecord acceptableRecord()
    {
        // A store of its own, so building the record does not touch the options the program uses.
        OptionValues store;
        store.setCheck(Option::InfoStopOrder, 1);
        // The last of the 60 cells, just inside the limit that a refused row later crosses with
        // 60.
        store.setListIndex(Option::InfoStopOrderCell, 59);
        store.setCheck(Option::InfoStopOrderFromZero, 1);
        store.setListIndex(Option::ChimeiFont, 4);
        store.setColour(Option::DegitLitColour, 0x00112233);
        store.setColour(Option::ChimeiBackColour, 0x00445566);
        store.setText(Option::TicketFixedDate, QStringLiteral("2027/01/02"));
        SettingsRecord record;
        GetOptionInfo(store, record);
        // The last two numbers are the panel's place in fifteenths of a pixel: 4500 / 15 = 300 and
        // 3000 / 15 = 200, the point the tests expect.
        record.ctrl = CtrlDataInfo{1, 300, 1200, 1, 0, 4500, 3000};
        // The board's place in the same unit: 1500 / 15 = 100 and 750 / 15 = 50.
        record.form = FormInfo{1500, 750};
        record.customColors[2] = 0x00ABCDEF;
        // Each cell gets the same record, so looking at cell 60 shows that the load reached the
        // last of them.
        for (DegitRecord &cell : record.degits)
            cell = DegitRecord{1, 1, 2};
        return record;
    }

    QTemporaryDir m_folder;
    std::unique_ptr<Program> program;
    QStringList boxes;
    int programEnds = 0;
};

TEST_F(IniIoTest, WhatTheUserSetIsBackAfterARestart)
{
    start();
    Form1 &board = program->board();
    frmCtl &panel = program->panel();

    options().setText(Option::FareFolder, QStringLiteral("/home/bus/運賃"));
    options().setCheck(Option::InfoRouteNumber, 1);
    options().setListIndex(Option::InfoRouteNumberCell, 59);
    // One of a group of choices: choosing it unsets the others, which the restart checks with
    // PanelsBuiltInAuto.
    options().choose(Option::PanelsOneByOne);
    options().choose(Option::PanelOn1User);
    options().setText(Option::PanelFileOn1, QStringLiteral("/home/bus/on1.png"));
    options().setColour(Option::DegitLitColour, 0x00123456);
    options().setListIndex(Option::ChimeiFont, 3);
    options().choose(Option::StepSoundSync);
    options().setText(Option::TicketFixedDate, QStringLiteral("2027/01/02"));
    options().customColors()[3] = 0x00ABCDEF;
    options().setText(Option::SeiriPlugin, QStringLiteral(LUMICA_ASSET_DIR "/tickets/nw7-3corp.4SP"));

    QTest::mouseClick(panel.Check2(), Qt::LeftButton);                         // late-night fare
    QTest::mouseClick(panel.Check4(), Qt::LeftButton);                         // preview fold-out
    // The page steps of clicks into the trough left of the handle, where the
    // larger values lie (the offscreen platform does not hit-test the
    // slider's parts).
    for (int i = 0; i < 3; ++i)
        panel.HScroll1(0)->triggerAction(QAbstractSlider::SliderPageStepSub);
    panel.HScroll1(1)->triggerAction(QAbstractSlider::SliderPageStepSub);
    QTest::mouseDClick(panel.Frame1(1), Qt::LeftButton, {}, QPoint(5, 150));  // the lists in front
    const int speed = panel.HScroll1(0)->value(), interval = panel.HScroll1(1)->value();
    // The values are read from the sliders rather than fixed here. They must differ from those of
    // a fresh start, or the comparison after the restart would pass without anything being loaded.
    ASSERT_NE(speed, 1);
    ASSERT_NE(interval, 0);
    board.move(150, 90);
    panel.move(300, 200);

    // Queued before the signal is emitted, because the dialog it opens is modal and holds up the
    // emit until it is accepted.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<Dlg100 *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QRadioButton *>(QStringLiteral("zeroMode2"))->click();
        dialog->findChild<QSpinBox *>(QStringLiteral("shift"))->setValue(1);
        dialog->findChild<QSpinBox *>(QStringLiteral("fillZero"))->setValue(3);
        dialog->accept();
    });
    emit board.Degit(12)->DblClick();
    // The dialog was opened from cell 12 and the result is read from cell 40: its settings go to
    // the other cells too.
    ASSERT_EQ(board.Degit(40)->FillZero(), 3);

    quit();
    EXPECT_EQ(programEnds, 1);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    // The layout without texts takes 598 bytes and each text adds its length in code page 932. The
    // fare folder gives 10 plus 4 bytes, as its two kanji take two bytes each, the picture's path
    // 17 and the date 10.
    ASSERT_EQ(fileBytes().size(), 598 + QByteArray("/home/bus/\x89\x5e\x92\xc0").size() + 17 + 10 +
                                      QByteArray(LUMICA_ASSET_DIR "/tickets/nw7-3corp.4SP").size());

    start();
    Form1 &board2 = program->board();
    frmCtl &panel2 = program->panel();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(options().text(Option::FareFolder), QStringLiteral("/home/bus/運賃"));
    EXPECT_EQ(options().check(Option::InfoRouteNumber), 1);
    EXPECT_EQ(options().listIndex(Option::InfoRouteNumberCell), 59);
    EXPECT_TRUE(options().isChosen(Option::PanelsOneByOne));
    EXPECT_FALSE(options().isChosen(Option::PanelsBuiltInAuto));
    EXPECT_TRUE(options().isChosen(Option::PanelOn1User));
    EXPECT_EQ(options().text(Option::PanelFileOn1), QStringLiteral("/home/bus/on1.png"));
    EXPECT_TRUE(options().isChosen(Option::StepSoundSync));
    EXPECT_FALSE(options().isChosen(Option::StepSoundAsync));
    EXPECT_EQ(options().text(Option::TicketFixedDate), QStringLiteral("2027/01/02"));
    EXPECT_EQ(options().customColors()[3], 0x00ABCDEF);

    // The stored plug-in is loaded with the start, without making the options
    // dialog before the board is first painted.
    EXPECT_GT(panel2.Combo1()->count(), 0) << "the plug-in's companies on the panel";
    // Has to stand before the call of optionDialog() further down, which needs the dialog to
    // exist.
    for (QWidget *window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<frmOption *>(window), nullptr);

    EXPECT_TRUE(panel2.Check2()->isChecked());
    EXPECT_TRUE(panel2.Check4()->isChecked());
    EXPECT_EQ(panel2.width(), frmCtl::OpenWidth);
    EXPECT_EQ(panel2.shownEntryFrameMode(), 1);
    EXPECT_EQ(operationState().EntryFrameMode, 1);
    EXPECT_EQ(panel2.HScroll1(0)->value(), speed);
    // The label and the strip must follow the restored slider, not just the slider itself.
    EXPECT_EQ(panel2.Label1(0)->text(), QString::number(speed));
    EXPECT_EQ(board2.ChimeiCtl()->Speed(), speed);
    EXPECT_EQ(board2.ChimeiCtl()->ScrollStartWait(), interval);
    EXPECT_EQ(panel2.pos(), QPoint(300, 200));
    EXPECT_EQ(board2.pos(), QPoint(150, 90));

    for (int i = 1; i <= Form1::CellCount; ++i) {
        const M_Degit &cell = *board2.Degit(i);
        ASSERT_EQ(cell.ZeroMode(), 2) << i;
        ASSERT_EQ(cell.Shift(), 1) << i;
        ASSERT_EQ(cell.FillZero(), 3) << i;
        ASSERT_EQ(cell.DegitForeColor(), 0x00123456u) << i;
        // After a load a cell holds one space, while a start without a file leaves an empty
        // string, as the next test checks.
        ASSERT_EQ(cell.Value(), QVariant(QStringLiteral(" "))) << i;
    }
    EXPECT_EQ(board2.TimeDegit(1)->DegitForeColor(), 0x00123456u);
    EXPECT_EQ(board2.ChimeiCtl()->FontMode(), 3) << "the options are applied to the board again";

    // The dialog shows what was restored, and its dependent controls follow.
    frmOption &dialog = program->optionDialog();
    const OptionBinder &binder = dialog.binder();
    EXPECT_EQ(qobject_cast<QLineEdit *>(binder.control(Option::FareFolder))->text(), QStringLiteral("/home/bus/運賃"));
    auto *routeCell = qobject_cast<QComboBox *>(binder.control(Option::InfoRouteNumberCell));
    EXPECT_EQ(routeCell->currentIndex(), 59);
    EXPECT_TRUE(routeCell->isEnabled()) << "enabled by the restored Check3(2)";
    // The counterpart to the cell list above: this option was never switched on, so its list stays
    // disabled.
    EXPECT_FALSE(binder.control(Option::InfoStopOrderCell)->isEnabled());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(dialog.panelPage()->Frame6(i)->isEnabled()) << i << ": the panels are set one by one";
        EXPECT_FALSE(dialog.panelPage()->Frame6(i)->isHidden()) << i;
    }
    EXPECT_FALSE(dialog.panelPage()->Frame3()->isEnabled()) << "the labels stay off";
    EXPECT_EQ(dialog.M_Degit1()->DegitForeColor(), 0x00123456u);
    // The restore ends by loading the stored ticket plug-in.
    EXPECT_GT(program->seirikenPage().List1()->count(), 0);
    EXPECT_GT(panel2.Combo1()->count(), 0) << "the plug-in's companies on the panel";
}

TEST_F(IniIoTest, WithoutAFileNothingIsSaidAndTheStartUpStays)
{
    start();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(program->board().pos(), QPoint(0, 0));
    // -1 stands for no font chosen, which is also how the board's font mode reads before any
    // options are applied.
    EXPECT_EQ(options().listIndex(Option::ChimeiFont), -1);
    EXPECT_EQ(program->panel().HScroll1(0)->value(), 1);
    EXPECT_EQ(program->board().Degit(1)->Value(), QVariant(QString()));
}

// A refused value stops the load with one box: what came before stays,
// nothing after it is applied (neither the rest nor the options on the board).
TEST_F(IniIoTest, ARefusedValueStopsTheLoadThere)
{
    // spoil changes one field of a record that otherwise loads whole, so the refusal has a single
    // cause. The three flags then tell how far the load had come when it stopped.
    struct Row {
        const char *name;
        std::function<void(SettingsRecord &)> spoil;
        QString box;
        bool laterOptionsSet;  // Check3(4), restored after Combo4(0)
        bool panelMoved;       // the panel's place comes first in its state
        bool lateNightSet;
    };
    const QString invalid = QStringLiteral("プロパティの値が無効です。");
    // The rows follow the order of the load: options first, then the panel's place, its scroll
    // values and the late-night switch. A bad option therefore leaves the panel unmoved, while a
    // bad speed finds it already moved. 65536 + 5 would be an acceptable 5 if cut down to 16 bits,
    // so its row shows that a number too wide is refused and not shortened.
    const Row rows[] = {
        {"Combo4(0) past its 60 cells", [](SettingsRecord &r) { r[Option::InfoStopOrderCell].number = 60; },
         loadBox(380, invalid), false, false, false},
        {"Check3(0) 2", [](SettingsRecord &r) { r[Option::InfoStopOrder].number = 2; }, loadBox(380, invalid),
         false, false, false},
        {"scroll speed 0, left of the slider", [](SettingsRecord &r) { r.ctrl.scrollSpeed = 0; },
         loadBox(380, invalid), true, true, false},
        {"scroll interval wider than 16 bits", [](SettingsRecord &r) { r.ctrl.scrollInterval = 65536 + 5; },
         loadBox(6, QStringLiteral("オーバーフローしました。")), true, true, false},
        {"late-night switch -1", [](SettingsRecord &r) { r.ctrl.lateNight = -1; }, loadBox(380, invalid), true,
         true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SettingsRecord record = acceptableRecord();
        row.spoil(record);
        writeFile(SettingsCodec::encode(record).bytes);
        boxes.clear();
        start();
        ASSERT_EQ(boxes, QStringList{kTitle + u'|' + row.box});
        const Form1 &board = program->board();
        // The cells come first and are always restored.
        EXPECT_EQ(board.Degit(60)->DegitForeColor(), 0x00112233u);
        EXPECT_EQ(board.Degit(60)->FillZero(), 2);
        // The colours of the strip and the custom colours are restored ahead of the options that
        // can be refused, so they hold in each row.
        EXPECT_EQ(board.ChimeiCtl()->BackColor(), 0x00445566u);
        EXPECT_EQ(options().customColors()[2], 0x00ABCDEF);
        EXPECT_EQ(options().check(Option::InfoStopOrderFromZero) == 1, row.laterOptionsSet);
        // The stored place is the panel's inside, whatever frame it has.
        EXPECT_EQ(program->panel().geometry().topLeft() == QPoint(300, 200), row.panelMoved);
        // False in each row: the speed and the interval are restored before this switch, and the
        // last row spoils the switch itself.
        EXPECT_EQ(program->panel().Check2()->isChecked(), row.lateNightSet);
        EXPECT_EQ(board.pos(), QPoint(0, 0)) << "the board stays where the start-up put it";
        EXPECT_EQ(board.ChimeiCtl()->FontMode(), -1) << "the options are not applied to the board again";
    }
    // The same file unspoilt loads whole.
    writeFile(SettingsCodec::encode(acceptableRecord()).bytes);
    // The counterpart: with no field spoilt the load reaches its end, places the board and applies
    // the font. The refusals above are thus due to the one changed value.
    boxes.clear();
    start();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(program->board().pos(), QPoint(100, 50));
    EXPECT_EQ(program->board().ChimeiCtl()->FontMode(), 4);
}

// Beyond its end a short file reads zeros: the slider that cannot be 0 stops
// the load, unless only the last cell's record was cut short.
TEST_F(IniIoTest, AShortFileLoadsItsZerosUntilOneIsRefused)
{
    SettingsRecord record = acceptableRecord();
    record[Option::TicketFixedDate].text.clear(); // every text empty: the layout's 598 bytes
    const QByteArray full = SettingsCodec::encode(record).bytes;
    ASSERT_EQ(full.size(), 598);
    // The number of bytes kept. An existing file of 0 bytes is not treated like a missing one: it
    // reads as zeros and ends in a box, while a missing file is passed over in silence.
    for (int cut : {0, 1, 100, 597}) {
        SCOPED_TRACE(cut);
        writeFile(full.left(cut));
        boxes.clear();
        start();
        if (cut == 597) {
            EXPECT_TRUE(boxes.isEmpty());
            // The value 2 is stored with its low byte first, so the 598th byte is zero anyway and
            // losing it changes nothing.
            EXPECT_EQ(program->board().Degit(60)->FillZero(), 2) << "the cut byte was the high one";
            EXPECT_EQ(program->board().pos(), QPoint(100, 50));
            continue;
        }
        EXPECT_EQ(boxes, QStringList{kTitle + u'|' + loadBox(380, QStringLiteral("プロパティの値が無効です。"))});
        // The first 100 bytes hold these colours. With 0 or 1 byte they lie beyond the end and
        // read as zero.
        EXPECT_EQ(program->board().Degit(1)->DegitForeColor(), cut == 100 ? 0x00112233u : 0u);
        EXPECT_TRUE(options().text(Option::TicketFixedDate).isEmpty());
        EXPECT_EQ(options().colour(Option::ChimeiTextColour), cut == 100 ? 0x00FFFFu : 0u);
        EXPECT_EQ(program->panel().pos(), QPoint(0, 0)) << "placed at 0, 0 before the slider refused";
    }
}

TEST_F(IniIoTest, SavingAgainWithShorterTextsLeavesNoStaleBytes)
{
    start();
    options().setText(Option::TapeFolder, QStringLiteral("/a/rather/long/folder/of/announcements"));
    quit();
    const qsizetype longer = fileBytes().size();
    // Loads the long text back, so the second save really replaces a longer file.
    start();
    options().setText(Option::TapeFolder, QStringLiteral("/b"));
    quit();
    const QByteArray bytes = fileBytes();
    // The long path has 38 characters and the short one 2, each one byte, which makes 36 fewer.
    EXPECT_EQ(bytes.size(), longer - 36);
    const SettingsCodec::Decoded decoded = SettingsCodec::decode(bytes);
    // The decoder used up the whole file, so nothing of the longer text trails behind the record.
    EXPECT_EQ(decoded.consumed, bytes.size());
    EXPECT_EQ(decoded.record[Option::TapeFolder].text, QStringLiteral("/b"));
}

// A save that fails part way keeps the previous file byte for byte, says so
// without a module line, and the program still ends.
TEST_F(IniIoTest, AFailedSaveKeepsThePreviousFileAndTheProgramEnds)
{
    start();
    options().setText(Option::FareFolder, QStringLiteral("/kept"));
    quit();
    const QByteArray previous = fileBytes();
    ASSERT_FALSE(previous.isEmpty());

    // Limits on how many bytes get written. The kept file has 598 + 5 = 603 bytes and the new one
    // would have 598 + 24 = 622. So 0 fails at once, 300 fails half way, and 604 fails after more
    // bytes than the old file holds but before the new one is complete.
    for (qint64 failAfter : {0, 1, 300, 604}) {
        SCOPED_TRACE(failAfter);
        start();
        options().setText(Option::FareFolder, QStringLiteral("/lost/by/the/failed/save"));
        // Shared through a pointer because a copy of the lambda would otherwise count on its own,
        // and the limit would no longer apply to the save as a whole.
        auto written = std::make_shared<qint64>(0);
        mdlIniIo::setWriter(SafeFileWriter(
            [written, failAfter](QIODevice &device, const char *data, qint64 size) -> qint64 {
                if (*written >= failAfter)
                    return -1;
                // The last write is cut short to end exactly at the limit, and the call after it
                // returns -1. The writer thus meets a short write as well as a failed one.
                const qint64 n = device.write(data, std::min(size, failAfter - *written));
                *written += n;
                return n;
            },
            16));
        boxes.clear();
        // The fixture's counter goes on rising over the rounds, so each round compares with its
        // value just before.
        const int endsBefore = programEnds;
        quit();
        mdlIniIo::setWriter(SafeFileWriter());
        EXPECT_EQ(programEnds, endsBefore + 1);
        EXPECT_EQ(boxes, QStringList{kTitle + QStringLiteral("|エラー Code:57\r\n内容:デバイス I/O エラーです。")});
        EXPECT_EQ(fileBytes(), previous);
    }
}

// A full disk is named as such, and the old file stays.
TEST_F(IniIoTest, AFullDiskIsSaidAndThePreviousFileStays)
{
    start();
    quit();
    const QByteArray previous = fileBytes();
    start();
    options().setText(Option::FareFolder, QStringLiteral("/not/saved"));
    mdlIniIo::setWriter(SafeFileWriter([](QIODevice &, const char *, qint64) -> qint64 {
        // The call fails with -1 as in the test above. What sets it apart is errno, which turns
        // the box from code 57 into code 61.
        errno = ENOSPC;
        return -1;
    }));
    boxes.clear();
    quit();
    EXPECT_EQ(boxes, QStringList{kTitle + QStringLiteral("|エラー Code:61\r\n内容:ディスクの空き容量が不足しています。")});
    EXPECT_EQ(fileBytes(), previous);
}

// A settings name that leads to a FIFO is refused at the start, and the save
// at the end refuses it too rather than putting a file in its place.
TEST_F(IniIoTest, ALinkToAFifoIsNeitherReadNorReplaced)
{
    // Opening a FIFO for reading normally waits for a writer. The start must therefore recognise
    // it beforehand, or this test would hang instead of failing.
    const QString fifo = m_folder.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(fifo, settingsPath()));
    const QString description = SystemError{SystemError::FileAccess}.description();
    start();
    EXPECT_EQ(boxes, QStringList{kTitle + u'|' + loadBox(75, description)});
    boxes.clear();
    quit();
    EXPECT_EQ(boxes, QStringList{kTitle + QStringLiteral("|エラー Code:75\r\n内容:") + description});
    // Saving over a link could replace the link and leave the FIFO untouched, or the reverse. So
    // the link's target and the kind of the FIFO itself are both checked.
    EXPECT_EQ(QFile::symLinkTarget(settingsPath()), fifo);
    struct stat info {};
    ASSERT_EQ(lstat(QFile::encodeName(fifo).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// A text that code page 932 cannot hold is stored empty, never changed into
// something else; the rest is saved and the box names what was not kept.
TEST_F(IniIoTest, ATextShiftJisCannotHoldIsSavedEmptyAndNamed)
{
    start();
    options().setText(Option::FareFolder, QStringLiteral("/home/bus/運賃"));
    // The two kanji before the bus sign would fit into the code page. The text is still dropped as
    // a whole, since a path cut short would name another folder.
    options().setText(Option::TapeFolder, QStringLiteral("/home/bus/放送🚌"));
    quit();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(kTitle + u'|'));
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("Text2(1)：/home/bus/放送🚌"))) << boxes[0].toStdString();
    // The fare folder was stored as it is, so the box must not list it.
    EXPECT_FALSE(boxes[0].contains(QStringLiteral("Text2(0)")));
    // The box alone does not show what was written. A restart proves that one text came through
    // and the other is empty.
    start();
    EXPECT_EQ(options().text(Option::FareFolder), QStringLiteral("/home/bus/運賃"));
    EXPECT_TRUE(options().text(Option::TapeFolder).isEmpty());
}

} // namespace
