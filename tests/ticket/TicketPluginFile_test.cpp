/*
 * Checks plug-ins as files: which paths TicketPluginFile::read accepts, how LK4_GetPlgInfo turns
 * the result into a record and a 1 or 0, and that the shared store notices a changed file. The
 * files are written to a temporary folder that goes away with the fixture.
 */
#include "tests/ticket/PluginText.h"

#include "ticket/LK4Plugin.h"
#include "ticket/PlgInfoRecord.h"
#include "ticket/TicketPluginFile.h"
#include "ticket/TicketPluginStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class PluginFileTest : public testing::Test
{
protected:
    // Overwrites a file of the same name. QFile's destructor closes it on return, so the caller
    // reads the complete bytes.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    QTemporaryDir m_dir;
};

TEST_F(PluginFileTest, OnlyRegularFilesAreRead)
{
    // Opening a pipe without a writer would block and /dev/zero never ends, so the kind of file
    // has to be checked before any reading.
    const QString fifo = m_dir.filePath(QStringLiteral("pipe.4SP"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(TicketPluginFile::read(fifo).outcome, TicketPluginOutcome::NotReadable);
    EXPECT_EQ(TicketPluginFile::read(QStringLiteral("/dev/zero")).outcome, TicketPluginOutcome::NotReadable);
    EXPECT_EQ(TicketPluginFile::read(m_dir.path()).outcome, TicketPluginOutcome::NotReadable);
    EXPECT_EQ(TicketPluginFile::read(m_dir.filePath(QStringLiteral("missing.4SP"))).outcome,
              TicketPluginOutcome::NotReadable);
    EXPECT_EQ(TicketPluginFile::read(QString()).outcome, TicketPluginOutcome::NotReadable);

    const QString real = write(QStringLiteral("real.4SP"), PluginText::minimal());
    const QString link = m_dir.filePath(QStringLiteral("link.4SP"));
    // A link is judged by what it points to.
    ASSERT_TRUE(QFile::link(real, link));
    EXPECT_TRUE(TicketPluginFile::read(link).loaded());
}

TEST_F(PluginFileTest, LargeFileIsRefusedBeforeReading)
{
    // One byte over 1 MiB. Blanks alone are no JSON either, so TooLarge shows that the size is
    // judged before the content.
    const QString path = write(QStringLiteral("big.4SP"), QByteArray(1024 * 1024 + 1, ' '));
    EXPECT_EQ(TicketPluginFile::read(path).outcome, TicketPluginOutcome::TooLarge);
}

TEST_F(PluginFileTest, GetPlgInfoFillsTheRecordOrLeavesIt)
{
    QByteArray record(56, '\0');
    EXPECT_EQ(LK4_GetPlgInfo(PluginText::samplePath("nw7-3corp.4SP"), record), 1);
    const PlgInfo info = PlgInfoRecord::read(record);
    EXPECT_EQ(info.PrevWidth, 220);
    EXPECT_EQ(info.CanBarcode, 1);
    EXPECT_EQ(info.CorpSwitch, 3);

    QByteArray untouched(56, '\0');
    // A lone brace is broken JSON: the call returns 0 and writes nothing to the record.
    EXPECT_EQ(LK4_GetPlgInfo(write(QStringLiteral("bad.4SP"), "{"), untouched), 0);
    EXPECT_EQ(untouched, QByteArray(56, '\0'));
}

TEST_F(PluginFileTest, StoreReadsAChangedFileAgain)
{
    const QString path = write(QStringLiteral("p.4SP"), PluginText::minimal());
    ASSERT_TRUE(ticketPlugins().load(path)->loaded());
    // Same path, new content, moments after the first load: the store must not answer from what it
    // read before. The broken text further down must likewise replace the good plug-in and not
    // fall back to it.
    write(QStringLiteral("p.4SP"), PluginText::minimal("\"canDate\": 1, \"canTime\": 1"));
    const auto again = ticketPlugins().load(path);
    ASSERT_TRUE(again->loaded());
    EXPECT_EQ(again->plugin.info.CanTime, 1);
    write(QStringLiteral("p.4SP"), "not json");
    EXPECT_FALSE(ticketPlugins().load(path)->loaded());
}

} // namespace
