/*
 * Runs the OperationDriver through keypad input, resets, steps, display clears and ticket previews
 * against a RecordingHost, which notes what the driver asks of it. A typical test writes a fare
 * file, resets to its route, acts, and compares the host's cells, strip, sounds and log with the
 * expected ones. The log keeps calls in order, so positions in it tell what came before what.
 * OptionValues carries the choices a test makes, and OperationState the row and section that last
 * from one call to the next. Some free functions, such as limitedStartSection and lateNightFare,
 * are tested alongside without a driver.
 */
#include "tests/SoundOptions.h"
#include "tests/operation/RecordingHost.h"
#include "tests/operation/RouteFolder.h"

#include "operation/DataIo.h"
#include "operation/OperationDriver.h"
#include "settings/OptionValues.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <ostream>

namespace {

class DriverTest : public testing::Test
{
protected:
    // Gives each sound option a file named after its index, so an expected snd7.wav tells which
    // option was used. The ticket preview is switched on here; the test for the preview being off
    // has to undo that.
    DriverTest()
    {
        options.setText(Option::FareFolder, routes.path());
        for (const auto &[index, option] : soundOptions())
            options.setText(option, QStringLiteral("snd%1.wav").arg(index));
        options.setCheck(Option::UseSeiriPrev, 1);
    }

    // A reset that loads; clears the record so a test sees only what follows.
    void setRoute(const QString &route, const QString &section, int rows = 20)
    {
        // The file gets the number without leading zeros, as the driver will look for it. The
        // ASSERT below leaves this helper and not the calling test, which goes on with the failure
        // recorded.
        routes.write(routeFileNumber(route), rows);
        driver.reset({route, section});
        ASSERT_TRUE(host.messages.isEmpty()) << host.messages.join(u'|').toStdString();
        forget();
    }

    // Messages, sleeps, previews and cells are kept, so a test that counts those has to clear them
    // itself or allow for the first reset.
    void forget()
    {
        host.log.clear();
        host.sounds.clear();
        host.drawings.clear();
    }

    // CurrentRow counts from zero, while the table and the stop names count from one.
    int shownRow() const { return state.CurrentRow + 1; }

    RouteFolder routes;
    RecordingHost host;
    OperationState state;
    FareTable table;
    OptionValues options;
    // Declared after the objects it is built on, so that they exist before it and outlast it.
    OperationDriver driver{host, state, table, options};
};

// --- Keypad and lists -------------------------------------------------------

struct KeypadCase
{
    const char *name;
    // Numbers below 10 are digits; 10 turns to the route field and empties it, 11 turns to the
    // section field.
    QList<int> keys;
    QString route;
    QString section;
    // Shown in failure messages instead of the case's raw bytes.
    friend void PrintTo(const KeypadCase &c, std::ostream *os) { *os << c.name; }
};

class KeypadTest : public DriverTest, public testing::WithParamInterface<KeypadCase>
{
};

TEST_P(KeypadTest, FieldsFollowTheKeys)
{
    for (int key : GetParam().keys)
        driver.keypadKey(key);
    EXPECT_EQ(driver.keypad().routeField(), GetParam().route);
    EXPECT_EQ(driver.keypad().sectionField(), GetParam().section);
    // Every key sounds, the 系統 and 区間 keys included.
    EXPECT_EQ(host.sounds.size(), GetParam().keys.size());
    for (const auto &sound : host.sounds)
        EXPECT_EQ(sound, (RecordingHost::Sound{QStringLiteral("snd1.wav"), QStringLiteral("S1"), 0}));
}

// A route takes five digits and a section three. Before either field key, digits go to the
// section: 1, 2, 10, 7 gives section 12 and route 7. Coming back to the route with 10 leaves a
// section already typed alone.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeypadTest,
    testing::Values(KeypadCase{"SixthRouteDigitIgnored", {10, 1, 2, 3, 4, 5, 6}, "12345", ""},
                    KeypadCase{"FourthSectionDigitIgnored", {11, 1, 2, 3, 4}, "", "123"},
                    KeypadCase{"DigitsBeforeRouteKeyGoToSection", {1, 2, 10, 7}, "7", "12"},
                    KeypadCase{"RouteAndSection", {10, 1, 2, 11, 5}, "12", "5"},
                    KeypadCase{"RouteKeyClearsOnlyRoute", {10, 4, 11, 9, 10, 3}, "3", "9"},
                    KeypadCase{"FullFieldTakesMoreAfterClear", {10, 1, 1, 1, 1, 1, 10, 2}, "2", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DriverTest, ListsSoundRouteAndSectionSounds)
{
    // The route list sounds like a key, snd1; the section list plays snd0, which is also the sound
    // of a reset.
    driver.routeListClicked();
    driver.sectionListClicked();
    ASSERT_EQ(host.sounds.size(), 2);
    EXPECT_EQ(host.sounds[0].file, QStringLiteral("snd1.wav"));
    EXPECT_EQ(host.sounds[1].file, QStringLiteral("snd0.wav"));
}

// --- Reset ------------------------------------------------------------------

TEST_F(DriverTest, ResetRunsLampTestThenShowsTheStartSection)
{
    routes.write(QStringLiteral("12"), 20);
    driver.reset({QStringLiteral("12"), QStringLiteral("5")});

    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(host.sounds.first(), (RecordingHost::Sound{QStringLiteral("snd0.wav"), QStringLiteral("S1"), 0}));
    EXPECT_EQ(state.StartSection, 5);
    EXPECT_EQ(shownRow(), 5);
    EXPECT_EQ(host.sleeps, QList<int>{3000});

    // The strip shows 系統設定 while every cell is lit, and the board is
    // painted before the pause.
    const qsizetype title = host.log.indexOf(QStringLiteral("strip 系統設定"));
    const qsizetype sleep = host.log.indexOf(QStringLiteral("sleep 3000"));
    ASSERT_GE(title, 0);
    // The 60 lamp entries follow the title directly and in cell order, so cell 1 is expected at
    // title + 1 and cell 60 at title + 60.
    for (int i = 1; i <= 60; ++i)
        EXPECT_EQ(host.log.indexOf(QStringLiteral("reset %1 lit").arg(i)), title + i);
    EXPECT_EQ(host.log.at(sleep - 1), QStringLiteral("events"));
    EXPECT_EQ(host.log.indexOf(QStringLiteral("cell 1=0")), sleep + 1);
    EXPECT_LT(host.log.indexOf(QStringLiteral("stepping on")), host.log.indexOf(QStringLiteral("preview 5")));

    // Cells below the start section 5 are set to 0 and the rest get row 5's fares, so cell 5 shows
    // 505.
    QList<int> expected(4, 0);
    for (int i = 5; i <= 60; ++i)
        expected << RouteFolder::fare(5, i);
    EXPECT_EQ(host.cellValues(1, 60), expected);
    // A fare reaches the cell as the file's signed 16-bit number.
    EXPECT_EQ(host.cells.at(5).typeId(), QMetaType::Short);
    EXPECT_EQ(host.strip, RouteFolder::stopName(5));
    EXPECT_EQ(host.log.last(), QStringLiteral("strip ") + RouteFolder::stopName(5));
    EXPECT_TRUE(host.steppingEnabled);
}

TEST_F(DriverTest, RouteNumberNamesTheFileWithoutLeadingZeros)
{
    routes.write(QStringLiteral("12"), 3);
    // Column 60 of file 0 is set to 777, where the ordinary fare in row 1 would be 160, so the two
    // files cannot be taken for each other.
    routes.write(QStringLiteral("0"), 3, [](int, FareRecord &r) { r.columns[59] = 777; });
    driver.reset({QStringLiteral("00012"), QStringLiteral("")});
    EXPECT_TRUE(host.messages.isEmpty());
    // The state keeps the number as typed; the zeros are dropped for the file name.
    EXPECT_EQ(state.RouteNumber, QStringLiteral("00012"));
    EXPECT_EQ(host.cellValues(60, 60), QList<int>{RouteFolder::fare(1, 60)});

    driver.reset({QString(), QString()});
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(host.cellValues(60, 60), QList<int>{777});
}

TEST_F(DriverTest, EveryResetLoadsTheAnnouncementsBeforeItsFareFile)
{
    options.setText(Option::TapeFolder, QStringLiteral("/bus/tapes"));
    routes.write(QStringLiteral("12"), 3);
    driver.reset({QStringLiteral("012"), QStringLiteral("1")});
    ASSERT_FALSE(host.log.isEmpty());
    EXPECT_EQ(host.log.filter(QStringLiteral("tape ")), QStringList{QStringLiteral("tape /bus/tapes/12")});
    // Before the lamp test, which follows the fare file.
    EXPECT_LT(host.log.indexOf(QStringLiteral("tape /bus/tapes/12")), host.log.indexOf(QStringLiteral("reset 1 lit")));

    // A route refused for its fare data has had its announcements loaded all the same.
    forget();
    driver.reset({QStringLiteral("4"), QStringLiteral("1")});
    EXPECT_EQ(host.log.filter(QStringLiteral("tape ")), QStringList{QStringLiteral("tape /bus/tapes/4")});
    EXPECT_LT(host.log.indexOf(QStringLiteral("tape /bus/tapes/4")),
              host.log.indexOf(QStringLiteral("message ") + FareFileMessages::NoData));
}

TEST(StartSectionLimit, EmptyAndZeroAreOneAndLargeIsThreeHundred)
{
    // The value is held between 1 and 300. A start section has to be below the record count and
    // the table holds 301 rows, so 300 is the last that can work.
    const std::pair<QString, int> cases[] = {{"", 1}, {"0", 1}, {"000", 1}, {"1", 1}, {"007", 7},
                                             {"300", 300}, {"301", 300}, {"999", 300}};
    for (const auto &[text, section] : cases)
        EXPECT_EQ(limitedStartSection(text), section) << text.toStdString();
}

TEST(FolderSeparator, AppendedOnlyWhenMissing)
{
    // An empty folder stays empty: a separator alone would turn the current folder into the root.
    EXPECT_EQ(folderWithSeparator(QString()), QString());
    EXPECT_EQ(folderWithSeparator(QStringLiteral("/data/routes")), QStringLiteral("/data/routes/"));
    EXPECT_EQ(folderWithSeparator(QStringLiteral("/data/routes/")), QStringLiteral("/data/routes/"));
}

TEST_F(DriverTest, FolderWithoutSeparatorStillFindsTheFile)
{
    routes.write(QStringLiteral("3"), 2);
    ASSERT_FALSE(routes.path().endsWith(u'/'));
    driver.reset({QStringLiteral("3"), QStringLiteral("1")});
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(host.strip, RouteFolder::stopName(1));
}

struct RefusalCase
{
    const char *name;
    QString route;
    QString section;
    QString message;
    // Shown in failure messages instead of the case's raw bytes.
    friend void PrintTo(const RefusalCase &c, std::ostream *os) { *os << c.name; }
};

class RefusalTest : public DriverTest, public testing::WithParamInterface<RefusalCase>
{
};

// A refused reset after a good one leaves the old stop, table and buttons,
// but the new StartSection already rules the next step.
TEST_P(RefusalTest, KeepsTheOldStopButTakesTheNewSection)
{
    // The empty route 20 is for the NoRecords case. The good reset starts at row 3 and a step
    // moves on to 4, so the row to be kept differs from the start section.
    routes.write(QStringLiteral("20"), 0);
    setRoute(QStringLiteral("12"), QStringLiteral("3"));
    driver.step(1);
    const auto boardBefore = host.cells;
    const QString dateBefore = state.RouteSetDate;
    // The date moves on to 2010, so an unchanged RouteSetDate shows that the refused reset did not
    // take the date anew.
    host.date = QDate(2010, 1, 1);
    forget();

    driver.reset({GetParam().route, GetParam().section});

    EXPECT_EQ(host.messages, QStringList{GetParam().message});
    EXPECT_EQ(host.cells, boardBefore);
    EXPECT_EQ(host.strip, RouteFolder::stopName(4));
    // forget() does not clear the sleeps, so the one counted here belongs to the good reset; a
    // second would mean another lamp test.
    EXPECT_TRUE(host.sleeps.size() == 1 && !host.log.contains(QStringLiteral("strip 系統設定")));
    EXPECT_EQ(shownRow(), 4);
    EXPECT_EQ(state.RouteSetDate, dateBefore);
    EXPECT_EQ(table(4).StopName, RouteFolder::stopName(4));
    // The route number is replaced even on a refusal, unlike the date, the row and the table.
    EXPECT_EQ(state.RouteNumber, GetParam().route);

    // The new start section: only cells from it on are written.
    EXPECT_EQ(state.StartSection, GetParam().section.toInt());
    // Emptying the cells makes it visible which ones the step writes. With section 7, cell 6 stays
    // invalid and cell 7 gets 507.
    host.cells.fill(QVariant());
    driver.step(1);
    EXPECT_EQ(shownRow(), 5);
    EXPECT_FALSE(host.cells[state.StartSection - 1].isValid());
    EXPECT_EQ(host.cellValues(state.StartSection, state.StartSection), QList<int>{RouteFolder::fare(5, state.StartSection)});
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RefusalTest,
    testing::Values(RefusalCase{"MissingFile", "99", "7", FareFileMessages::NoData},
                    RefusalCase{"NoRecords", "20", "8", FareFileMessages::Empty},
                    RefusalCase{"SectionBeyondData", "12", "25", FareFileMessages::SectionBeyond}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DriverTest, FirstResetRefusedLeavesSteppingDisabled)
{
    driver.reset({QStringLiteral("4"), QStringLiteral("1")});
    EXPECT_EQ(host.messages, QStringList{FareFileMessages::NoData});
    EXPECT_FALSE(host.steppingEnabled);
    EXPECT_TRUE(host.sleeps.isEmpty());
    // The route-set sound plays even for a refused route.
    EXPECT_EQ(host.sounds.size(), 1);
}

TEST_F(DriverTest, RouteSetDateFollowsTheDateOption)
{
    // The fixed text is used as written, slashes included, while the other two options give the
    // host's date as month-day-year.
    options.setText(Option::TicketFixedDate, QStringLiteral("2009/04/09"));
    const std::pair<Option, QString> cases[] = {{Option::TicketDateEachDrawing, "04-09-2009"},
                                                {Option::TicketDateOfRouteSet, "04-09-2009"},
                                                {Option::TicketDateFixed, "2009/04/09"}};
    routes.write(QStringLiteral("1"), 2);
    for (const auto &[option, date] : cases) {
        options.choose(option);
        driver.reset({QStringLiteral("1"), QStringLiteral("1")});
        EXPECT_EQ(state.RouteSetDate, date) << optionControlName(option);
    }
}

// --- Stepping -----------------------------------------------------------

TEST_F(DriverTest, StepsStopSilentlyAtBothEnds)
{
    setRoute(QStringLiteral("12"), QStringLiteral("1"), 3);
    // With the fixed sound chosen, a step that moved would leave a sound in the log, so an empty
    // log shows that the driver stopped before doing anything.
    options.choose(Option::StepSoundFixed);

    driver.step(0);
    EXPECT_EQ(shownRow(), 1);
    EXPECT_TRUE(host.log.isEmpty());

    driver.step(1);
    driver.step(1);
    EXPECT_EQ(shownRow(), 3);
    EXPECT_EQ(host.strip, RouteFolder::stopName(3));
    forget();
    driver.step(1);
    EXPECT_EQ(shownRow(), 3);
    EXPECT_TRUE(host.log.isEmpty());
}

TEST_F(DriverTest, BackFromStartSectionReachesRowOneAndKeepsLowerCellsZero)
{
    setRoute(QStringLiteral("12"), QStringLiteral("5"));
    // The start section limits the cells but not the way back: from row 5 the steps go down to row
    // 1. Cells 1 to 4 keep the 0 from the reset because a step writes from cell 5 on; in row 4
    // that cell shows 405.
    for (int row : {4, 3, 2, 1}) {
        driver.step(0);
        EXPECT_EQ(shownRow(), row);
        EXPECT_EQ(host.cellValues(1, 4), QList<int>(4, 0));
        EXPECT_EQ(host.cellValues(5, 5), QList<int>{RouteFolder::fare(row, 5)});
        EXPECT_EQ(host.strip, RouteFolder::stopName(row));
    }
}

TEST_F(DriverTest, ForwardStaysInsideTheTableWhenRowCountDoesNotMatch)
{
    // After a refused reset RowCount may be 0 (or anything) while an older
    // table is shown.
    setRoute(QStringLiteral("12"), QStringLiteral("1"));
    routes.write(QStringLiteral("20"), 0);
    driver.reset({QStringLiteral("20"), QStringLiteral("1")});
    ASSERT_EQ(state.RowCount, 0);
    // This puts the driver at row 299. Two steps reach 301, the table's last row, and the other
    // three do nothing, so two previews are recorded. The count of 0 does not hold the steps back.
    state.CurrentRow = 298;
    host.previews.clear();
    for (int k = 0; k < 5; ++k)
        driver.step(1);
    EXPECT_EQ(shownRow(), 301);
    EXPECT_EQ(host.previews, (QList<int>{300, 301}));
}

struct SoundCase
{
    const char *name;
    // When set, columnValue plays no part, as the 9 in FixedSynchronous shows.
    bool fixed;
    bool synchronous;
    int columnValue; // at the new row, column Combo1 + 1
    QList<RecordingHost::Sound> expected;
    // Shown in failure messages instead of the case's raw bytes.
    friend void PrintTo(const SoundCase &c, std::ostream *os) { *os << c.name; }
};

class SteppingSoundTest : public DriverTest, public testing::WithParamInterface<SoundCase>
{
};

TEST_P(SteppingSoundTest, ChosenByOptionOrDataColumn)
{
    const SoundCase &c = GetParam();
    // Row 2, where the step arrives, has the case's value. The other rows hold 1, so reading the
    // row being left would play snd8. Index 119 is column 120, the one chosen by list index 119
    // below.
    routes.write(QStringLiteral("8"), 3, [&c](int row, FareRecord &r) { r.columns[119] = row == 2 ? c.columnValue : 1; });
    driver.reset({QStringLiteral("8"), QStringLiteral("1")});
    forget();
    options.choose(c.fixed ? Option::StepSoundFixed : Option::StepSoundByColumn);
    options.choose(c.synchronous ? Option::StepSoundSync : Option::StepSoundAsync);
    options.setListIndex(Option::StepSoundColumn, 119);

    driver.step(1);
    EXPECT_EQ(host.sounds, c.expected);
    EXPECT_EQ(host.strip, RouteFolder::stopName(2)); // the stop shows in every case
    if (!c.expected.isEmpty()) {
        EXPECT_LT(host.log.indexOf(QStringLiteral("sound ") + c.expected.first().file),
                  host.log.indexOf(QStringLiteral("preview 2")));
    }
}

// The column values 1 to 3 choose snd8 to snd10, and 0 or 4 plays nothing. The last number of a
// Sound is -1 with the synchronous option and 0 without it.
INSTANTIATE_TEST_SUITE_P(
    Sounds, SteppingSoundTest,
    testing::Values(SoundCase{"Fixed", true, false, 2, {{"snd7.wav", "S2", 0}}},
                    SoundCase{"FixedSynchronous", true, true, 9, {{"snd7.wav", "S2", -1}}},
                    SoundCase{"ColumnOne", false, false, 1, {{"snd8.wav", "S2", 0}}},
                    SoundCase{"ColumnThreeSynchronous", false, true, 3, {{"snd10.wav", "S2", -1}}},
                    SoundCase{"ColumnFourPlaysNothing", false, true, 4, {}},
                    SoundCase{"ColumnZeroPlaysNothing", false, false, 0, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// --- DispData ---------------------------------------------------------------

TEST(LateNightFare, DoublesExceptNoFareAndRefusesOverflow)
{
    // -1 marks no fare and is kept, while -2 doubles to -4 like any number. 16383 gives 32766,
    // which still fits; 16384 would give 32768, one too many for 16 bits, and yields no value.
    const std::pair<std::int16_t, std::optional<std::int16_t>> cases[] = {
        {230, 460}, {-1, -1}, {0, 0}, {16383, 32766}, {-16384, -32768},
        {16384, std::nullopt}, {-16385, std::nullopt}, {-2, -4}};
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(lateNightFare(value), expected) << value;
}

TEST_F(DriverTest, LateNightDoublesFaresButNotInformationColumn)
{
    routes.write(QStringLiteral("5"), 2, [](int row, FareRecord &r) {
        if (row == 2) {
            r.columns[0] = 230;
            r.columns[1] = -1;
            r.columns[2] = 0;
            r.columns[3] = 20000; // 40000 does not fit
        }
    });
    driver.reset({QStringLiteral("5"), QStringLiteral("1")});
    // List index 59 is cell 60 and index 0 is column 1, so the 230 of row 2 appears twice: doubled
    // to 460 in cell 1 and plain in cell 60.
    options.setCheck(Option::InfoDataColumn, 1);
    options.setListIndex(Option::InfoDataColumnCell, 59);
    options.setListIndex(Option::InfoDataColumnNumber, 0);
    host.lateNight = true;

    driver.step(1);
    // Cell 4 shows 32767 in place of 40000, and the step still goes on to the strip. Cell 5 is an
    // ordinary fare, 2 * 205 = 410.
    EXPECT_EQ(host.cellValues(1, 5), (QList<int>{460, -1, 0, 32767, 2 * RouteFolder::fare(2, 5)}));
    EXPECT_EQ(host.cellValues(60, 60), QList<int>{230});
    EXPECT_EQ(host.strip, RouteFolder::stopName(2));
}

TEST_F(DriverTest, LateNightOverflowDuringResetIsReported)
{
    // Twice 16384 does not fit. During a reset this ends in a message before the preview is drawn,
    // unlike the step in the test above, which goes on.
    routes.write(QStringLiteral("5"), 2, [](int, FareRecord &r) { r.columns[9] = 16384; });
    host.lateNight = true;
    driver.reset({QStringLiteral("5"), QStringLiteral("1")});
    EXPECT_EQ(host.messages, QStringList{QStringLiteral("オーバーフローしました。")});
    EXPECT_TRUE(host.previews.isEmpty());
}

TEST_F(DriverTest, InformationNumbersTakeTheirCellsInOrder)
{
    setRoute(QStringLiteral("12"), QStringLiteral("10"));
    options.setCheck(Option::InfoStopOrder, 1);
    options.setListIndex(Option::InfoStopOrderCell, 1); // cell 2, below the start section
    options.setCheck(Option::InfoTicketNumber, 1);
    options.setListIndex(Option::InfoTicketNumberCell, 19); // cell 20 ...
    options.setCheck(Option::InfoDataColumn, 1);
    options.setListIndex(Option::InfoDataColumnCell, 19); // ... shared with the data column
    options.setListIndex(Option::InfoDataColumnNumber, 99);
    options.setCheck(Option::InfoRouteNumber, 1);
    options.setListIndex(Option::InfoRouteNumberCell, 30);

    driver.DispData(1);
    EXPECT_EQ(host.cellValues(2, 2), QList<int>{1});
    // Both settings point to cell 20. The data column is written later and wins, with column 100
    // of row 1, which is 200.
    EXPECT_EQ(host.cellValues(20, 20), QList<int>{RouteFolder::fare(1, 100)});
    EXPECT_EQ(host.cells[31], QVariant(QStringLiteral("12")));
    EXPECT_EQ(host.cellValues(30, 30), QList<int>{RouteFolder::fare(1, 30)});

    // Counting from zero lowers the number by one: row 1 gives 0 and row 7 gives 6.
    options.setCheck(Option::InfoStopOrderFromZero, 1);
    driver.DispData(1);
    EXPECT_EQ(host.cellValues(2, 2), QList<int>{0});
    driver.DispData(7);
    EXPECT_EQ(host.cellValues(2, 2), QList<int>{6});
}

TEST_F(DriverTest, StepDuringPendingEventsLeavesTheStripWithTheShownRow)
{
    setRoute(QStringLiteral("12"), QStringLiteral("1"));
    // A forward click waiting while the first display lets events run.
    host.onPendingEvents = [this] { driver.step(1); };
    // The outer step moves from row 1 to 2, and the waiting click moves on to 3 before the outer
    // one is finished. When the outer one resumes, it must not put stop 2 on the strip.
    driver.step(1);

    EXPECT_EQ(shownRow(), 3);
    EXPECT_EQ(host.cellValues(1, 1), QList<int>{RouteFolder::fare(3, 1)});
    EXPECT_EQ(host.strip, RouteFolder::stopName(3));
}

TEST_F(DriverTest, StepDuringLampTestIsShownAndResetEndsOnThatRow)
{
    setRoute(QStringLiteral("12"), QStringLiteral("1"));
    host.onPendingEvents = [this] { driver.step(1); };
    // The waiting step moves from row 4 to 5 during the lamp test. The reset must finish with the
    // current row and not with its own section, or the board would go back to 4.
    driver.reset({QStringLiteral("12"), QStringLiteral("4")});
    EXPECT_EQ(shownRow(), 5);
    EXPECT_EQ(host.cellValues(4, 4), QList<int>{RouteFolder::fare(5, 4)});
    EXPECT_EQ(host.strip, RouteFolder::stopName(5));
}

// --- Display clear ------------------------------------------------------

TEST_F(DriverTest, DisplayClearBlanksAndReleaseShowsTheSameRow)
{
    setRoute(QStringLiteral("12"), QStringLiteral("2"));
    driver.step(1);
    const auto shown = host.cells;

    driver.setDisplayCleared(true);
    EXPECT_TRUE(host.strip.isEmpty());
    for (int i = 1; i <= 60; ++i)
        EXPECT_EQ(host.cells[i], QVariant(QStringLiteral("dark"))) << i;
    EXPECT_FALSE(host.clockRunning);
    EXPECT_TRUE(host.log.contains(QStringLiteral("clock blank")));
    EXPECT_TRUE(host.locked);

    // The release draws the current row again without moving, and writes cells from the start
    // section 2 on.
    driver.setDisplayCleared(false);
    EXPECT_FALSE(host.locked);
    EXPECT_TRUE(host.clockRunning);
    EXPECT_EQ(shownRow(), 3);
    // Cell 1 is below the start section: the release does not bring its 0 back.
    EXPECT_EQ(host.cells[1], QVariant(QStringLiteral("dark")));
    for (int i = 2; i <= 60; ++i)
        EXPECT_EQ(host.cells[i], shown[i]) << i;
    EXPECT_EQ(host.strip, RouteFolder::stopName(3));
}

// --- Ticket preview ----------------------------------------------------------

TEST_F(DriverTest, PreviewOffClearsTheBoxAndDrawsNothing)
{
    options.setCheck(Option::UseSeiriPrev, 0);
    setRoute(QStringLiteral("12"), QStringLiteral("1"));
    // Counting starts after the reset, so the two clears belong to the two steps.
    host.clears = 0;
    driver.step(1);
    driver.step(1);
    EXPECT_EQ(host.clears, 2);
    EXPECT_TRUE(host.drawings.isEmpty());
    EXPECT_EQ(host.strip, RouteFolder::stopName(3));
}

TEST_F(DriverTest, PreviewIsClearedThenDrawnBeforeTheStripShowsTheName)
{
    options.setText(Option::SeiriPlugin, QStringLiteral("/p/plain.4SP"));
    setRoute(QStringLiteral("12"), QStringLiteral("1"));
    driver.step(1);
    const qsizetype clear = host.log.indexOf(QStringLiteral("preview clear"));
    const qsizetype drawn = host.log.indexOf(QStringLiteral("preview 2"));
    ASSERT_GE(clear, 0);
    // Cell 60 is the last one, so the fares are on the board before the preview is touched. The
    // strip has to wait for the drawing because the plugin may hand back another name, which is
    // the one to show.
    EXPECT_LT(host.log.indexOf(QStringLiteral("cell 60=%1").arg(RouteFolder::fare(2, 60))), clear);
    EXPECT_EQ(drawn, clear + 1);
    EXPECT_LT(drawn, host.log.indexOf(QStringLiteral("strip ") + RouteFolder::stopName(2)));

    ASSERT_EQ(host.drawings.size(), 1);
    const SeirikenDrawCall &call = host.drawings.first();
    EXPECT_EQ(call.plugin, QStringLiteral("/p/plain.4SP"));
    EXPECT_EQ(call.stopName, RouteFolder::stopName(2));
    EXPECT_EQ(call.time, QStringLiteral("21:05:07"));
    EXPECT_EQ(call.ticket, 2);
    EXPECT_EQ(call.row, 2);
}

struct PreviewDateCase
{
    const char *name;
    Option option;
    QString expected;
    friend void PrintTo(const PreviewDateCase &c, std::ostream *os) { *os << c.name; }
};

class PreviewDateTest : public DriverTest, public testing::WithParamInterface<PreviewDateCase>
{
};

// The route is set on 9 April 2009; the ticket is drawn after midnight.
TEST_P(PreviewDateTest, DateTextFollowsTheOption)
{
    options.setText(Option::TicketFixedDate, QStringLiteral("2009/04/09"));
    // The option is chosen before the reset because that is where RouteSetDate is taken. The fixed
    // text names the same day as the route setting but with slashes, so the three results differ.
    options.choose(GetParam().option);
    setRoute(QStringLiteral("12"), QStringLiteral("1"));
    host.date = QDate(2009, 4, 10);
    host.drawings.clear();
    driver.step(1);
    ASSERT_EQ(host.drawings.size(), 1);
    EXPECT_EQ(host.drawings.first().date, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, PreviewDateTest,
    testing::Values(PreviewDateCase{"SystemDateAtEachDrawing", Option::TicketDateEachDrawing, QStringLiteral("04-10-2009")},
                    PreviewDateCase{"KeptAtTheRouteSetting", Option::TicketDateOfRouteSet, QStringLiteral("04-09-2009")},
                    PreviewDateCase{"FixedDate", Option::TicketDateFixed, QStringLiteral("2009/04/09")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DriverTest, SystemDateIsMonthDayYear)
{
    // No date option is chosen, so the defaults apply, and 9 April comes out as 04-09, month
    // first.
    setRoute(QStringLiteral("12"), QStringLiteral("1"));
    driver.step(1);
    ASSERT_EQ(host.drawings.size(), 1);
    EXPECT_EQ(host.drawings.first().date, QStringLiteral("04-09-2009"));
}

TEST_F(DriverTest, RouteIsPassedAsANumber)
{
    setRoute(QStringLiteral("012"), QStringLiteral("1"));
    driver.step(1);
    ASSERT_EQ(host.drawings.size(), 1);
    EXPECT_EQ(host.drawings.first().route, 12);
}

TEST(RouteNumberValue, LeadingDigitsOnly)
{
    // Reading stops at the first character that is not a digit, so 35B is 35 and A12 is 0. A
    // number too large is held at 2147483647, the highest 32-bit int.
    EXPECT_EQ(routeNumberValue(QStringLiteral("012")), 12);
    EXPECT_EQ(routeNumberValue(QStringLiteral("")), 0);
    EXPECT_EQ(routeNumberValue(QStringLiteral("A12")), 0);
    EXPECT_EQ(routeNumberValue(QStringLiteral("35B")), 35);
    EXPECT_EQ(routeNumberValue(QStringLiteral("99999999999")), 2147483647);
}

TEST_F(DriverTest, NameLeftByThePluginGoesIntoTheRowAndToTheStrip)
{
    // The host plays a plugin that shortens the name of stop 2 alone.
    host.pluginStopName = [](const QString &name) { return name == RouteFolder::stopName(2) ? QStringLiteral("短名") : name; };
    setRoute(QStringLiteral("12"), QStringLiteral("1"));
    driver.step(1);
    EXPECT_EQ(host.strip, QStringLiteral("短名"));
    // The table keeps the short name as well as the strip. Row 1 still has its own, since the
    // plugin handed that one back unchanged.
    EXPECT_EQ(table(2).StopName, QStringLiteral("短名"));
    EXPECT_EQ(table(1).StopName, RouteFolder::stopName(1));
}

} // namespace

namespace {

// Empty data folders mean the current folder; where that holds no fare file
// (an installed program started from anywhere) the bundled demo routes serve.
TEST_F(DriverTest, EmptyFoldersUseTheDemoRoutesOnlyWhereNoFareFileIs)
{
    // Puts the working folder back when the test ends, a failed ASSERT included, because that
    // folder is shared by the whole test program.
    struct BackWhereItWas { QString folder = QDir::currentPath(); ~BackWhereItWas() { QDir::setCurrent(folder); } } guard;
    QTemporaryDir nowhere;
    options.setText(Option::FareFolder, QString());
    options.setText(Option::TapeFolder, QString());

    ASSERT_TRUE(QDir::setCurrent(nowhere.path()));
    EXPECT_FALSE(currentFolderHoldsFareFiles());
    driver.reset({QStringLiteral("12"), QStringLiteral("1")});
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join(u'|').toStdString();
    EXPECT_EQ(host.strip, QStringLiteral("中央駅前"));

    // A 12.hy3 in the current folder now takes the place of the demo route, though the options are
    // unchanged.
    routes.write(QStringLiteral("12"), 3);
    ASSERT_TRUE(QDir::setCurrent(routes.path()));
    EXPECT_TRUE(currentFolderHoldsFareFiles());
    driver.reset({QStringLiteral("12"), QStringLiteral("1")});
    EXPECT_EQ(host.strip, RouteFolder::stopName(1)) << "the current folder's own file";
}

// One folder chosen, the other left empty: the empty one is the bare file
// name (the current folder), never the demo's, even where the current
// folder holds no fare file.
TEST_F(DriverTest, OneEmptyFolderIsTheBareNameNotTheDemo)
{
    struct BackWhereItWas { QString folder = QDir::currentPath(); ~BackWhereItWas() { QDir::setCurrent(folder); } } guard;
    QTemporaryDir nowhere;
    ASSERT_TRUE(QDir::setCurrent(nowhere.path()));
    routes.write(QStringLiteral("12"), 3);
    // tapeRead is the path the host is expected to be given for the announcements, fareRead
    // whether the reset finds its fare file.
    struct Case { const char *name; QString fareFolder, tapeFolder, tapeRead; bool fareRead; };
    const QString chosen = routes.path() + u'/';
    const Case cases[] = {
        {"fare folder chosen", routes.path(), QString(), QStringLiteral("12"), true},
        {"announcement folder chosen", QString(), routes.path(), chosen + QStringLiteral("12"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        options.setText(Option::FareFolder, c.fareFolder);
        options.setText(Option::TapeFolder, c.tapeFolder);
        // Without this the second case would still see the first one's paths and messages.
        host.log.clear();
        host.messages.clear();
        driver.reset({QStringLiteral("12"), QStringLiteral("1")});
        EXPECT_TRUE(host.log.contains(QStringLiteral("tape ") + c.tapeRead)) << host.log.join(u'|').toStdString();
        // No 12.hy3 in the current folder: the reset is refused, not served from the demo.
        EXPECT_EQ(host.messages.isEmpty(), c.fareRead) << host.messages.join(u'|').toStdString();
    }
}

// The readings come from the announcement folder, or from the fare folder
// when that is empty; both empty, from the working folder.
TEST_F(DriverTest, TheReadingsComeFromTheAnnouncementFolderOrElseTheFareFolder)
{
    struct BackWhereItWas { QString folder = QDir::currentPath(); ~BackWhereItWas() { QDir::setCurrent(folder); } } guard;
    routes.write(QStringLiteral("12"), 3);
    // A working folder with a fare file, so that empty folders stay empty.
    ASSERT_TRUE(QDir::setCurrent(routes.path()));
    // The readings are asked for before the fare file is opened, so the folders named here need
    // not exist: a reset refused for its fares has its readings recorded all the same. The third
    // case ends in a separator already, which must not be doubled.
    const struct { const char *fare; const char *tape; const char *readings; } cases[] = {
        {"/bus/fares", "/bus/tapes", "readings /bus/tapes/"},
        {"/bus/fares", "", "readings /bus/fares/"},
        {"", "/bus/tapes/", "readings /bus/tapes/"},
        {"", "", "readings "},
    };
    for (const auto &c : cases) {
        forget();
        options.setText(Option::FareFolder, QString::fromUtf8(c.fare));
        options.setText(Option::TapeFolder, QString::fromUtf8(c.tape));
        driver.reset({QStringLiteral("12"), QStringLiteral("1")});
        EXPECT_EQ(host.log.filter(QStringLiteral("readings ")), QStringList{QString::fromUtf8(c.readings)})
            << c.fare << " | " << c.tape;
        // Right after the announcements, which come before the fare file.
        EXPECT_EQ(host.log.indexOf(QString::fromUtf8(c.readings)), host.log.indexOf(QRegularExpression("tape .*")) + 1);
    }
}

} // namespace
