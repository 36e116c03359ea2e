#include "settings/SettingsFile.h"
#include "settings/SettingsLocation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(SettingsLocation, BesideTheExecutableWhenItsFolderCanBeWritten)
{
    SettingsLocation::Facts facts{"/opt/bus/482", "482", true, false, "/home/u/.config/482"};
    EXPECT_EQ(SettingsLocation::filePathFor(facts), QStringLiteral("/opt/bus/482/482.in4"));
    facts.exeFolderWritable = false;
    EXPECT_EQ(SettingsLocation::filePathFor(facts), QStringLiteral("/home/u/.config/482/482.in4"));
    // Installed programs keep their settings with the user even where they could write beside themselves.
    facts.exeFolderWritable = true;
    facts.installed = true;
    EXPECT_EQ(SettingsLocation::filePathFor(facts), QStringLiteral("/home/u/.config/482/482.in4"));
    facts = {"/tmp/x/", "lumica", true, false, {}};
    EXPECT_EQ(SettingsLocation::filePathFor(facts), QStringLiteral("/tmp/x/lumica.in4"));
}

class SettingsFileTest : public testing::Test
{
protected:
    QString path(const char *name = "482.in4") const { return m_folder.filePath(QLatin1String(name)); }
    QTemporaryDir m_folder;
};

TEST_F(SettingsFileTest, AMissingFileIsNoFailure)
{
    EXPECT_EQ(SettingsFile::read(path()).outcome, SettingsFile::ReadOutcome::Missing);
    EXPECT_EQ(SettingsFile::read(QString()).outcome, SettingsFile::ReadOutcome::Missing);
}

TEST_F(SettingsFileTest, WhatIsWrittenReadsBack)
{
    SettingsRecord record;
    record[Option::FareFolder].text = QStringLiteral("/home/bus/運賃");
    record.ctrl.scrollSpeed = 300;
    record.degits[4] = DegitRecord{1, 2, 3};
    const QString nested = m_folder.filePath(QStringLiteral("config/482/482.in4"));
    ASSERT_FALSE(SettingsFile::write(nested, SettingsCodec::encode(record).bytes, SafeFileWriter()));
    const SettingsFile::ReadResult read = SettingsFile::read(nested);
    ASSERT_EQ(read.outcome, SettingsFile::ReadOutcome::Read);
    EXPECT_EQ(read.decoded.record, record);
    EXPECT_TRUE(read.decoded.complete);
}

// Something of that name that is no regular file is refused without reading
// it: a FIFO would block, /dev/zero never ends, a folder has no bytes.
TEST_F(SettingsFileTest, SomethingThatIsNoRegularFileIsRefused)
{
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("folder.in4")));
    ASSERT_EQ(mkfifo(QFile::encodeName(path("fifo.in4")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("zero.in4")));
    for (const char *name : {"folder.in4", "fifo.in4", "zero.in4"}) {
        SCOPED_TRACE(name);
        const SettingsFile::ReadResult read = SettingsFile::read(path(name));
        EXPECT_EQ(read.outcome, SettingsFile::ReadOutcome::Failed);
        ASSERT_TRUE(read.failure);
        EXPECT_EQ(read.failure->code, SystemError::FileAccess);
    }
}

TEST_F(SettingsFileTest, OnlyTheLayoutIsReadOfALongFile)
{
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(SettingsCodec::encode(SettingsRecord{}).bytes + QByteArray(1 << 20, 'x'));
    file.close();
    const SettingsFile::ReadResult read = SettingsFile::read(path());
    EXPECT_EQ(read.outcome, SettingsFile::ReadOutcome::Read);
    EXPECT_EQ(read.decoded.consumed, 598);
}

} // namespace
