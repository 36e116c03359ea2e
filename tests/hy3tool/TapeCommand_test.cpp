/*
 * Runs the tool's tape command inside the test process on small fare files and checks its exit
 * code, its messages and the announcement file it writes. Each test builds its routes in a
 * temporary folder with writeRoute, then calls run, which leaves the tool's output in the fixture
 * for the checks that follow.
 */
#include "tests/QtPrinters.h"

#include "operation/FareFile.h"
#include "platform/Cp932.h"
#include "sound/TapeFile.h"
#include "tools/hy3tool/Hy3Tool.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TapeCommandTest : public testing::Test
{
protected:
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

    void writeRoute(const char *name, const QStringList &stops)
    {
        QList<FareRecord> records;
        for (const QString &stop : stops) {
            FareRecord record;
            record.StopName = Cp932::encode(stop);
            records << record;
        }
        // The file is closed when this function returns, so its bytes are on disk before the
        // command opens it.
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(FareFile::encode(records));
    }

    int run(const QStringList &arguments)
    {
        // A fresh tool for each run, so that text from an earlier run cannot satisfy a later
        // check.
        tool = Hy3Tool{};
        return tool.run(arguments);
    }

    Hy3Tool tool;
    QTemporaryDir m_dir;
};

TEST_F(TapeCommandTest, WritesAStarterFileTheProgramReads)
{
    writeRoute("12.hy3", {QStringLiteral("中央駅前"), QStringLiteral("本町,二丁目"), QStringLiteral("北台車庫")});
    ASSERT_EQ(run({QStringLiteral("tape"), path("12.hy3"), path("12tp.csv")}), Hy3Tool::Success);
    QFile written(path("12tp.csv"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    const TapeFileResult tape = TapeFile::parse(bytes);
    ASSERT_EQ(tape.outcome, TapeFileOutcome::Loaded);
    // Three stops give three entries: the greeting names the destination, and the first stop is
    // not announced. The comma inside the second stop's name must survive the CSV.
    EXPECT_EQ(tape.entries,
              (QList<TapeEntry>{{QStringLiteral("ご乗車ありがとうございます。このバスは、北台車庫ゆきです。"), 0, 0},
                                {QStringLiteral("次は、本町,二丁目です。"), 1, 1},
                                {QStringLiteral("次は、終点、北台車庫です。"), 1, 3}}));
}

TEST_F(TapeCommandTest, RefusesANameItCannotHoldAndWritesNothing)
{
    writeRoute("9.hy3", {QStringLiteral("駅前"), QStringLiteral("\"本町\""), QStringLiteral("終点")});
    // An output file already there shows that a refused route leaves it untouched. The name with
    // quotation marks is the second, and the error counts stops from one.
    QFile old(path("9tp.csv"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("kept");
    old.close();
    EXPECT_EQ(run({QStringLiteral("tape"), path("9.hy3"), path("9tp.csv")}), Hy3Tool::InputRefused);
    EXPECT_TRUE(tool.err.contains("stop 2")) << tool.err.constData();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("kept"));
}

TEST_F(TapeCommandTest, ExitCodesFollowTheOtherCommands)
{
    writeRoute("1.hy3", {QStringLiteral("駅前"), QStringLiteral("終点")});
    writeRoute("0.hy3", {});
    EXPECT_EQ(run({QStringLiteral("tape"), path("1.hy3")}), Hy3Tool::UsageError);
    EXPECT_EQ(run({QStringLiteral("tape"), path("missing.hy3"), path("o.csv")}), Hy3Tool::FileError);
    EXPECT_EQ(run({QStringLiteral("tape"), path("1.hy3"), path("no/such/folder/o.csv")}), Hy3Tool::FileError);
    EXPECT_EQ(run({QStringLiteral("tape"), path("0.hy3"), path("o.csv")}), Hy3Tool::InputRefused);
    // Neither the missing route nor the one without stops, both aimed at this path, may leave a
    // file behind.
    EXPECT_FALSE(QFile::exists(path("o.csv")));
    EXPECT_EQ(run({QStringLiteral("tape"), QStringLiteral("--help")}), Hy3Tool::Success);
    EXPECT_TRUE(tool.out.contains("tape ROUTE.hy3 OUT.csv"));
}

} // namespace
