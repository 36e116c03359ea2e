#include "settings/SettingsLocation.h"

#include "platform/AppInfo.h"
#include "platform/DataFolders.h"
#include "platform/RegularFile.h"

#include <QDateTime>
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

QString readPathFor(const Facts &facts)
{
    const QString saved = filePathFor(facts);
    const QString beside = QDir(facts.exeFolder).filePath(fileName(facts.exeBaseName));
    if (saved == beside || RegularFile::check(beside) != RegularFile::Outcome::Opened)
        return saved;
    if (RegularFile::check(saved) == RegularFile::Outcome::Missing)
        return beside;
    return QFileInfo(saved).lastModified() < QFileInfo(beside).lastModified() ? beside : saved;
}

namespace {

Facts runningFacts()
{
    Facts facts;
    facts.exeFolder = exeFolder();
    facts.exeBaseName = exeBaseName();
    facts.exeFolderWritable = QFileInfo(facts.exeFolder).isWritable();
    facts.installed = DataFolders::runsInstalled();
    facts.configFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return facts;
}

} // namespace

QString filePath()
{
    return filePathFor(runningFacts());
}

QString readPath()
{
    return readPathFor(runningFacts());
}

bool makeFolderFor(const QString &filePath)
{
    return QDir().mkpath(QFileInfo(filePath).absolutePath());
}

} // namespace SettingsLocation
