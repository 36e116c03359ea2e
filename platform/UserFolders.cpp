#include "platform/UserFolders.h"

#include "platform/DataFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace UserFolders {
namespace {

const QString kHomeName = QStringLiteral("lumica482");

QString under(const QString &parent, const QString &child)
{
    return QDir::cleanPath(QFileInfo(parent).absoluteFilePath() + u'/' + child);
}

// The folder as the file system names it, so that a link or a "..": leads
// to the same answer as the folder it stands for.
QString canonical(const QString &folder)
{
    const QString real = QFileInfo(folder).canonicalFilePath();
    return real.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : real;
}

bool inside(const QString &folder, const QString &root)
{
    const QString f = canonical(folder);
    const QString r = canonical(root);
    return f == r || f.startsWith(r + u'/');
}

} // namespace

QString configFolder()
{
    return under(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), kHomeName);
}

QString configFile(const QString &name)
{
    return configFolder() + u'/' + name;
}

QString routesFolder()
{
    return under(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), kHomeName + QStringLiteral("/routes"));
}

bool isProgramData(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    // Every bundled folder lies side by side under one root (share/482/ or
    // the source tree's assets/): the routes folder's parent is that root.
    const QString routes = DataFolders::dataFolder(QStringLiteral("routes"));
    return !routes.isEmpty() && inside(folder, QFileInfo(routes).absolutePath());
}

RouteDestination newRoutesFolder(const QString &fareFolderOption)
{
    if (!fareFolderOption.isEmpty() && !isProgramData(fareFolderOption))
        return {fareFolderOption, false};
    return {routesFolder(), true};
}

QStringList resetConfig()
{
    QStringList left;
    QDir folder(configFolder());
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // A link is removed as a name, never followed into what it names.
        const bool removed = entry.isDir() && !entry.isSymLink() ? QDir(entry.filePath()).removeRecursively()
                                                                 : QFile::remove(entry.filePath());
        if (!removed)
            left << entry.filePath();
    }
    return left;
}

} // namespace UserFolders
