/*
 * Chooses the reset from the panel's menu over a folder with four files and answers the question
 * it asks. No must leave the files and keep the program running; Yes must empty the folder and end
 * the program once, without the usual save. The folder is the one UserFolders names, so the
 * destructor clears it for the next test.
 */
#include "tests/WhenModalOpens.h"
#include "tests/operation/ui/PanelFixture.h"

#include "platform/UserFolders.h"
#include "program/mdlIniIo.h"

#include <QAbstractButton>
#include <QDir>
#include <QMenu>
#include <QMessageBox>

namespace {

// 設定を初期状態に戻す from the panel's menu, over a configuration folder
// holding one file of each kind of ours.
class ResetSettingsTest : public PanelFixture
{
protected:
    // A constructor runs before any SetUp, so the files already exist when the fixtures are set
    // up.
    ResetSettingsTest()
    {
        for (const char *name : {"482.in4", "voice.ini", "webpanel.ini", "board-view.ini"}) {
            QDir().mkpath(UserFolders::configFolder());
            QFile file(UserFolders::configFile(QLatin1String(name)));
            file.open(QIODevice::WriteOnly);
            file.write("kept");
        }
    }
    ~ResetSettingsTest() override { UserFolders::resetConfig(); }

    QStringList configFiles() const
    {
        // Hidden files are listed as well, so a leftover dot file would show. Sorting by name
        // makes the result comparable with a fixed list.
        return QDir(UserFolders::configFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Chooses the entry as a user does and answers the question.
    QString chooseReset(QMessageBox::StandardButton answer)
    {
        QString question;
        // Registered before the entry is triggered, because the box holds up the trigger until it
        // is answered. If no box opens, the returned question stays empty.
        whenModalOpens([&](QWidget *box) {
            question = static_cast<QMessageBox *>(box)->text();
            static_cast<QMessageBox *>(box)->button(answer)->click();
        });
        for (QAction *action : panel->panelMenu()->actions()) {
            if (action->text() == QStringLiteral("設定を初期状態に戻す..."))
                action->trigger();
        }
        return question;
    }
};

TEST_F(ResetSettingsTest, NoKeepsEverything)
{
    const QString question = chooseReset(QMessageBox::No);
    EXPECT_TRUE(question.startsWith(QStringLiteral("設定をすべて初期状態に戻しますか？"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QDir::toNativeSeparators(UserFolders::configFolder())));
    EXPECT_EQ(configFiles(), (QStringList{"482.in4", "board-view.ini", "voice.ini", "webpanel.ini"}));
    EXPECT_EQ(programEnds, 0);
}

TEST_F(ResetSettingsTest, YesEmptiesTheFolderAndEndsWithoutSaving)
{
    QDir().mkpath(UserFolders::routesFolder());
    QFile route(UserFolders::routesFolder() + QStringLiteral("/12.hy3"));
    ASSERT_TRUE(route.open(QIODevice::WriteOnly));
    // An empty file will do, as the test asks just whether it still exists.
    route.close();
    chooseReset(QMessageBox::Yes);
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(configFiles(), QStringList());
    EXPECT_FALSE(QFile::exists(mdlIniIo::filePath())) << "nothing is saved on the way out";
    EXPECT_TRUE(route.exists()) << "the user's routes stay";
    // The reset leaves the routes folder alone, so the test takes its own file away.
    route.remove();
}

} // namespace
