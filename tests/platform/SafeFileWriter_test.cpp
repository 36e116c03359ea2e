#include "platform/SafeFileWriter.h"
#include "tests/platform/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A write onto the temporary file that stops for good after `limit` bytes,
// as a full disk or a killed program would; what it took is on the device.
SafeFileWriter failingAfter(qint64 limit)
{
    auto written = std::make_shared<qint64>(0);
    return SafeFileWriter(
        [written, limit](QIODevice &device, const char *data, qint64 size) -> qint64 {
            const qint64 room = limit - *written;
            if (room <= 0)
                return -1;
            const qint64 n = device.write(data, std::min(room, size));
            *written += n;
            return n;
        },
        7);
}

class SafeFileWriterTest : public testing::Test
{
protected:
    QString path() const { return m_folder.filePath(QStringLiteral("482.in4")); }
    QStringList leftovers() const { return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir m_folder;
    const QByteArray m_old = QByteArray(598, 'o');
    const QByteArray m_new = QByteArray(640, 'n');
};

TEST_F(SafeFileWriterTest, WritesTheWholeFileAndReplacesTheOldOne)
{
    put(path(), m_old);
    EXPECT_FALSE(SafeFileWriter().write(path(), m_new));
    EXPECT_EQ(contents(path()), m_new);
    EXPECT_FALSE(SafeFileWriter().write(path(), "short"));
    EXPECT_EQ(contents(path()), QByteArray("short")) << "no stale bytes of the longer file";
    EXPECT_EQ(leftovers(), QStringList{"482.in4"});
}

// Wherever the write breaks, the file is the old one whole; a write that
// ends is the new one. Never anything in between, and no temporary is left.
TEST_F(SafeFileWriterTest, AWriteThatFailsPartWayKeepsTheOldFile)
{
    for (qint64 limit : {0, 1, 2, 100, 597, 598, 639, 640, 10000}) {
        SCOPED_TRACE(limit);
        put(path(), m_old);
        const auto failure = failingAfter(limit).write(path(), m_new);
        const QByteArray now = contents(path());
        if (limit >= m_new.size()) {
            EXPECT_FALSE(failure);
            EXPECT_EQ(now, m_new);
        } else {
            ASSERT_TRUE(failure);
            EXPECT_EQ(failure->code, SystemError::IoError);
            EXPECT_EQ(now, m_old);
        }
        EXPECT_EQ(leftovers(), QStringList{"482.in4"});
    }
}

TEST_F(SafeFileWriterTest, AFolderThatCannotBeWrittenKeepsTheOldFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root, a read-only folder can still be written";
    put(path(), m_old);
    ASSERT_TRUE(QFile::setPermissions(m_folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const auto failure = SafeFileWriter().write(path(), m_new);
    QFile::setPermissions(m_folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, SystemError::PermissionDenied);
    EXPECT_EQ(contents(path()), m_old);
}

TEST_F(SafeFileWriterTest, AMissingFolderIsReported)
{
    const auto failure = SafeFileWriter().write(m_folder.filePath(QStringLiteral("gone/482.in4")), m_new);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, SystemError::PathNotFound);
}

// The writer's own buffer is 64 KiB: sizes on both sides of it, under a
// file-size limit as a full disk would stop them (a forked child takes the
// limit, so the test runner keeps writing freely). Whatever the limit, the old
// file stays byte for byte, the failure is a full disk and nothing is left.
TEST_F(SafeFileWriterTest, AFileSizeLimitKeepsTheOldFileWhateverTheSize)
{
    const struct { const char *name; qint64 size; qint64 limit; } cases[] = {
        {"a small file, no room at all", 598, 1},
        {"a small file cut at 100", 598, 100},
        {"one byte short", 640, 639},
        {"just below the buffer", 64 * 1024 - 1, 60 * 1024},
        {"just above the buffer", 64 * 1024 + 1, 64 * 1024},
        {"several buffers", 300 * 1024, 200 * 1024},
        {"room to spare", 640, 4096},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        put(path(), m_old);
        const QByteArray bytes(c.size, 'n');
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{rlim_t(c.limit), rlim_t(c.limit)};
            setrlimit(RLIMIT_FSIZE, &limit);
            const auto failure = SafeFileWriter().write(path(), bytes);
            _exit(failure ? int(failure->code) : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        if (c.size <= c.limit) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(contents(path()), bytes);
        } else {
            EXPECT_EQ(WEXITSTATUS(status), int(SystemError::DiskFull));
            EXPECT_EQ(contents(path()), m_old);
        }
        EXPECT_EQ(leftovers(), QStringList{"482.in4"});
    }
}

// A real small file system filled to the last page: the save of a small file
// and of a large one both fail as a full disk and keep the old file.
TEST_F(SafeFileWriterTest, ANearlyFullFileSystemKeepsTheOldFile)
{
    const QString mountPoint = m_folder.filePath(QStringLiteral("small"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    const QByteArray point = QFile::encodeName(mountPoint);
    if (mount("lumica-test", point.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    const QString file = mountPoint + QStringLiteral("/482.in4");
    put(file, m_old);
    {
        QFile filler(mountPoint + QStringLiteral("/filler"));
        filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        const QByteArray block(4096, 'f');
        while (filler.write(block) > 0) {
        }
        while (filler.write(block.constData(), 1) > 0) {
        }
    }
    for (qint64 size : {qint64(598), qint64(100 * 1024)}) {
        SCOPED_TRACE(size);
        const auto failure = SafeFileWriter().write(file, QByteArray(size, 'n'));
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->code, SystemError::DiskFull);
        EXPECT_EQ(contents(file), m_old);
        EXPECT_EQ(QDir(mountPoint).entryList(QDir::Files | QDir::Hidden), (QStringList{"482.in4", "filler"}));
    }
    umount2(point.constData(), MNT_DETACH);
}

// What a name leads to decides: a regular file, or a new name in a folder
// that is there, is written (through any links, which stay links); anything
// else is refused as a file access error and left exactly as it was.
TEST_F(SafeFileWriterTest, OnlyARegularFileIsReplacedAndLinksAreWrittenThrough)
{
    QDir folder(m_folder.path());
    auto at = [&](const char *name) { return folder.filePath(QLatin1String(name)); };
    ASSERT_EQ(mkfifo(QFile::encodeName(at("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(folder.mkdir(QStringLiteral("folder")));
    put(at("real.in4"), m_old);
    const struct { const char *name; const char *linkTo; const char *written; } cases[] = {
        {"fifo", nullptr, nullptr},
        {"folder", nullptr, nullptr},
        {"to-fifo.in4", "fifo", nullptr},
        {"to-null.in4", "/dev/null", nullptr},
        {"to-folder.in4", "folder", nullptr},
        {"loop.in4", "loop.in4", nullptr},
        {"to-real.in4", "real.in4", "real.in4"},
        {"to-link.in4", "to-real.in4", "real.in4"},
        {"to-new.in4", "new.in4", "new.in4"},
        {"to-nowhere.in4", "gone/new.in4", nullptr},
    };
    for (const auto &c : cases) {
        if (c.linkTo) {
            ASSERT_EQ(symlink(c.linkTo, QFile::encodeName(at(c.name)).constData()), 0) << c.name;
        }
    }
    auto typeOf = [](const QString &path) {
        struct stat info {};
        return lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0u;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const mode_t before = typeOf(at(c.name));
        const QString linkBefore = QFile::symLinkTarget(at(c.name));
        const auto failure = SafeFileWriter().write(at(c.name), m_new);
        EXPECT_EQ(typeOf(at(c.name)), before) << "the name itself is what it was";
        EXPECT_EQ(QFile::symLinkTarget(at(c.name)), linkBefore);
        if (c.written) {
            EXPECT_FALSE(failure);
            EXPECT_EQ(contents(at(c.written)), m_new);
            put(at(c.written), m_old);
        } else {
            ASSERT_TRUE(failure);
            EXPECT_EQ(failure->code, std::strcmp(c.name, "to-nowhere.in4") == 0 ? SystemError::PathNotFound
                                                                                 : SystemError::FileAccess);
        }
    }
    struct stat null {};
    ASSERT_EQ(stat("/dev/null", &null), 0);
    EXPECT_TRUE(S_ISCHR(null.st_mode));
    EXPECT_EQ(contents(at("real.in4")), m_old);
}

// A save killed before its rename leaves its temporary; the next save of the
// same file removes it, but not one another save still holds, nor anything
// that merely looks alike.
TEST_F(SafeFileWriterTest, TheNextSaveRemovesATemporaryOfAKilledOne)
{
    QDir folder(m_folder.path());
    for (const char *name : {"482.in4.a1B2c3", "482.in4.held01", "482.in4.bak", "482.in4.toolong", "483.in4.a1B2c3"})
        put(folder.filePath(QLatin1String(name)), "x");
    const int held = open(QFile::encodeName(folder.filePath(QStringLiteral("482.in4.held01"))).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    EXPECT_FALSE(SafeFileWriter().write(path(), m_new));
    close(held);
    EXPECT_EQ(leftovers(), (QStringList{"482.in4", "482.in4.bak", "482.in4.held01", "482.in4.toolong", "483.in4.a1B2c3"}));
    EXPECT_EQ(contents(path()), m_new);
}

// A save killed part way leaves the old file and its temporary; the next
// save of the file replaces the one and removes the other.
TEST_F(SafeFileWriterTest, ASaveKilledPartWayIsClearedByTheNext)
{
    put(path(), m_old);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SafeFileWriter killedAfterABuffer([](QIODevice &device, const char *data, qint64 size) -> qint64 {
            device.write(data, size);
            raise(SIGKILL);
            return size;
        });
        killedAfterABuffer.write(path(), m_new);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(contents(path()), m_old);
    ASSERT_EQ(leftovers().size(), 2) << "the killed save's temporary is there";
    EXPECT_FALSE(SafeFileWriter().write(path(), m_new));
    EXPECT_EQ(contents(path()), m_new);
    EXPECT_EQ(leftovers(), QStringList{"482.in4"});
}

// The numbers the user is shown fit what went wrong.
TEST_F(SafeFileWriterTest, EachFailureHasItsOwnNumber)
{
    put(m_folder.filePath(QStringLiteral("plain")), "x");
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("folder")));
    const struct { const char *name; QString path; SystemError::Code code; } cases[] = {
        {"missing folder", m_folder.filePath(QStringLiteral("gone/482.in4")), SystemError::PathNotFound},
        {"a file taken for a folder", m_folder.filePath(QStringLiteral("plain/482.in4")), SystemError::PathNotFound},
        {"a folder of that name", m_folder.filePath(QStringLiteral("folder")), SystemError::FileAccess},
        {"a name too long", m_folder.filePath(QString(300, u'n')), SystemError::FileAccess},
    };
    for (const auto &c : cases) {
        const auto failure = SafeFileWriter().write(c.path, m_new);
        ASSERT_TRUE(failure) << c.name;
        EXPECT_EQ(failure->code, c.code) << c.name;
    }
}

} // namespace
