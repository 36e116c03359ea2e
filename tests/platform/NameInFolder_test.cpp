/*
 * Checks how a file name is matched to a file whose name differs in upper and lower case. Each
 * case fills a fresh temporary folder and compares the path that comes back. A name without a
 * usable match comes back unchanged, so the caller meets an ordinary missing file.
 */
#include "platform/NameInFolder.h"

#include "tests/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A folder holding the files named, then the name asked for.
struct NameCase
{
    const char *name;
    QStringList present;
    QString asked;
    QString found; // empty: the name asked for, which then reads as missing
};

TEST(NameInFolder, TheExactNameFirstThenASingleMatchInAnotherCase)
{
    // The cases with two spellings of one name need a file system that tells upper from lower
    // case; elsewhere both would be the same file.
    const NameCase cases[] = {
        {"exact", {"12tp.csv"}, "12tp.csv", "12tp.csv"},
        {"upper case from another system", {"12TP.CSV"}, "12tp.csv", "12TP.CSV"},
        {"mixed case", {"12.Hy3"}, "12.hy3", "12.Hy3"},
        {"the exact name wins over another case", {"12TP.CSV", "12tp.csv"}, "12tp.csv", "12tp.csv"},
        {"two other cases: no choice, missing", {"12TP.CSV", "12Tp.csv"}, "12tp.csv", ""},
        {"none at all", {"35tp.csv"}, "12tp.csv", ""},
        {"a longer name is not a match", {"112TP.CSV"}, "12tp.csv", ""},
    };
    for (const NameCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        for (const QString &name : c.present) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        const QString asked = dir.path() + u'/' + c.asked;
        const QString expected = c.found.isEmpty() ? asked : dir.path() + u'/' + c.found;
        EXPECT_EQ(NameInFolder::resolve(asked), expected);
    }
}

TEST(NameInFolder, ABareNameIsLookedForInTheCurrentFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("12.HY3")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Declared after the temporary folder, the guard is destroyed before it, so the process has
    // left the folder when it is removed. It also restores the working folder if an assertion ends
    // the test early.
    struct BackWhereItWas { QString folder = QDir::currentPath(); ~BackWhereItWas() { QDir::setCurrent(folder); } } guard;
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // The match comes back as a bare name, without the current folder in front.
    EXPECT_EQ(NameInFolder::resolve(QStringLiteral("12.hy3")), QStringLiteral("12.HY3"));
    EXPECT_EQ(NameInFolder::resolve(QStringLiteral("gone/12.hy3")), QStringLiteral("gone/12.hy3")) << "a missing folder";
}

} // namespace
