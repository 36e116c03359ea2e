#include "platform/SafeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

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

} // namespace
