#include "platform/DataFolders.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An installation: <prefix>/bin/482 and <prefix>/share/482/routes, and a
// source tree with its own assets/routes.
class DataFoldersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QDir top(m_top.path());
        ASSERT_TRUE(top.mkpath(QStringLiteral("prefix/bin")));
        ASSERT_TRUE(top.mkpath(QStringLiteral("prefix/share/482/routes")));
        ASSERT_TRUE(top.mkpath(QStringLiteral("source/assets/routes")));
        ASSERT_TRUE(top.mkpath(QStringLiteral("source/assets/sounds")));
        ASSERT_TRUE(top.mkpath(QStringLiteral("build/app")));
    }
    QString at(const QString &relative) const { return QDir(m_top.path()).filePath(relative); }

    QTemporaryDir m_top;
};

TEST_F(DataFoldersTest, AnInstalledProgramUsesItsOwnShareFolder)
{
    ASSERT_EQ(DataFolders::shareName(), QStringLiteral("482"));
    EXPECT_TRUE(DataFolders::installedLayout(at("prefix/bin")));
    EXPECT_EQ(DataFolders::dataFolderFor(at("prefix/bin"), at("source/assets"), "routes"),
              at("prefix/share/482/routes"));
    // What the installation lacks comes from the tree it was built from, if that is still there.
    EXPECT_EQ(DataFolders::dataFolderFor(at("prefix/bin"), at("source/assets"), "sounds"), at("source/assets/sounds"));
}

TEST_F(DataFoldersTest, AMovedInstallationFindsItsDataFromTheExecutable)
{
    ASSERT_TRUE(QDir().rename(at("prefix"), at("moved")));
    EXPECT_EQ(DataFolders::dataFolderFor(at("moved/bin"), QString(), "routes"), at("moved/share/482/routes"));
}

TEST_F(DataFoldersTest, TheBuildTreeUsesTheSourceAssets)
{
    EXPECT_FALSE(DataFolders::installedLayout(at("build/app")));
    EXPECT_EQ(DataFolders::dataFolderFor(at("build/app"), at("source/assets"), "routes"), at("source/assets/routes"));
    EXPECT_TRUE(DataFolders::dataFolderFor(at("build/app"), at("source/assets"), "tickets").isEmpty());
    // A bin folder without share/482 beside it is no installation.
    ASSERT_TRUE(QDir(m_top.path()).mkpath("loose/bin"));
    EXPECT_FALSE(DataFolders::installedLayout(at("loose/bin")));
}

} // namespace
