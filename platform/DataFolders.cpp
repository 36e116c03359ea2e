#include "platform/DataFolders.h"

#include "platform/AppInfo.h"

#include <QDir>
#include <QFile>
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

// The source assets a build-tree executable's marker names, relative to the
// executable's folder; empty without a marker.
QString buildTreeAssets(const QString &exeFolder)
{
    QFile marker(QDir(exeFolder).filePath(buildTreeMarker()));
    if (!marker.open(QIODevice::ReadOnly))
        return QString();
    const QString relative = QString::fromUtf8(marker.readLine(4096)).trimmed();
    return relative.isEmpty() ? QString() : QDir::cleanPath(QDir(exeFolder).absoluteFilePath(relative));
}

} // namespace

QString shareName()
{
    return QStringLiteral(LUMICA_SHARE_NAME);
}

QString buildTreeMarker()
{
    return QStringLiteral("lumica-assets.path");
}

bool installedLayout(const QString &exeFolder)
{
    return QDir(exeFolder).dirName() == QLatin1String("bin") && isFolder(sharedFolder(exeFolder));
}

QString dataFolderFor(const QString &exeFolder, const QString &name)
{
    // An installed copy uses its own data alone, even when a tree it was
    // built from is still on the machine.
    const QString base = installedLayout(exeFolder) ? sharedFolder(exeFolder) : buildTreeAssets(exeFolder);
    if (base.isEmpty())
        return QString();
    const QString folder = QDir::cleanPath(base + u'/' + name);
    return isFolder(folder) ? folder : QString();
}

QString dataFolder(const QString &name)
{
    return dataFolderFor(exeFolder(), name);
}

bool runsInstalled()
{
    return installedLayout(exeFolder());
}

} // namespace DataFolders
