// hy3tool's groups of files (a route's four files from a GTFS import; an
// announcement file and its reading table from `tape`) under a disk that
// fails at each file call in turn, once or from then on, and under kills at
// random calls. Whatever happens, once the command is done (or the next
// run's recovery, when the command says it left that to it) the files are
// all old or all new, the exit and the message say which, and nothing else
// is left in the folder.
#include "tests/operation/RecordingHost.h"

#include "operation/OperationDriver.h"
#include "settings/OptionValues.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <random>

namespace {

using FileSet = QMap<QString, QByteArray>; // every entry of a folder, hidden ones too

struct ToolRun
{
    bool killed = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

struct Fault
{
    long at = 0;
    int error = 0;
    bool persist = false;
    bool shortWrite = false;
    long killAt = 0;
    bool killAfter = false;
};

std::ostream &operator<<(std::ostream &os, const Fault &f)
{
    return os << "call " << (f.at ? f.at : f.killAt) << (f.killAt ? (f.killAfter ? " killed after" : " killed before") : "")
              << (f.at ? (f.error == ENOSPC ? " ENOSPC" : " EIO") : "") << (f.persist ? " from then on" : "")
              << (f.shortWrite ? " (a short write)" : "");
}

FileSet filesIn(const QString &folder)
{
    FileSet files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        QFile file(dir.filePath(name));
        files[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(not a readable file)");
    }
    return files;
}

void putFiles(const QString &folder, const FileSet &files)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (auto it = files.begin(); it != files.end(); ++it) {
        QFile file(QDir(folder).filePath(it.key()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(it.value());
    }
}

QString describe(const FileSet &now, const FileSet &old, const FileSet &fresh)
{
    QStringList lines;
    for (auto it = now.begin(); it != now.end(); ++it) {
        const char *state = old.value(it.key()) == it.value() ? "old" : fresh.value(it.key()) == it.value() ? "new" : "?";
        lines << it.key() + QStringLiteral(": ") + QLatin1String(state);
    }
    return lines.join(QStringLiteral(", "));
}

// One group command: the folder it writes, the files there before, and the
// command itself.
class GroupFaults : public testing::Test
{
protected:
    QString out() const { return m_dir.filePath(QStringLiteral("out")); }
    QString src() const { return m_dir.filePath(QStringLiteral("src")); }
    QString feed() const { return QStringLiteral(GTFS_TEST_DATA "/minato.zip"); }

    ToolRun tool(const QStringList &arguments, const Fault &fault = {}, const QString &countFile = {})
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(IO_FAULT_SHIM));
        // under the sanitizers the shim comes before their library: allowed
        const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   (asan.isEmpty() ? QString() : asan + u':') + QStringLiteral("verify_asan_link_order=0"));
        env.insert(QStringLiteral("IO_FAULT_DIR"), out());
        env.insert(QStringLiteral("IO_FAULT_AT"), QString::number(fault.at));
        env.insert(QStringLiteral("IO_FAULT_ERRNO"), QString::number(fault.error));
        env.insert(QStringLiteral("IO_FAULT_PERSIST"), fault.persist ? QStringLiteral("1") : QStringLiteral("0"));
        env.insert(QStringLiteral("IO_FAULT_SHORT"), fault.shortWrite ? QStringLiteral("1") : QStringLiteral("0"));
        env.insert(QStringLiteral("IO_FAULT_KILL_AT"), QString::number(fault.killAt));
        env.insert(QStringLiteral("IO_FAULT_KILL_AFTER"), fault.killAfter ? QStringLiteral("1") : QStringLiteral("0"));
        env.insert(QStringLiteral("IO_FAULT_COUNT"), countFile);
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(m_dir.path());
        process.start(QStringLiteral(HY3TOOL_PATH), arguments);
        EXPECT_TRUE(process.waitForFinished(30000)) << "hy3tool did not finish";
        return {process.exitStatus() == QProcess::CrashExit, process.exitCode(), process.readAllStandardOutput(),
                process.readAllStandardError()};
    }

    // The route's four files as an earlier import of the short pattern left them.
    void importOldRoute()
    {
        QDir().mkpath(out());
        ASSERT_EQ(tool(importOf("2")).exitCode, 0);
    }
    QStringList importOf(const char *pattern) const
    {
        return {QStringLiteral("gtfs"),    QStringLiteral("import"),   feed(),
                QStringLiteral("--route"), QStringLiteral("R12_out"), QStringLiteral("--pattern"),
                QLatin1String(pattern),    QStringLiteral("--number"), QStringLiteral("12"),
                QStringLiteral("--replace-tape"), QDir(out()).filePath(QStringLiteral("12.hy3"))};
    }

    // The fare file and its readings in a folder of their own; beside the
    // announcements an old starter file and a reading table of other names.
    void prepareTape()
    {
        const QString fare = QDir(src()).filePath(QStringLiteral("12.hy3"));
        QDir().mkpath(src());
        QDir().mkpath(out());
        ASSERT_EQ(tool({QStringLiteral("gtfs"), QStringLiteral("import"), feed(), QStringLiteral("--route"),
                        QStringLiteral("R12_out"), QStringLiteral("--pattern"), QStringLiteral("1"),
                        QStringLiteral("--number"), QStringLiteral("12"), fare})
                      .exitCode,
                  0);
        putFiles(out(), {{QStringLiteral("12tp.csv"), "old,0,0\r\n"},
                         {QStringLiteral("readings.csv"), QStringLiteral("港南町,こうなんちょう\n").toUtf8()}});
    }
    QStringList tapeCommand() const
    {
        return {QStringLiteral("tape"), QDir(src()).filePath(QStringLiteral("12.hy3")),
                QDir(out()).filePath(QStringLiteral("12tp.csv"))};
    }

    // The files before and after a run without faults, and the number of
    // file calls that run makes.
    void learn(const QStringList &command)
    {
        m_old = filesIn(out());
        const QString count = m_dir.filePath(QStringLiteral("count"));
        const ToolRun clean = tool(command, {}, count);
        ASSERT_EQ(clean.exitCode, 0) << clean.err.toStdString();
        m_new = filesIn(out());
        QFile counted(count);
        ASSERT_TRUE(counted.open(QIODevice::ReadOnly));
        m_calls = counted.readAll().trimmed().toLong();
        ASSERT_EQ(m_new.keys(), m_old.keys()) << "the same files, nothing else left";
        for (const QString &name : m_old.keys())
            ASSERT_NE(m_old[name], m_new[name]) << name.toStdString() << " must change, or the test shows nothing";
    }

    bool isOld() const { return filesIn(out()) == m_old; }
    bool isNew() const { return filesIn(out()) == m_new; }

    // After the command, and the recovery it leaves to the next run, the set
    // is whole, as the messages say.
    void expectWholeAfter(const ToolRun &run, const Fault &fault)
    {
        const std::string seen = "after " + testing::PrintToString(fault) + ": " + run.err.toStdString();
        if (run.exitCode == 0) {
            EXPECT_TRUE(isNew()) << seen << describe(filesIn(out()), m_old, m_new).toStdString();
            return;
        }
        ASSERT_EQ(run.exitCode, 4) << seen;
        if (run.err.contains("(no file was changed)")) {
            EXPECT_TRUE(isOld()) << seen << describe(filesIn(out()), m_old, m_new).toStdString();
            return;
        }
        const bool finishes = run.err.contains("finishes the group");
        ASSERT_TRUE(finishes || run.err.contains("undoes the group")) << seen;
        const ToolRun next = recoverNow();
        EXPECT_TRUE(next.out.contains(finishes ? "finished a save" : "undid a save")) << seen << next.out.toStdString();
        EXPECT_TRUE(finishes ? isNew() : isOld()) << seen << describe(filesIn(out()), m_old, m_new).toStdString();
    }

    ToolRun recoverNow() { return tool({QStringLiteral("check"), QDir(out()).filePath(QStringLiteral("12.hy3"))}); }

    void failEachCallInTurn(const QStringList &command)
    {
        int failed = 0;
        for (long at = 1; at <= m_calls; ++at) {
            const Fault faults[] = {{at, ENOSPC, false}, {at, EIO, false}, {at, ENOSPC, true},
                                    {at, EIO, true},     {at, ENOSPC, true, true}};
            for (const Fault &fault : faults) {
                putFiles(out(), m_old);
                const ToolRun run = tool(command, fault);
                ASSERT_FALSE(run.killed) << fault;
                failed += run.exitCode != 0;
                expectWholeAfter(run, fault);
            }
        }
        EXPECT_GT(failed, 0) << "the faults reached the writer";
    }

    QTemporaryDir m_dir;
    FileSet m_old;
    FileSet m_new;
    long m_calls = 0;
};

TEST_F(GroupFaults, AnImportOfFiveFilesIsWholeWhicheverCallFails)
{
    importOldRoute();
    learn(importOf("1"));
    ASSERT_EQ(m_old.keys(), (QStringList{"12.hy3", "12tp.csv", "12tt.csv", "names.csv", "readings.csv"}));
    failEachCallInTurn(importOf("1"));
}

TEST_F(GroupFaults, ATapeWithItsReadingsIsWholeWhicheverCallFails)
{
    prepareTape();
    learn(tapeCommand());
    // check runs the recovery of the folder it is given a file of
    putFiles(out(), m_old);
    failEachCallInTurn(tapeCommand());
}

// An import killed at a random file call, a hundred times: the next run
// (here `hy3tool check`) says what it did and leaves the group whole.
TEST_F(GroupFaults, AnImportKilledAnywhereIsRepairedByTheNextRun)
{
    importOldRoute();
    learn(importOf("1"));
    std::mt19937 random(35);
    std::uniform_int_distribution<long> call(1, m_calls);
    int mixedSets = 0;
    for (int kill = 0; kill < 100; ++kill) {
        putFiles(out(), m_old);
        const Fault fault{0, 0, false, false, call(random), random() % 2 == 1};
        const ToolRun run = tool(importOf("1"), fault);
        ASSERT_TRUE(run.killed) << fault;
        const FileSet left = filesIn(out());
        int renamed = 0;
        for (const QString &name : m_old.keys())
            renamed += left.value(name) == m_new.value(name);
        const bool mixed = renamed > 0 && renamed < m_old.size();
        mixedSets += mixed;
        const ToolRun next = recoverNow();
        if (mixed) {
            EXPECT_TRUE(next.out.contains("finished a save") || next.out.contains("undid a save"))
                << fault << next.out.toStdString();
        } else if (left.size() > m_old.size()) {
            EXPECT_TRUE(next.out.contains("finished a save") || next.out.contains("removed"))
                << fault << next.out.toStdString();
        }
        EXPECT_TRUE(isOld() || isNew()) << fault << ": " << describe(filesIn(out()), m_old, m_new).toStdString();
    }
    EXPECT_GT(mixedSets, 0) << "some kills fell inside the group's window";
}

// An import killed just after its first rename leaves a new fare file
// beside the old announcements; the program's reset of that route finishes
// the group before it reads a file, says so in its box, and shows the new
// route.
TEST_F(GroupFaults, TheResetOfARouteFinishesAnImportCutShort)
{
    importOldRoute();
    learn(importOf("1"));
    putFiles(out(), m_old);
    long at = 1;
    for (; at <= m_calls; ++at) {
        putFiles(out(), m_old);
        ASSERT_TRUE(tool(importOf("1"), {0, 0, false, false, at, true}).killed);
        if (filesIn(out()).value(QStringLiteral("12.hy3")) == m_new.value(QStringLiteral("12.hy3")))
            break;
    }
    ASSERT_LE(at, m_calls) << "some kill leaves the new fare file in place";
    ASSERT_NE(filesIn(out()).value(QStringLiteral("12tp.csv")), m_new.value(QStringLiteral("12tp.csv")))
        << "the kill fell inside the group";

    RecordingHost host;
    OperationState state;
    FareTable table;
    OptionValues options;
    options.setText(Option::FareFolder, out() + u'/');
    options.setText(Option::TapeFolder, out() + u'/');
    OperationDriver driver{host, state, table, options};
    EXPECT_TRUE(driver.reset({QStringLiteral("12"), QStringLiteral("1")}));
    ASSERT_EQ(host.messages.size(), 1) << host.messages.join(u'|').toStdString();
    EXPECT_TRUE(host.messages.first().startsWith(QStringLiteral("途中で終わっていたファイルの保存を最後まで行いました。\n"
                                                                "finished a save that was cut short in ")))
        << host.messages.first().toStdString();
    EXPECT_TRUE(isNew());
    EXPECT_EQ(state.RowCount, 8) << "the new route's eight stops";
}

} // namespace
