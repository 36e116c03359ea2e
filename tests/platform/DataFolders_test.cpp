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
    void mark(const QString &folder, const QByteArray &assets, const QString &name = DataFolders::buildTreeMarker())
    {
        QFile marker(QDir(at(folder)).filePath(name));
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

// The modules are found by the same rules as the data: an installation's
// own beside its bin/, the build's through the marker of the executable's
// folder (not the working folder's), nothing where there is none.
TEST_F(DataFoldersTest, TheModulesAreFoundLikeTheData)
{
    const QString installed = QDir::cleanPath(at("prefix/bin/" LUMICA_MODULE_DIR_FROM_BIN));
    ASSERT_TRUE(installed.startsWith(at("prefix/"))) << installed.toStdString();
    EXPECT_TRUE(DataFolders::moduleFolderFor(at("prefix/bin")).isEmpty()) << "not installed yet";
    ASSERT_TRUE(QDir().mkpath(installed));
    ASSERT_TRUE(QDir(m_top.path()).mkpath("build/modules"));
    mark("prefix/bin", "../../build/modules\n", DataFolders::buildTreeModuleMarker());
    EXPECT_EQ(DataFolders::moduleFolderFor(at("prefix/bin")), installed);

    EXPECT_TRUE(DataFolders::moduleFolderFor(at("build/app")).isEmpty()) << "no marker yet";
    mark("build/app", "../../source/assets\n");
    EXPECT_TRUE(DataFolders::moduleFolderFor(at("build/app")).isEmpty()) << "the assets' marker leads to no modules";
    mark("build/app", "../modules\n", DataFolders::buildTreeModuleMarker());
    EXPECT_EQ(DataFolders::moduleFolderFor(at("build/app")), at("build/modules"));
    mark("build/app", "../no/such/modules\n", DataFolders::buildTreeModuleMarker());
    EXPECT_TRUE(DataFolders::moduleFolderFor(at("build/app")).isEmpty());
}

} // namespace
