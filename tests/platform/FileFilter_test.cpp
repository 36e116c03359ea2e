#include "platform/FileFilter.h"

#include "tests/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(FileFilter, NameFiltersKeepTheTextAndMatchUpperCaseEndingsToo)
{
    const QStringList names = qtNameFilters({{QStringLiteral("Waveサウンド(*.wav)"), QStringLiteral("*.wav")},
                                             {QStringLiteral("MIDIシーケンス(*.mid)"), QStringLiteral("*.mid")},
                                             {QStringLiteral("整理券プラグイン(*.4SP)"), QStringLiteral("*.4SP")}});
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(names[0], QStringLiteral("Waveサウンド(*.wav) (*.wav *.WAV)"));
    EXPECT_EQ(names[1], QStringLiteral("MIDIシーケンス(*.mid) (*.mid *.MID)"));
    // Already upper case: nothing to add.
    EXPECT_EQ(names[2], QStringLiteral("整理券プラグイン(*.4SP) (*.4SP)"));
}

TEST(FileFilter, TheUpperCaseFormMatchesAFileQtWouldOtherwiseHide)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char *name : {"ding.WAV", "chime.wav", "notes.txt"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString filter = qtNameFilters({{QStringLiteral("Waveサウンド(*.wav)"), QStringLiteral("*.wav")}}).first();
    const QString patterns = filter.mid(filter.lastIndexOf(u'(') + 1).chopped(1);
    QDir folder(dir.path());
    folder.setFilter(QDir::Files | QDir::CaseSensitive);
    const QStringList listed = folder.entryList(patterns.split(u' '), QDir::Files | QDir::CaseSensitive, QDir::Name);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("chime.wav"), QStringLiteral("ding.WAV")}));
}

TEST(FileFilter, StartFolderIsTheFolderOfTheCurrentValue)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("step.wav"));
    struct Case { const char *name; QString current; QString expected; };
    const Case cases[] = {
        {"empty value: no start", QString(), QString()},
        {"a file: its folder", file, QDir(dir.path()).absolutePath()},
        {"a folder: itself", dir.path(), QDir(dir.path()).absolutePath()},
        {"a file in a missing folder: no start", dir.filePath(QStringLiteral("gone/step.wav")), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(startFolderOf(c.current), c.expected);
    }
}

} // namespace
