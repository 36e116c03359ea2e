/*
 * Checks where a user's settings and routes are kept, which folder new routes are sent to, and
 * what a settings reset removes. The fixture points XDG_CONFIG_HOME and XDG_DATA_HOME into a
 * temporary directory, so the folders under test resolve below it, and at() builds the expected
 * paths from the same root. SetUp must have run before UserFolders is asked for a path.
 */
#include "platform/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The user's folders under a home of the test's own.
class UserFoldersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The environment belongs to the whole process, so the old values are kept here for
        // TearDown; later tests would otherwise look into a directory that is already deleted.
        m_config = qgetenv("XDG_CONFIG_HOME");
        m_data = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("data"))));
    }
    void TearDown() override
    {
        // A variable that was unset comes back as set but empty, which the XDG base directory
        // rules treat alike.
        qputenv("XDG_CONFIG_HOME", m_config);
        qputenv("XDG_DATA_HOME", m_data);
    }
    QString at(const char *relative) const { return m_home.filePath(QString::fromUtf8(relative)); }
    // Creates the file along with its parent folders. A failed ASSERT leaves only this function,
    // not the test that called it.
    static void put(const QString &path)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    QTemporaryDir m_home;
    QByteArray m_config;
    QByteArray m_data;
};

TEST_F(UserFoldersTest, EveryKindHasOneFolderOfOurs)
{
    EXPECT_EQ(UserFolders::configFolder(), at("config/lumica482"));
    EXPECT_EQ(UserFolders::configFile(QStringLiteral("voice.ini")), at("config/lumica482/voice.ini"));
    EXPECT_EQ(UserFolders::routesFolder(), at("data/lumica482/routes"));
}

// Where a new route goes, for each fare folder option: never into the
// program's own demo routes, whatever the path looks like.
TEST_F(UserFoldersTest, NewRoutesGoToTheUsersFolderUnlessTheOptionNamesOneOfTheirs)
{
    const QString demo = QStringLiteral(LUMICA_ASSET_DIR "/routes");
    // The link itself lies in the user's home and only its target is program data, so comparing
    // path text alone would not recognise it.
    ASSERT_TRUE(QFile::link(demo, at("demo-link")));
    // Of the two folders a user might name, bus is made and later is not: a named folder need not
    // exist to be accepted.
    ASSERT_TRUE(QDir().mkpath(at("bus")));
    // The flag proposed is true just where the answer is the default route folder instead of the
    // folder named by the option.
    const struct { const char *name; QString option; QString folder; bool proposed; } cases[] = {
        {"empty: the user's route folder, to be proposed", QString(), at("data/lumica482/routes"), true},
        {"a folder of the user's", at("bus"), at("bus"), false},
        {"a folder not made yet", at("later"), at("later"), false},
        {"the demo routes", demo, at("data/lumica482/routes"), true},
        {"the demo routes with a trailing separator", demo + u'/', at("data/lumica482/routes"), true},
        {"the program's sounds beside them", QStringLiteral(LUMICA_ASSET_DIR "/sounds"), at("data/lumica482/routes"), true},
        {"a link to the demo routes", at("demo-link"), at("data/lumica482/routes"), true},
        {"a path through .. into them", QStringLiteral(LUMICA_ASSET_DIR "/sounds/../routes"), at("data/lumica482/routes"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const UserFolders::RouteDestination to = UserFolders::newRoutesFolder(c.option);
        EXPECT_EQ(to.folder, c.folder);
        EXPECT_EQ(to.proposed, c.proposed);
    }
    EXPECT_FALSE(UserFolders::isProgramData(QStringLiteral(LUMICA_ASSET_DIR "-copy/routes")))
        << "a sibling whose name only begins the same is not inside";
}

// The reset empties the folder of ours and touches nothing outside it, even
// through a link that leads out.
TEST_F(UserFoldersTest, TheResetEmptiesTheConfigurationFolderAlone)
{
    put(at("config/lumica482/482.in4"));
    put(at("config/lumica482/voice.ini"));
    put(at("config/lumica482/.hidden"));
    put(at("config/lumica482/later/kind.ini"));
    put(at("config/other/keep.ini"));
    put(at("data/lumica482/routes/12.hy3"));
    // One link leads to a folder and one to a file, both outside. The reset has to remove the
    // links themselves; a recursive delete that followed to-other would take keep.ini with it.
    ASSERT_TRUE(QFile::link(at("config/other"), at("config/lumica482/to-other")));
    ASSERT_TRUE(QFile::link(at("config/other/keep.ini"), at("config/lumica482/to-keep.ini")));

    EXPECT_EQ(UserFolders::resetConfig(), QStringList());
    // Without Hidden and System in the filter, a leftover .hidden or a dangling link would be
    // missing from the list and the check would pass wrongly.
    EXPECT_EQ(QDir(at("config/lumica482")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_TRUE(QFile::exists(at("config/other/keep.ini")));
    EXPECT_TRUE(QFile::exists(at("data/lumica482/routes/12.hy3"))) << "the user's routes are work, not settings";
    EXPECT_EQ(UserFolders::resetConfig(), QStringList()) << "an empty or missing folder is no failure";
}

TEST_F(UserFoldersTest, WhatCannotBeRemovedIsNamed)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root removes files from folders it may not write";
    put(at("config/lumica482/locked/482.in4"));
    // Removing a file needs write access to its folder, so 482.in4 stays and locked cannot be
    // emptied. The reset then names the folder, not the file in it.
    ASSERT_TRUE(QFile::setPermissions(at("config/lumica482/locked"), QFile::ReadOwner | QFile::ExeOwner));
    const QStringList left = UserFolders::resetConfig();
    // Write access has to come back, or the temporary directory could not be deleted when the test
    // ends.
    QFile::setPermissions(at("config/lumica482/locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(left, QStringList{at("config/lumica482/locked")});
}

} // namespace
