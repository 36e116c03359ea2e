#include "tests/QtPrinters.h"

#include "operation/FareFile.h"
#include "platform/Cp932.h"
#include "platform/OpenJTalkAnalysis.h"
#include "sound/ReadingsFile.h"
#include "sound/TapeFile.h"
#include "tools/hy3tool/Hy3Tool.h"
#include "tools/hy3tool/ReadingsCheck.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

ReadingTable tableOf(const QList<ReadingTable::Row> &rows)
{
    ReadingTable table;
    for (const ReadingTable::Row &row : rows)
        table.set(row.name, row.reading);
    return table;
}

// Open JTalk as far as these names go: a text it knows is read so, any other
// cannot be analysed. The texts it was given are kept.
struct FakeReader
{
    QHash<QString, OpenJTalkAnalysis::Reading> known;
    QStringList asked;

    ReadingsCheck::Reader reader()
    {
        return [this](const QString &text) -> std::optional<OpenJTalkAnalysis::Reading> {
            asked << text;
            const auto it = known.constFind(text);
            if (it == known.constEnd())
                return std::nullopt;
            return *it;
        };
    }
};

// How Open JTalk reads "次は、NAMEです。" when it reads the name so.
OpenJTalkAnalysis::Reading sentence(const QString &spelt, const QString &spoken)
{
    return {QStringLiteral("ツギハ、") + spelt + QStringLiteral("デス、"),
            QStringLiteral("ツギワ、") + spoken + QStringLiteral("デス’、")};
}

TEST(ReadingsCheckTest, ListsWhatTheTableLeavesOpenOnceAName)
{
    FakeReader ojt;
    ojt.known = {
        {"次は、コウナンチョウです。", sentence("コウナンチョウ", "コーナンチョー")},
        {"次は、ボコイーです。", sentence("ボコイ", "ボコイ")},
        {"次は、峠口です。", sentence("トウゲコウ", "トーゲコー")},
        {"次は、ミサキです。", sentence("ミサキ", "ミサキ")},
        {"次は、ヒガシマチ五丁目です。", sentence("ヒガシマチゴチョウメ", "")},
        {"次は、市役所前です。", sentence("シヤクショマエ", "シヤク’ショマエ")},
        {"次は、寿町です。", sentence("コトブキマチ", "コトブキマチ")},
        // Spelt right, spoken otherwise: the は taken for the particle.
        {"次は、オハシナイです。", sentence("オハシナイ", "オワシナイ")},
        // Neither the spelling nor the speech alone is the reading.
        {"次は、ロウジンホームマエです。", sentence("ロウジンホウムマエ", "ロージンホームマエ")},
    };
    const ReadingTable table = tableOf({
        {"港南町", "こうなんちょう"}, // said as written: settled
        {"母恋", "ぼこいー"},         // Open JTalk says ボコイ: differs
        {"御崎", "みさき"},
        {"東町", "ひがしまち"},       // reaches 東町五丁目
        {"市役所前", ""},             // read right as written
        {"峠", ""},                   // says nothing of 峠口
        {"小橋内", "おはしない"},
        {"老人ホーム前", "ろうじんほーむまえ"},
    });
    const QStringList names{"港南町", "母恋", "寿町", "港南町", "東町五丁目", "市役所前", "峠口",
                            "御崎",   "小橋内", "老人ホーム前", "雲雀丘"};
    const QList<ReadingsCheck::Entry> found = ReadingsCheck::run(names, table, ojt.reader());

    QStringList lines;
    for (const ReadingsCheck::Entry &entry : found)
        lines << ReadingsCheck::describe(entry);
    EXPECT_EQ(lines, (QStringList{"differs: 母恋,ぼこいー is read ボコイ", "no row:  寿町 is read コトブキマチ",
                                  "no row:  峠口 is read トウゲコウ", "differs: 小橋内,おはしない is read オワシナイ",
                                  "no analysis: 雲雀丘 (open_jtalk gave none)"}));
    // Only rows of their own are asked about (neither an empty reading nor a
    // name a shorter row reaches), in the sentence they are spoken in.
    EXPECT_EQ(ojt.asked, (QStringList{"次は、コウナンチョウです。", "次は、ボコイーです。", "次は、寿町です。",
                                      "次は、峠口です。", "次は、ミサキです。", "次は、オハシナイです。",
                                      "次は、ロウジンホームマエです。", "次は、雲雀丘です。"}));
}

TEST(ReadingsCheckTest, AReadingCountsInAnyKanaAndAsSpelledOrSpokenButAsItSounds)
{
    const struct { const char *reading; OpenJTalkAnalysis::Reading heard; bool same; } cases[] = {
        {"こうなんちょう", sentence("コウナンチョウ", "コーナンチョ’ー"), true},
        {"コウナンチョウ", sentence("コウナンチョウ", "コーナンチョ’ー"), true},
        {"ｺｳﾅﾝﾁｮｳ", sentence("コウナンチョウ", "コーナンチョ’ー"), true},
        {"こーなんちょー", sentence("コウナンチョウ", "コーナンチョ’ー"), true},
        {"こう なんちょう。", sentence("コウナンチョウ", "コーナンチョ’ー"), true},
        {"こうなんまち", sentence("コウナンチョウ", "コーナンチョ’ー"), false},
        {"港南町", sentence("コウナンチョウ", "コーナンチョ’ー"), false},
        {"", sentence("コウナンチョウ", "コーナンチョ’ー"), false},
        {"ろうじんほーむまえ", sentence("ロウジンホウムマエ", "ロージンホームマエ"), true},
        {"せんせいまえ", sentence("センセイマエ", "センセーマエ"), true},
        {"みかづき", sentence("ミカヅキ", "ミカズキ"), true},
        {"おはしない", sentence("オハシナイ", "オワシナイ"), false},
        {"かわへ", sentence("カワヘ", "カワエ"), false},
        {"おおはし", sentence("オオハシ", "オーハシ"), true},
        {"おはし", sentence("オオハシ", "オーハシ"), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadingsCheck::sameReading(QString::fromUtf8(c.reading), c.heard), c.same) << c.reading;
}

TEST(OpenJTalkAnalysisTest, TakesTheReadingsFromTheTextAnalysis)
{
    const QString trace = QStringLiteral("[Text analysis result]\n"
                                         "港南,名詞,固有名詞,地域,一般,*,*,港南,コウナン,コーナン,4/4,C1,-1\n"
                                         "町,名詞,接尾,地域,*,*,*,町,マチ,マチ,2/2,C3,1\n"
                                         "，,記号,読点,*,*,*,*,，,、,、,0/0,*,-1\n"
                                         "\n"
                                         "[Output label]\n"
                                         "0 3100000 xx^xx-sil+k=o/A:xx\n");
    const std::optional<OpenJTalkAnalysis::Reading> reading = OpenJTalkAnalysis::fromTrace(trace);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->reading, QStringLiteral("コウナンマチ、"));
    EXPECT_EQ(reading->pronunciation, QStringLiteral("コーナンマチ、"));
    EXPECT_FALSE(OpenJTalkAnalysis::fromTrace(QStringLiteral("[Output label]\n")));
    EXPECT_FALSE(OpenJTalkAnalysis::fromTrace(QStringLiteral("[Text analysis result]\n港南,名詞\n")));
}

class ReadingsCommandTest : public testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    void writeRoute(const QString &name, const QStringList &stops)
    {
        QList<FareRecord> records;
        for (const QString &stop : stops) {
            FareRecord record;
            record.StopName = Cp932::encode(stop);
            records << record;
        }
        write(name, FareFile::encode(records));
    }

    void write(const QString &name, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path(name)).path());
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    int run(const QStringList &arguments)
    {
        tool = Hy3Tool{};
        return tool.run(arguments);
    }

    QString out() const { return QString::fromUtf8(tool.out); }
    QString err() const { return QString::fromUtf8(tool.err); }

    Hy3Tool tool;
    QTemporaryDir m_dir;
};

TEST_F(ReadingsCommandTest, WrongUsageAndFilesThatCannotBeRead)
{
    writeRoute(QStringLiteral("1.hy3"), {QStringLiteral("港南町")});
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo.csv"))).constData(), 0600), 0);
    const struct { QStringList arguments; int code; const char *says; } cases[] = {
        {{"readings"}, Hy3Tool::UsageError, "readings takes the command check"},
        {{"readings", "list", path("1.hy3")}, Hy3Tool::UsageError, "readings takes the command check"},
        {{"readings", "check"}, Hy3Tool::UsageError, "readings check takes FARE.hy3"},
        {{"readings", "check", path("1.hy3"), "a", "b"}, Hy3Tool::UsageError, "readings check takes FARE.hy3"},
        {{"readings", "check", path("none.hy3")}, Hy3Tool::FileError, "none.hy3: no such file"},
        // A FIFO in the table's place is refused, not waited on.
        {{"readings", "check", path("1.hy3"), path("fifo.csv")}, Hy3Tool::FileError, "fifo.csv: not a regular file"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(run(c.arguments), c.code) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(err().contains(QString::fromUtf8(c.says))) << err().toStdString();
    }
    EXPECT_EQ(run({"readings", "--help"}), Hy3Tool::Success);
    EXPECT_TRUE(out().contains(QStringLiteral("usage: hy3tool readings check FARE.hy3 [readings.csv]")));
}

// The rows a table beside the fare file holds for the route's names follow
// the announcements to their folder.
TEST_F(ReadingsCommandTest, TapeCarriesTheKnownRowsToTheAnnouncementsFolder)
{
    writeRoute(QStringLiteral("fares/7.hy3"), {QStringLiteral("港南町"), QStringLiteral("東町五丁目"), QStringLiteral("寿町")});
    write(QStringLiteral("fares/readings.csv"),
          Cp932::encode(QStringLiteral("港南町,こうなんちょう\r\n東町,ひがしまち\r\n母恋,ぼこい\r\n寿町,ことぶきちょう\r\n")));
    write(QStringLiteral("tapes/readings.csv"), Cp932::encode(QStringLiteral("寿町,ことぶきまち\r\n")));
    ASSERT_EQ(run({"tape", path("fares/7.hy3"), path("tapes/7tp.csv")}), Hy3Tool::Success) << err().toStdString();
    EXPECT_EQ(ReadingsFile::parse(read(QStringLiteral("tapes/readings.csv"))).table.rows(),
              (QList<ReadingTable::Row>{{"寿町", "ことぶきまち"}, {"港南町", "こうなんちょう"}, {"東町", "ひがしまち"}}));
    EXPECT_TRUE(out().contains(QStringLiteral("2 readings added, 1 kept as the file has them"))) << out().toStdString();
    EXPECT_TRUE(Cp932::decode(read(QStringLiteral("tapes/7tp.csv"))).contains(QStringLiteral("次は、東町五丁目です。")))
        << "the announcements name the stops as written";

    // Beside the fare file itself there is nothing to carry.
    const QByteArray table = read(QStringLiteral("fares/readings.csv"));
    ASSERT_EQ(run({"tape", path("fares/7.hy3"), path("fares/7tp.csv")}), Hy3Tool::Success);
    EXPECT_EQ(read(QStringLiteral("fares/readings.csv")), table);
    EXPECT_EQ(out(), QString());
}

class ReadingsWithOpenJTalkTest : public ReadingsCommandTest
{
protected:
    void SetUp() override
    {
        if (!OpenJTalkInstall::system().isComplete())
            GTEST_SKIP() << "Open JTalk is not installed";
    }

    static QString demo(const QString &name) { return QStringLiteral(DEMO_ROUTES_DIR "/") + name; }

    // The names listed by a check, from its output.
    QSet<QString> listed() const
    {
        QSet<QString> names;
        static const QRegularExpression line(QStringLiteral("^(?:no row:  |differs: )([^ ,]+)"),
                                             QRegularExpression::MultilineOption);
        for (auto it = line.globalMatch(out()); it.hasNext();)
            names.insert(it.next().captured(1));
        return names;
    }
};

TEST_F(ReadingsWithOpenJTalkTest, ANameOpenJTalkMisreadsIsListedUntilItsRowIsRight)
{
    writeRoute(QStringLiteral("7.hy3"), {QStringLiteral("港南町")});
    const QString table = path(QStringLiteral("readings.csv"));
    const struct { const char *rows; int code; const char *line; } cases[] = {
        {"", Hy3Tool::Irregular, "no row:  港南町 is read コウナンマチ"},
        {"港南町,こうなんちょう\r\n", Hy3Tool::Success, "every name is read as the table says"},
        {"港南町,コーナンチョー\r\n", Hy3Tool::Success, "every name is read as the table says"},
        {"港南町,港南町\r\n", Hy3Tool::Irregular, "differs: 港南町,港南町 is read コウナンマチ"},
        {"港南町,\r\n", Hy3Tool::Success, "every name is read as the table says"},
    };
    for (const auto &c : cases) {
        write(QStringLiteral("readings.csv"), Cp932::encode(QString::fromUtf8(c.rows)));
        EXPECT_EQ(run({"readings", "check", path("7.hy3")}), c.code) << c.rows;
        EXPECT_TRUE(out().contains(QString::fromUtf8(c.line))) << out().toStdString();
    }
}

// The check hears what the program has spoken: a reading that Open JTalk
// turns into another sound is listed, one it says right is not, however the
// dictionary spells what it says (ホウム for the ホーム it speaks).
TEST_F(ReadingsWithOpenJTalkTest, ItListsAReadingSpokenOtherwiseAndNoReadingSpokenRight)
{
    writeRoute(QStringLiteral("7.hy3"), {QStringLiteral("小橋内"), QStringLiteral("小橋内1丁目"), QStringLiteral("ケアーハウス前"),
                                         QStringLiteral("老人ホーム前"), QStringLiteral("三日月"), QStringLiteral("川辺")});
    write(QStringLiteral("readings.csv"),
          Cp932::encode(QStringLiteral("小橋内,おはしない\r\n小橋内1丁目,おはしないいっちょうめ\r\n"
                                       "ケアーハウス前,けあーはうすまえ\r\n老人ホーム前,ろうじんほーむまえ\r\n"
                                       "三日月,みかづき\r\n川辺,かわへ\r\n")));
    EXPECT_EQ(run({"readings", "check", path("7.hy3")}), Hy3Tool::Irregular);
    EXPECT_EQ(listed(), QSet<QString>{QStringLiteral("川辺")}) << out().toStdString();
    EXPECT_TRUE(out().contains(QStringLiteral("differs: 川辺,かわへ is read カワエ\n"))) << out().toStdString();
}

// The demo's announcements write in kana the names Open JTalk misreads; its
// reading table covers exactly those, so the check lists nothing, and
// without the table's readings it lists exactly those names.
TEST_F(ReadingsWithOpenJTalkTest, OnTheDemoRoutesItListsExactlyTheMisreadNamesTheTableLeaves)
{
    const OpenJTalkAnalysis ojt(OpenJTalkInstall::system());
    const auto sameSound = [&](const QString &a, const QString &b) {
        const auto ra = ojt.read(a), rb = ojt.read(b);
        return ra && rb && OpenJTalkAnalysis::comparable(ra->reading) == OpenJTalkAnalysis::comparable(rb->reading);
    };
    // Stop k is announced by entry k ("次は、NAMEです。", "次は、終点、NAME…"):
    // a name the entry writes otherwise, read otherwise, is one Open JTalk
    // misreads.
    static const QRegularExpression announced(QStringLiteral("^次は、(?:終点、)?(.+?)です。"));
    QSet<QString> misread;
    const QStringList routes{"12", "35", "108"};
    for (const QString &route : routes) {
        ASSERT_EQ(run({"decode", demo(route + ".hy3")}), Hy3Tool::Success);
        QStringList names;
        for (const QString &row : out().split(u'\n').mid(1))
            names << row.section(u',', 0, 0);
        const TapeFileResult tape = TapeFile::read(demo(route + "tp.csv"));
        ASSERT_EQ(tape.outcome, TapeFileOutcome::Loaded);
        for (int k = 1; k < tape.lineCount(); ++k) {
            const QString written = announced.match(tape.entries.at(k).AnnounceText).captured(1);
            ASSERT_FALSE(written.isEmpty()) << tape.entries.at(k).AnnounceText.toStdString();
            if (written != names.at(k) && !sameSound(written, names.at(k)))
                misread.insert(names.at(k));
        }
    }
    ASSERT_FALSE(misread.isEmpty());

    for (const QString &route : routes) {
        EXPECT_EQ(run({"readings", "check", demo(route + ".hy3")}), Hy3Tool::Success) << out().toStdString();
        EXPECT_TRUE(listed().isEmpty()) << out().toStdString();
    }

    // The shipped table without its corrections: its rows without reading,
    // and those whose reading is what Open JTalk says anyway (route 12's,
    // written down for the kana the LCD board shows above a name).
    const ReadingsFileResult shipped = ReadingsFile::read(demo("readings.csv"));
    ASSERT_EQ(shipped.outcome, ReadingsFileOutcome::Read);
    EXPECT_TRUE(shipped.badLines.isEmpty());
    QByteArray bare;
    for (const ReadingTable::Row &row : shipped.table.rows()) {
        if (row.reading.isEmpty() || sameSound(row.name, row.reading))
            bare += ReadingsFile::encodeRow(row);
    }
    ASSERT_LT(bare.count('\n'), shipped.table.size());
    write(QStringLiteral("bare.csv"), bare);
    QSet<QString> listedWithoutReadings;
    for (const QString &route : routes) {
        run({"readings", "check", demo(route + ".hy3"), path(QStringLiteral("bare.csv"))});
        listedWithoutReadings += listed();
    }
    EXPECT_EQ(listedWithoutReadings, misread);
}

} // namespace
