/*
 * Checks how file filters become the name filter strings of a Qt file dialog, and which folder
 * such a dialog starts in for a given current value. Both tests run a table of cases, the second
 * against a real temporary folder.
 */
#include "platform/FileFilter.h"

#include "tests/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(FileFilter, NameFiltersShowEachTextOnceAndBracketOnlyBarePatterns)
{
    struct Case { const char *name; FileFilter filter; QString expected; };
    // Several patterns are separated by semicolons in the filter and by blanks in the result.
    // Brackets already in the text count only when they hold the filter's own pattern.
    const Case cases[] = {
        {"the text ends in its pattern: as it is", {QStringLiteral("Waveサウンド(*.wav)"), QStringLiteral("*.wav")},
         QStringLiteral("Waveサウンド(*.wav)")},
        {"upper case stays as written", {QStringLiteral("整理券プラグイン(*.4SP)"), QStringLiteral("*.4SP")},
         QStringLiteral("整理券プラグイン(*.4SP)")},
        {"a text without brackets gets them", {QStringLiteral("サウンド"), QStringLiteral("*.wav;*.mp3")},
         QStringLiteral("サウンド (*.wav *.mp3)")},
        {"brackets of another pattern are kept and the pattern added",
         {QStringLiteral("画像(*.bmp)"), QStringLiteral("*.jpg")}, QStringLiteral("画像(*.bmp) (*.jpg)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(qtNameFilters({c.filter}), QStringList{c.expected});
    }
}

TEST(FileFilter, StartFolderIsTheFolderOfTheCurrentValue)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file is never created, so the second case shows that an existing folder is enough and
    // the file itself may be missing.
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
