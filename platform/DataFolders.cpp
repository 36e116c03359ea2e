#include "platform/DataFolders.h"

#include "platform/AppInfo.h"

#include <QDir>
#include <QFileInfo>

namespace DataFolders {
namespace {

QString sharedFolder(const QString &exeFolder)
{
    return QDir(exeFolder).absoluteFilePath(QStringLiteral("../share/") + shareName());
}

bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

QString shareName()
{
    return QStringLiteral(LUMICA_SHARE_NAME);
}

bool installedLayout(const QString &exeFolder)
{
    return QDir(exeFolder).dirName() == QLatin1String("bin") && isFolder(sharedFolder(exeFolder));
}

QString dataFolderFor(const QString &exeFolder, const QString &sourceAssets, const QString &name)
{
    // An installed copy uses its own data even when the tree it was built
    // from is still on the machine.
    if (installedLayout(exeFolder)) {
        const QString installed = QDir::cleanPath(sharedFolder(exeFolder) + u'/' + name);
        if (isFolder(installed))
            return installed;
    }
    const QString source = sourceAssets.isEmpty() ? QString() : QDir::cleanPath(sourceAssets + u'/' + name);
    return isFolder(source) ? source : QString();
}

QString dataFolder(const QString &name)
{
    return dataFolderFor(exeFolder(), QStringLiteral(LUMICA_ASSET_DIR), name);
}

bool runsInstalled()
{
    return installedLayout(exeFolder());
}

} // namespace DataFolders
