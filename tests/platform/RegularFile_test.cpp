/*
 * Checks that a name opens for reading just when it leads to a regular file, directly or through a
 * link. Before each test the fixture fills a fresh temporary folder with a file, links, a FIFO and
 * a folder. The tests put those names through openForReading, check and readHead, and expect
 * opening and checking to agree on the outcome.
 */
#include "platform/RegularFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class RegularFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile plain(path("plain"));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.write("RIFF0000WAVE");
        plain.close();
        ASSERT_TRUE(QFile::link(path("plain"), path("link")));
        ASSERT_TRUE(QFile::link(path("gone"), path("dangling")));
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("zero")));
        // Nothing opens this FIFO for writing, so a plain blocking open for reading would hang the
        // test instead of failing it.
        ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    }

    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
};

struct OpenCase
{
    const char *name;
    RegularFile::Outcome outcome;
};

TEST_F(RegularFileTest, OpensOnlyRegularFilesAfterFollowingLinks)
{
    const OpenCase cases[] = {
        {"plain", RegularFile::Outcome::Opened},
        {"link", RegularFile::Outcome::Opened},
        {"missing", RegularFile::Outcome::Missing},
        {"dangling", RegularFile::Outcome::Missing},
        {"zero", RegularFile::Outcome::NotRegular},
        {"fifo", RegularFile::Outcome::NotRegular}, // and it does not block
        {"folder", RegularFile::Outcome::NotRegular},
    };
    for (const OpenCase &c : cases) {
        QFile file(path(c.name));
        EXPECT_EQ(RegularFile::openForReading(file), c.outcome) << c.name;
        EXPECT_EQ(file.isOpen(), c.outcome == RegularFile::Outcome::Opened) << c.name;
        EXPECT_EQ(RegularFile::check(path(c.name)), c.outcome) << c.name;
    }
    EXPECT_EQ(RegularFile::check(QString()), RegularFile::Outcome::Missing);
}

TEST_F(RegularFileTest, AnOpenedFileReadsItsContent)
{
    QFile file(path("link"));
    ASSERT_EQ(RegularFile::openForReading(file), RegularFile::Outcome::Opened);
    EXPECT_EQ(file.readAll(), "RIFF0000WAVE");
    EXPECT_EQ(RegularFile::readHead(path("plain"), 4), "RIFF");
    // Four bytes read from /dev/zero would be a QByteArray of size 4, not an empty one, so isEmpty
    // shows that the device gave no data.
    EXPECT_TRUE(RegularFile::readHead(path("zero"), 4).isEmpty());
    EXPECT_TRUE(RegularFile::readHead(path("fifo"), 4).isEmpty());
}

TEST_F(RegularFileTest, AFileWithoutReadPermissionIsRefused)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    // Leaves the owner write permission alone: the file is still there and regular, so the outcome
    // must be Refused, not Missing or NotRegular.
    ASSERT_TRUE(QFile::setPermissions(path("plain"), QFileDevice::WriteOwner));
    QFile file(path("plain"));
    EXPECT_EQ(RegularFile::openForReading(file), RegularFile::Outcome::Refused);
}

} // namespace
