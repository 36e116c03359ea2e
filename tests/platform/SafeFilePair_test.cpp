// Two files written together: both new, or both as they were.
#include "platform/SafeFilePair.h"
#include "tests/platform/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// A write that takes the first file's bytes and fails on the second's, as a
// disk that fills between the two would: each file is one step here.
SafeFileWriter failingOnTheSecondFile()
{
    // Held through a shared pointer so that copies of the lambda count together; a plain captured
    // int would start again in each copy.
    auto steps = std::make_shared<int>(0);
    return SafeFileWriter([steps](QIODevice &device, const char *data, qint64 size) -> qint64 {
        // The first call counts 1 and writes the fares; the second counts 2 and returns -1 before
        // the device is touched.
        return ++*steps >= 2 ? -1 : device.write(data, size);
    }, 1 << 20);
}

class SafeFilePairTest : public testing::Test
{
protected:
    QString fare() const { return m_folder.filePath(QStringLiteral("12.hy3")); }
    QString tape() const { return m_folder.filePath(QStringLiteral("12tp.csv")); }
    // Hidden and System are listed too, so a leftover with a dot name or a broken link shows up.
    // Sorting by name lets the result be compared with a fixed list.
    QStringList files() const { return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name); }

    void putOld()
    {
        put(fare(), "old fares");
        put(tape(), "old tape");
    }
    void expectOld()
    {
        EXPECT_EQ(contents(fare()), "old fares");
        EXPECT_EQ(contents(tape()), "old tape");
        EXPECT_EQ(files(), (QStringList{"12.hy3", "12tp.csv"})) << "nothing staged or kept is left";
    }

    QTemporaryDir m_folder;
};

TEST_F(SafeFilePairTest, WritesBothAndLeavesNothingElse)
{
    putOld();
    // The result holds a failure if there was one, so false means that both files were written.
    EXPECT_FALSE(SafeFilePair().write(fare(), "new fares", tape(), "new tape"));
    EXPECT_EQ(contents(fare()), "new fares");
    EXPECT_EQ(contents(tape()), "new tape");
    EXPECT_EQ(files(), (QStringList{"12.hy3", "12tp.csv"}));

    // The folder is made again under the same path, so the next write finds neither file.
    QDir(m_folder.path()).removeRecursively();
    QDir().mkpath(m_folder.path());
    EXPECT_FALSE(SafeFilePair().write(fare(), "first", tape(), "")) << "neither needs to exist before";
    EXPECT_EQ(contents(fare()), "first");
    EXPECT_EQ(contents(tape()), "");
}

TEST_F(SafeFilePairTest, AFailedSecondWriteChangesNeither)
{
    putOld();
    const std::optional<SafeFilePair::Failure> failed =
        SafeFilePair(failingOnTheSecondFile()).write(fare(), "new fares", tape(), "new tape");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->path, tape());
    expectOld();
}

TEST_F(SafeFilePairTest, AFailedSecondRenamePutsTheFirstBack)
{
    putOld();
    SafeFilePair pair;
    // Refuses a rename by its destination: one onto 12tp.csv fails, while 12.hy3 can still be
    // replaced and then put back. std::rename is used because it replaces an existing file on
    // POSIX, which QFile::rename does not do.
    pair.setRename([](const QString &from, const QString &to) {
        return !to.endsWith(QStringLiteral("tp.csv")) && std::rename(QFile::encodeName(from).constData(),
                                                                     QFile::encodeName(to).constData()) == 0;
    });
    const std::optional<SafeFilePair::Failure> failed = pair.write(fare(), "new fares", tape(), "new tape");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->path, tape());
    expectOld();

    // The same pair still refuses the tape. With no old fares to restore, undoing the first file
    // has to leave its name absent.
    QFile::remove(fare());
    ASSERT_TRUE(pair.write(fare(), "new fares", tape(), "new tape"));
    EXPECT_FALSE(QFile::exists(fare())) << "a first file that was not there is not there after";
}

TEST_F(SafeFilePairTest, ALinkStaysALinkAndAFolderIsRefused)
{
    putOld();
    // The old fares move to real.hy3 and their former name becomes a link to it, so the new bytes
    // must arrive in real.hy3.
    const QString elsewhere = m_folder.filePath(QStringLiteral("real.hy3"));
    ASSERT_TRUE(QFile::rename(fare(), elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, fare()));
    EXPECT_FALSE(SafeFilePair().write(fare(), "new fares", tape(), "new tape"));
    EXPECT_TRUE(QFileInfo(fare()).isSymLink());
    EXPECT_EQ(contents(elsewhere), "new fares");

    // A folder now takes the tape's name. The fares come first and could be written, yet must keep
    // "new fares" from the write above, not "newer".
    ASSERT_TRUE(QFile::remove(tape()));
    ASSERT_TRUE(QDir().mkpath(tape()));
    const std::optional<SafeFilePair::Failure> folder = SafeFilePair().write(fare(), "newer", tape(), "x");
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->path, tape());
    EXPECT_EQ(contents(elsewhere), "new fares");
}

} // namespace
