#include "settings/SettingsLocation.h"

#include "platform/AppInfo.h"
#include "platform/DataFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace SettingsLocation {

QString fileName(const QString &exeBaseName)
{
    return exeBaseName + QStringLiteral(".in4");
}

QString filePathFor(const Facts &facts)
{
    const bool beside = facts.exeFolderWritable && !facts.installed;
    return QDir(beside ? facts.exeFolder : facts.configFolder).filePath(fileName(facts.exeBaseName));
}

QString filePath()
{
    Facts facts;
    facts.exeFolder = exeFolder();
    facts.exeBaseName = exeBaseName();
    facts.exeFolderWritable = QFileInfo(facts.exeFolder).isWritable();
    facts.installed = DataFolders::runsInstalled();
    facts.configFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return filePathFor(facts);
}

bool makeFolderFor(const QString &filePath)
{
    return QDir().mkpath(QFileInfo(filePath).absolutePath());
}

} // namespace SettingsLocation
