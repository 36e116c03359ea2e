#include "platform/DataFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An installation: <prefix>/bin/482 and <prefix>/share/482/routes, and a
// source tree with its own assets/routes and assets/sounds.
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
    // The build's file beside an executable in `folder`, naming `assets`.
    void mark(const QString &folder, const QByteArray &assets)
    {
        QFile marker(QDir(at(folder)).filePath(DataFolders::buildTreeMarker()));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.write(assets);
    }

    QTemporaryDir m_top;
};

TEST_F(DataFoldersTest, AnInstalledProgramUsesItsOwnShareFolderAlone)
{
    ASSERT_EQ(DataFolders::shareName(), QStringLiteral("482"));
    EXPECT_TRUE(DataFolders::installedLayout(at("prefix/bin")));
    // Even a marker left beside it leads nowhere: what the installation
    // lacks is missing, never taken from a tree it was built from.
    mark("prefix/bin", "../../source/assets\n");
    EXPECT_EQ(DataFolders::dataFolderFor(at("prefix/bin"), "routes"), at("prefix/share/482/routes"));
    EXPECT_TRUE(DataFolders::dataFolderFor(at("prefix/bin"), "sounds").isEmpty());
}

TEST_F(DataFoldersTest, AMovedInstallationFindsItsDataFromTheExecutable)
{
    ASSERT_TRUE(QDir().rename(at("prefix"), at("moved")));
    EXPECT_EQ(DataFolders::dataFolderFor(at("moved/bin"), "routes"), at("moved/share/482/routes"));
}

TEST_F(DataFoldersTest, TheBuildTreeFindsTheSourceAssetsThroughItsMarker)
{
    EXPECT_FALSE(DataFolders::installedLayout(at("build/app")));
    EXPECT_TRUE(DataFolders::dataFolderFor(at("build/app"), "routes").isEmpty()) << "no marker yet";
    mark("build/app", "../../source/assets\n");
    EXPECT_EQ(DataFolders::dataFolderFor(at("build/app"), "routes"), at("source/assets/routes"));
    EXPECT_TRUE(DataFolders::dataFolderFor(at("build/app"), "tickets").isEmpty());
    // The marker counts from its own folder, not from the working folder.
    ASSERT_TRUE(QDir(m_top.path()).mkpath("build/tests/platform"));
    mark("build/tests/platform", "../../../source/assets");
    EXPECT_EQ(DataFolders::dataFolderFor(at("build/tests/platform"), "sounds"), at("source/assets/sounds"));
    // A bin folder without share/482 beside it is no installation.
    ASSERT_TRUE(QDir(m_top.path()).mkpath("loose/bin"));
    EXPECT_FALSE(DataFolders::installedLayout(at("loose/bin")));
}

TEST_F(DataFoldersTest, AnEmptyOrWrongMarkerGivesNoFolder)
{
    mark("build/app", "");
    EXPECT_TRUE(DataFolders::dataFolderFor(at("build/app"), "routes").isEmpty());
    mark("build/app", "../no/such/assets\n");
    EXPECT_TRUE(DataFolders::dataFolderFor(at("build/app"), "routes").isEmpty());
}

} // namespace
