// Runs the built hy3tool as a user would and checks what it leaves behind.
#include "operation/FareFile.h"
#include "platform/Cp932.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

struct ToolRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

class Hy3ToolCommand : public testing::Test
{
protected:
    // `fileSizeLimit` above 0 runs the tool as on a disk that has that many
    // bytes left for a file.
    ToolRun run(const QStringList &arguments, rlim_t fileSizeLimit = 0)
    {
        QProcess process;
        if (fileSizeLimit > 0) {
            process.setChildProcessModifier([fileSizeLimit] {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{fileSizeLimit, fileSizeLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
            });
        }
        process.setWorkingDirectory(m_dir.path());
        process.start(QStringLiteral(HY3TOOL_PATH), arguments);
        EXPECT_TRUE(process.waitForFinished(30000)) << "hy3tool did not finish";
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

// A file with what is hardest to carry through CSV: a quoted name over two
// lines, an empty name, half-width kana, the wave dash, extreme numbers and
// a value in the last column.
QByteArray wellFormedFile()
{
    QList<FareRecord> records(4);
    records[0].StopName = Cp932::encode(QStringLiteral("\"本町\",二丁目\n北口"));
    records[0].TicketNumber = 1;
    records[0].columns[0] = 170;
    records[1].StopName = Cp932::encode(QStringLiteral("ﾊﾞｽﾀｰﾐﾅﾙ〜東口"));
    records[1].TicketNumber = -32768;
    records[1].columns[149] = 32767;
    records[2].columns[60] = -1;
    records[3].StopName = Cp932::encode(QStringLiteral("終点"));
    return FareFile::encode(records);
}

TEST_F(Hy3ToolCommand, DecodeThenEncodeGivesTheSameBytes)
{
    const QByteArray original = wellFormedFile();
    write("in.hy3", original);

    const ToolRun decoded = run({"decode", "in.hy3"});
    ASSERT_EQ(decoded.exitCode, 0) << decoded.err.toStdString();
    EXPECT_TRUE(decoded.err.isEmpty()) << decoded.err.toStdString();
    write("route.csv", decoded.out);

    const ToolRun encoded = run({"encode", "route.csv", "out.hy3"});
    ASSERT_EQ(encoded.exitCode, 0) << encoded.err.toStdString();
    EXPECT_EQ(read("out.hy3"), original);
}

TEST_F(Hy3ToolCommand, RefusedCsvLeavesNoFileAndAnExistingOneUntouched)
{
    write("bad.csv", "StopName,TicketNumber,Column1\n駅前,1,170\n本町,2,abc\n");

    const ToolRun fresh = run({"encode", "bad.csv", "new.hy3"});
    EXPECT_EQ(fresh.exitCode, 3);
    EXPECT_EQ(fresh.err, "hy3tool: bad.csv: line 3, column 3 (Column1): \"abc\" is not a whole number\n");
    EXPECT_EQ(QDir(m_dir.path()).entryList({"*.hy3"}, QDir::Files), QStringList());

    write("old.hy3", "previous");
    EXPECT_EQ(run({"encode", "bad.csv", "old.hy3"}).exitCode, 3);
    EXPECT_EQ(read("old.hy3"), "previous");
    // QSaveFile's temporary file must not stay either.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(Hy3ToolCommand, CheckExitsByWhetherTheFileIsRegular)
{
    write("good.hy3", wellFormedFile());
    const ToolRun good = run({"check", "good.hy3"});
    EXPECT_EQ(good.exitCode, 0);
    EXPECT_EQ(good.out, "records: 4\nstart sections that load: 1 to 3\nirregularities: none\n");

    write("long.hy3", wellFormedFile() + QByteArray(2, 0));
    const ToolRun trailing = run({"check", "long.hy3"});
    EXPECT_EQ(trailing.exitCode, 1);
    EXPECT_TRUE(trailing.out.contains("2 bytes after the last record")) << trailing.out.toStdString();

    // decode still writes the records, and says what is wrong on standard error.
    const ToolRun decoded = run({"decode", "long.hy3"});
    EXPECT_EQ(decoded.exitCode, 0);
    EXPECT_TRUE(decoded.err.contains("2 bytes after the last record"));
    EXPECT_EQ(decoded.out.count('\n'), 1 + 4 + 1); // header, four stops, the second stop's name break
}

// A journal in the file's folder that cannot be finished nor undone (here
// one no version of the program writes) is named on standard error and ends
// check with exit code 4, after the file's own report; it and the files stay.
TEST_F(Hy3ToolCommand, CheckSaysWhenASaveCutShortCanBeNeitherFinishedNorUndone)
{
    write("good.hy3", wellFormedFile());
    write(".482group-ab12cd.journal", "482 file group 9\nend 1 1\n");
    const ToolRun checked = run({"check", "good.hy3"});
    EXPECT_EQ(checked.exitCode, 4);
    EXPECT_TRUE(checked.err.contains(".482group-ab12cd.journal is no journal this program can read"))
        << checked.err.toStdString();
    EXPECT_TRUE(checked.out.contains("irregularities: none")) << "the file is still checked";
    EXPECT_EQ(read(".482group-ab12cd.journal"), "482 file group 9\nend 1 1\n");
    EXPECT_EQ(read("good.hy3"), wellFormedFile());
}

struct UsageCase
{
    const char *name;
    QStringList arguments;
    int exitCode;
    QByteArray outStart; // empty: nothing on standard output
    // Shown in failure messages instead of the case's raw bytes.
    friend void PrintTo(const UsageCase &c, std::ostream *os) { *os << c.name; }
};

class Hy3ToolUsage : public Hy3ToolCommand, public testing::WithParamInterface<UsageCase> {};

TEST_P(Hy3ToolUsage, ExitCodeAndOutput)
{
    const ToolRun result = run(GetParam().arguments);
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.err.toStdString();
    if (GetParam().outStart.isEmpty()) {
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_TRUE(result.err.startsWith("hy3tool: ")) << result.err.toStdString();
    } else {
        EXPECT_TRUE(result.out.startsWith(GetParam().outStart)) << result.out.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Hy3ToolUsage,
    testing::Values(
        UsageCase{"Help", {"--help"}, 0, "Usage: hy3tool COMMAND"},
        UsageCase{"EncodeHelp", {"encode", "--help"}, 0, "Usage: hy3tool encode ROUTE.csv OUT.hy3"},
        UsageCase{"DecodeHelp", {"decode", "--help"}, 0, "Usage: hy3tool decode IN.hy3"},
        UsageCase{"CheckHelp", {"check", "-h"}, 0, "Usage: hy3tool check IN.hy3"},
        UsageCase{"Version", {"--version"}, 0, "hy3tool (482) 4.0.0\n"},
        UsageCase{"NoCommand", {}, 2, {}},
        UsageCase{"UnknownCommand", {"convert", "a"}, 2, {}},
        UsageCase{"EncodeMissingOutput", {"encode", "route.csv"}, 2, {}},
        UsageCase{"MissingInput", {"check", "absent.hy3"}, 4, {}},
        UsageCase{"MissingCsv", {"encode", "absent.csv", "out.hy3"}, 4, {}},
        UsageCase{"InputIsAFolder", {"decode", "."}, 4, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Hy3ToolCommand, UnwritableOutputIsAFileError)
{
    write("ok.csv", "StopName\n駅前\n");
    const ToolRun result = run({"encode", "ok.csv", "no/such/folder/out.hy3"});
    EXPECT_EQ(result.exitCode, 4);
    EXPECT_TRUE(result.err.startsWith("hy3tool: no/such/folder/out.hy3: ")) << result.err.toStdString();
}

TEST_F(Hy3ToolCommand, SmallInputsGiveSmallOutputs)
{
    // 7 bytes declaring 27,945 records: one cut-off record, the count on standard error.
    write("tiny.hy3", QByteArray("\x29\x6D" "ABCDE", 7));
    const ToolRun decoded = run({"decode", "tiny.hy3"});
    EXPECT_EQ(decoded.exitCode, 0);
    EXPECT_EQ(decoded.out.count('\n'), 2) << "the header and the one record that begins in the file";
    EXPECT_TRUE(decoded.err.contains("27945 declared records")) << decoded.err.toStdString();

    // 200 records with 1,000-byte names that do not decode: 20 listed, the rest counted.
    QList<FareRecord> records(200);
    for (FareRecord &r : records)
        r.StopName = QByteArray(1000, '\xFF');
    write("bad.hy3", FareFile::encode(records));
    const ToolRun checked = run({"check", "bad.hy3"});
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_TRUE(checked.out.contains("... and 180 more names that would not come back the same"));
    EXPECT_LT(checked.out.size(), 20 * 600);
}

TEST_F(Hy3ToolCommand, SpecialFilesAreRefused)
{
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("zero.hy3")));
    for (const char *command : {"check", "decode"}) {
        const ToolRun r = run({command, "zero.hy3"});
        EXPECT_EQ(r.exitCode, 4) << command;
        EXPECT_TRUE(r.err.contains("not a regular file")) << r.err.toStdString();
    }
    // A FIFO as a feed: the zip reader would wait on it for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("feed.zip")).constData(), 0600), 0);
    const ToolRun feed = run({"gtfs", "list", "feed.zip"});
    EXPECT_EQ(feed.exitCode, 4);
    EXPECT_TRUE(feed.err.contains("not a regular file")) << feed.err.toStdString();
}

// A CSV that names no stop would make a fare file the program and check
// refuse: it is refused before anything is written, as tape refuses one.
TEST_F(Hy3ToolCommand, ACsvWithoutAStopKeepsTheOldFareFile)
{
    const struct { const char *name; QByteArray csv; const char *err; } cases[] = {
        {"no header, no stop", "hello world\n", "hy3tool: t.csv: the CSV holds no stop; nothing was written\n"},
        {"a header alone", "StopName,TicketNumber\n", "hy3tool: t.csv: the CSV holds no stop; nothing was written\n"},
        {"empty", "", "hy3tool: t.csv: line 1: the header row is missing\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        write("t.csv", c.csv);
        write("12.hy3", "the good old file");
        const ToolRun r = run({"encode", "t.csv", "12.hy3"});
        EXPECT_EQ(r.exitCode, 3);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(read("12.hy3"), "the good old file");
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
    }
}

// The import's files go through every hop of a chain of links to the file
// at its end, the links staying links; a loop of links is refused with
// nothing written.
TEST_F(Hy3ToolCommand, AnImportFollowsEveryLinkAndRefusesALoop)
{
    const QString feed = QStringLiteral(GTFS_TEST_DATA "/minato");
    const QStringList import{"gtfs", "import", feed, "--route", "R12_out", "--pattern", "1", "--number", "12", "12.hy3"};
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("real")));
    write("real/12.hy3", "old");
    ASSERT_TRUE(QFile::link(QStringLiteral("real/12.hy3"), path("hop1")));
    ASSERT_TRUE(QFile::link(QStringLiteral("hop1"), path("12.hy3")));
    const ToolRun through = run(import);
    EXPECT_EQ(through.exitCode, 0) << through.err.toStdString();
    EXPECT_TRUE(read("real/12.hy3").size() > 3) << "the file at the end is the new fare file";
    EXPECT_EQ(QFile::symLinkTarget(path("12.hy3")), path("hop1"));
    EXPECT_EQ(QFile::symLinkTarget(path("hop1")), path("real/12.hy3"));
    EXPECT_EQ(QDir(path("real")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"12.hy3"});

    for (const char *name : {"12.hy3", "hop1", "real/12.hy3", "12tp.csv", "12tt.csv", "readings.csv", "names.csv"})
        QFile::remove(path(QLatin1String(name)));
    ASSERT_TRUE(QFile::link(QStringLiteral("hop1"), path("12.hy3")));
    ASSERT_TRUE(QFile::link(QStringLiteral("12.hy3"), path("hop1")));
    const ToolRun loop = run(import);
    EXPECT_EQ(loop.exitCode, 4);
    EXPECT_TRUE(loop.err.contains(QStringLiteral("パス名またはファイル名が無効です").toUtf8())) << loop.err.toStdString();
    EXPECT_EQ(QFile::symLinkTarget(path("12.hy3")), path("hop1")) << "the loop is left as it was";
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{"12.hy3", "hop1", "real"}));
}

// Every command that writes a file (encode, tape, gtfs import) refuses an
// output that is, or leads to, a FIFO or a device, and leaves it as it was;
// a link to a regular file is written through and stays a link.
TEST_F(Hy3ToolCommand, OutputsOnlyEverReplaceRegularFiles)
{
    write("route.csv", "StopName\n駅前\n本町\n");
    QList<FareRecord> stops(2);
    stops[0].StopName = Cp932::encode(QStringLiteral("駅前"));
    stops[1].StopName = Cp932::encode(QStringLiteral("本町"));
    write("in.hy3", FareFile::encode(stops));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("fifo"), path("to-fifo")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path("to-null")));
    const QString feed = QStringLiteral(GTFS_TEST_DATA "/minato");
    const struct { const char *name; QStringList arguments; } commands[] = {
        {"encode", {"encode", "route.csv"}},
        {"tape", {"tape", "in.hy3"}},
        {"gtfs import", {"gtfs", "import", feed, "--route", "R12_out", "--pattern", "1", "--number", "12"}},
    };
    for (const auto &command : commands) {
        for (const char *target : {"fifo", "to-fifo", "to-null"}) {
            SCOPED_TRACE(std::string(command.name) + " onto " + target);
            const ToolRun r = run(command.arguments + QStringList{QLatin1String(target)});
            EXPECT_EQ(r.exitCode, 4) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(QStringLiteral("パス名またはファイル名が無効です").toUtf8())) << r.err.toStdString();
        }
        SCOPED_TRACE(command.name);
        write("real.out", "old");
        QFile::remove(path("to-real"));
        ASSERT_TRUE(QFile::link(QStringLiteral("real.out"), path("to-real")));
        const ToolRun through = run(command.arguments + QStringList{QStringLiteral("to-real")});
        EXPECT_EQ(through.exitCode, 0) << through.err.toStdString();
        EXPECT_NE(read("real.out"), QByteArray("old"));
        EXPECT_EQ(QFile::symLinkTarget(path("to-real")), path("real.out"));
    }
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(path("fifo")).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

// On a disk that fills during the write the tool says so, exits 4 and the
// old file stays whole, for a small output and one beyond any buffer.
TEST_F(Hy3ToolCommand, AFullDiskKeepsTheOldOutput)
{
    QByteArray rows = "StopName,TicketNumber\n";
    for (int stop = 1; stop <= 300; ++stop)
        rows += "停留所" + QByteArray::number(stop) + "," + QByteArray::number(stop) + "\n";
    write("small.csv", "StopName\n駅前\n");
    write("large.csv", rows);
    for (const char *csv : {"small.csv", "large.csv"}) {
        SCOPED_TRACE(csv);
        write("out.hy3", "old file");
        const ToolRun r = run({"encode", csv, "out.hy3"}, 100);
        EXPECT_EQ(r.exitCode, 4);
        EXPECT_TRUE(r.err.contains(QStringLiteral("ディスクの空き容量が不足しています").toUtf8())) << r.err.toStdString();
        EXPECT_EQ(read("out.hy3"), QByteArray("old file"));
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), (QStringList{"large.csv", "out.hy3", "small.csv"}));
    }
}

// encode reads no more than a fare file can hold: a 2 GB CSV is refused at
// once, without reading it, and writes nothing.
TEST_F(Hy3ToolCommand, ACsvLargerThanAnyRouteIsRefusedUnread)
{
    {
        QFile file(path("huge.csv"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("StopName\n駅前\n");
        ASSERT_TRUE(file.resize(qint64(2) << 30)); // sparse
    }
    const ToolRun r = run({"encode", "huge.csv", "out.hy3"});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_TRUE(r.err.contains("larger than a fare file can hold")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.hy3")));
}

} // namespace
