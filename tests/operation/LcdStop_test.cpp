// The colour LCD board is fed by the same display as the cells: what each
// reset, step and display clear hands it, with the route's companions (IC
// fares, tickets beyond 60, names in other languages) read beside its fare
// file, and every companion that cannot be used left out with its reason.
#include "tests/QtPrinters.h"
#include "tests/operation/RecordingHost.h"
#include "tests/operation/RouteFolder.h"

#include "operation/DataIo.h"
#include "operation/OperationDriver.h"
#include "settings/OptionValues.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Row r issues ticket r: its column i holds a fare for the tickets issued
// so far and 0 for those not yet issued.
void issuedSoFar(int row, FareRecord &record)
{
    // For row 3 this clears indices 3 to 149 and leaves tickets 1 to 3.
    for (int i = row + 1; i <= 150; ++i)
        record.columns[i - 1] = 0;
}

// Drives an OperationDriver against a recording host, with the fare files in a folder of its own.
// Tests write the files first, then reset and step, and read the latest LcdStop through shown().
// The driver is declared last because it is built on the host, state, table and options before it.
class LcdFeed : public testing::Test
{
protected:
    LcdFeed() { options.setText(Option::FareFolder, routes.path()); }

    void writeRoute(int rows) { routes.write(QStringLiteral("12"), rows, issuedSoFar); }
    // The IC fares: 10 yen below the cash fare.
    void writeIc(int rows, const std::function<void(int, FareRecord &)> &adjust = nullptr)
    {
        // issuedSoFar goes first so that tickets not yet issued are 0 and stay 0 instead of
        // becoming -10. adjust goes last, so a test can overwrite the finished record.
        routes.write(QStringLiteral("12ic"), rows, [&](int row, FareRecord &record) {
            issuedSoFar(row, record);
            for (std::int16_t &fare : record.columns)
                if (fare > 0)
                    fare = static_cast<std::int16_t>(fare - 10);
            if (adjust)
                adjust(row, record);
        });
    }
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(routes.path() + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    bool reset(const QString &section = QStringLiteral("1"))
    {
        const bool set = driver.reset({QStringLiteral("12"), section});
        return set;
    }
    // Needs at least one recorded stop, so a reset has to come first.
    const LcdStop &shown() const { return host.lcdStops.last(); }

    RouteFolder routes;
    RecordingHost host;
    OperationState state;
    FareTable table;
    OptionValues options;
    OperationDriver driver{host, state, table, options};
};

} // namespace

TEST_F(LcdFeed, EachStepShowsTheStopWithEveryTicketsCashAndIcFares)
{
    writeRoute(8);
    writeIc(8);
    // The zh-Hans field is empty and is left out of the list, so three texts are expected from
    // four language columns.
    writeFile(QStringLiteral("names.csv"), "name,en,zh-Hans,zh-Hant,ko\n停留所3,Stop Three,,三站,셋\n");
    ASSERT_TRUE(reset());
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join(u'|').toStdString();
    // A reset hands over at least two stops, the lamp test's and then the start section's.
    ASSERT_GE(host.lcdStops.size(), 2);
    EXPECT_EQ(host.lcdStops.first().shown, LcdStop::Shown::RouteSetting) << "the lamp test comes first";
    EXPECT_EQ(host.lcdStops.first().name, QStringLiteral("系統設定"));

    driver.step(1);
    driver.step(1);
    const LcdStop &stop = shown();
    EXPECT_EQ(stop.shown, LcdStop::Shown::Stop);
    EXPECT_EQ(stop.route, QStringLiteral("12"));
    EXPECT_EQ(stop.name, RouteFolder::stopName(3));
    EXPECT_EQ(stop.destination, RouteFolder::stopName(8));
    EXPECT_FALSE(stop.terminal);
    EXPECT_EQ(stop.languages, (QStringList{"Stop Three", "三站", "셋"}));
    ASSERT_EQ(stop.cash.size(), 8) << "the route issues eight tickets";
    ASSERT_EQ(stop.ic.size(), 8);
    // Row 3 has issued tickets 1 to 3, at 100 times the row plus the ticket; the five tickets
    // still to come are 0 but keep their places.
    const QList<std::int16_t> cash{301, 302, 303, 0, 0, 0, 0, 0};
    const QList<std::int16_t> ic{291, 292, 293, 0, 0, 0, 0, 0};
    EXPECT_EQ(stop.cash, cash);
    EXPECT_EQ(stop.ic, ic);
    EXPECT_EQ(host.cells[2], QVariant::fromValue(std::int16_t(302))) << "the cells show the same fares";

    // The name the data has no other language for shows none.
    driver.step(1);
    EXPECT_TRUE(shown().languages.isEmpty());
}

TEST_F(LcdFeed, LateNightDoublesBothTiersAndTheLastStopIsTheTerminal)
{
    writeRoute(5);
    writeIc(5, [](int row, FareRecord &record) {
        if (row == 5)
            record.columns[0] = -1; // a marker the doubling leaves alone
    });
    ASSERT_TRUE(reset(QStringLiteral("2")));
    // Three steps from section 2 reach row 5, the last. There ticket 2 costs 502 in cash and 492
    // by IC, doubled to 1004 and 984.
    host.lateNight = true;
    for (int k = 0; k < 3; ++k)
        driver.step(1);
    const LcdStop &stop = shown();
    EXPECT_TRUE(stop.terminal);
    EXPECT_EQ(stop.name, RouteFolder::stopName(5));
    // Ticket 1 is below the start section 2: like its cell it keeps the reset's 0.
    EXPECT_EQ(stop.cash, (QList<std::int16_t>{0, 1004, 1006, 1008, 1010}));
    EXPECT_EQ(stop.ic, (QList<std::int16_t>{0, 984, 986, 988, 990}));
    // Going back and forward again with late night off gives the plain 492, which shows that the
    // doubling did not go into the stored fares.
    driver.step(0);
    host.lateNight = false;
    driver.step(1);
    EXPECT_EQ(shown().ic.value(1), 492);
}

TEST_F(LcdFeed, DisplayClearDarkensTheLcdAndReleaseShowsTheStopAgain)
{
    writeRoute(4);
    ASSERT_TRUE(reset());
    driver.setDisplayCleared(true);
    EXPECT_EQ(shown().shown, LcdStop::Shown::Nothing);
    // The release hands the stop over again by itself, without a step.
    driver.setDisplayCleared(false);
    EXPECT_EQ(shown().shown, LcdStop::Shown::Stop);
    EXPECT_EQ(shown().name, RouteFolder::stopName(1));
    EXPECT_FALSE(shown().hasIcFares()) << "no IC file, no IC tier";
}

// Tickets 61 to 150 come from NNx.hy3, whose column i is ticket 60 + i; the
// cells stay 1 to 60.
TEST_F(LcdFeed, ARouteOfNinetyTicketsTakesItsFurtherFaresFromTheXFile)
{
    writeRoute(90);
    // In row 90, columns 1 to 30 hold 5061 to 5090. The main file has a fare of its own in column
    // 61 there, 9061, so the 5061 expected below has to come from the x file.
    routes.write(QStringLiteral("12x"), 90, [](int row, FareRecord &record) {
        for (int i = 1; i <= 150; ++i)
            record.columns[i - 1] = static_cast<std::int16_t>(60 + i <= row ? 5000 + 60 + i : 0);
    });
    ASSERT_TRUE(reset());
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join(u'|').toStdString();
    // 89 steps lead from row 1 to row 90, where all ninety tickets are issued.
    for (int k = 0; k < 89; ++k)
        driver.step(1);
    const LcdStop &stop = shown();
    ASSERT_EQ(stop.cash.size(), 90);
    EXPECT_EQ(stop.cash[59], RouteFolder::fare(90, 60));
    EXPECT_EQ(stop.cash[60], 5061) << "ticket 61 is the x file's column 1";
    EXPECT_EQ(stop.cash[89], 5090);
    EXPECT_EQ(host.cells[60], QVariant::fromValue(std::int16_t(RouteFolder::fare(90, 60))));
}

namespace {

struct CompanionCase
{
    const char *name;
    // The parameter is the base fixture because CompanionRefusals is declared after this struct;
    // the cases cast it back to reach the helpers made public there.
    std::function<void(LcdFeed &)> write;
    const char *refusedFile; // the file the message names; none when all are used
    const char *reason;
    bool icUsed;
};

} // namespace

class CompanionRefusals : public LcdFeed, public testing::WithParamInterface<CompanionCase>
{
public:
    // The fixture's helpers, for the table's rows.
    using LcdFeed::writeFile;
    using LcdFeed::writeIc;
    RouteFolder &folder() { return routes; }
};

TEST_P(CompanionRefusals, AFileThatCannotBeUsedIsLeftOutWithItsReason)
{
    const CompanionCase &c = GetParam();
    writeRoute(6);
    c.write(*this);
    ASSERT_TRUE(reset()) << "a companion never stops the route";
    EXPECT_EQ(shown().name, RouteFolder::stopName(1)) << "the first stop shows";
    if (c.refusedFile) {
        // Exactly one message: a file left out is reported once, and the route itself adds none.
        ASSERT_EQ(host.messages.size(), 1);
        EXPECT_TRUE(host.messages[0].contains(QString::fromUtf8(c.refusedFile))) << host.messages[0].toStdString();
        EXPECT_TRUE(host.messages[0].contains(QString::fromUtf8(c.reason))) << host.messages[0].toStdString();
    } else {
        EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join(u'|').toStdString();
    }
    EXPECT_EQ(shown().hasIcFares(), c.icUsed);
}

INSTANTIATE_TEST_SUITE_P(
    LcdFeed, CompanionRefusals,
    testing::Values(
        CompanionCase{"none", [](LcdFeed &) {}, nullptr, "", false},
        CompanionCase{"IC fares of the same stops",
                      [](LcdFeed &t) { static_cast<CompanionRefusals &>(t).writeIc(6); }, nullptr, "", true},
        CompanionCase{"IC fares of another count of stops",
                      [](LcdFeed &t) { static_cast<CompanionRefusals &>(t).writeIc(5); }, "12ic.hy3", "停留所の数",
                      false},
        CompanionCase{"IC fares naming another stop",
                      [](LcdFeed &t) {
                          // Row 3 alone differs, and the reason counts the stops from 1.
                          static_cast<CompanionRefusals &>(t).writeIc(6, [](int row, FareRecord &record) {
                              if (row == 3)
                                  record.StopName = Cp932::encode(QStringLiteral("別の停留所"));
                          });
                      },
                      "12ic.hy3", "3 番目の停留所名", false},
        CompanionCase{"IC fares cut short",
                      [](LcdFeed &t) {
                          // The count and the names fit the route, so the missing end is the one
                          // thing wrong: 100 bytes are the last 50 columns of record 6. A main
                          // fare file cut like this is read with zeros there; a companion is
                          // refused.
                          QList<FareRecord> records;
                          for (int r = 1; r <= 6; ++r) {
                              FareRecord record;
                              record.StopName = Cp932::encode(RouteFolder::stopName(r));
                              records << record;
                          }
                          static_cast<CompanionRefusals &>(t).folder().writeBytes(
                              QStringLiteral("12ic"), FareFile::encode(records).chopped(100));
                      },
                      "12ic.hy3", "途切れて", false},
        CompanionCase{"further tickets in a FIFO",
                      [](LcdFeed &t) {
                          // The refusal has to come without waiting: a plain read of a FIFO with
                          // no writer would not return.
                          const QString fifo = static_cast<CompanionRefusals &>(t).folder().path() + "/12x.hy3";
                          mkfifo(QFile::encodeName(fifo).constData(), 0600);
                      },
                      "12x.hy3", "通常のファイル", false},
        CompanionCase{"names not in UTF-8",
                      [](LcdFeed &t) {
                          // The first byte, 0x96, cannot begin a character in UTF-8.
                          static_cast<CompanionRefusals &>(t).writeFile(QStringLiteral("names.csv"),
                                                                        "\x96\x7B\x92\xAC,Hommachi\n");
                      },
                      "names.csv", "UTF-8", false},
        CompanionCase{"IC fares in a file of another case",
                      [](LcdFeed &t) {
                          // The file is written under its usual name and then renamed, so its
                          // content is the same as in the accepted case.
                          static_cast<CompanionRefusals &>(t).writeIc(6);
                          const QString folder = static_cast<CompanionRefusals &>(t).folder().path();
                          QFile::rename(folder + "/12ic.hy3", folder + "/12IC.HY3");
                      },
                      nullptr, "", true}),
    [](const testing::TestParamInfo<CompanionCase> &info) {
        // GoogleTest takes letters, digits and underscores in a parameter's name, so "IC fares cut
        // short" becomes IC_fares_cut_short. The cast matters because isalnum is undefined for a
        // negative char.
        std::string name = info.param.name;
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });
