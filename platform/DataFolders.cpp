/*
 * Works out where the bundled data and the loadable modules lie by first testing for the installed
 * layout and, failing that, reading a marker file beside the executable. The functions that take a
 * folder hold the rules, and the others pass them exeFolder(). A data or module folder is handed
 * out only if it exists, and an empty string stands for none.
 */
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

// The folder a build-tree executable's `markerName` names, relative to the
// executable's folder; empty without a marker.
QString markedFolder(const QString &exeFolder, const QString &markerName)
{
    QFile marker(QDir(exeFolder).filePath(markerName));
    if (!marker.open(QIODevice::ReadOnly))
        return QString();
    // Just the first line counts, and trimming takes off its line end. An absolute path there is
    // kept as it is.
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

QString buildTreeModuleMarker()
{
    return QStringLiteral("lumica-modules.path");
}

bool installedLayout(const QString &exeFolder)
{
    // The name bin alone is not enough: /opt/x/bin also needs /opt/x/share/ with the shareName()
    // folder in it.
    return QDir(exeFolder).dirName() == QLatin1String("bin") && isFolder(sharedFolder(exeFolder));
}

QString dataFolderFor(const QString &exeFolder, const QString &name)
{
    // An installed copy uses its own data alone, even when a tree it was
    // built from is still on the machine.
    const QString base =
        installedLayout(exeFolder) ? sharedFolder(exeFolder) : markedFolder(exeFolder, buildTreeMarker());
    if (base.isEmpty())
        return QString();
    const QString folder = QDir::cleanPath(base + u'/' + name);
    return isFolder(folder) ? folder : QString();
}

QString moduleFolderFor(const QString &exeFolder)
{
    // An installed copy without its module folder gets an empty answer, since the marker is not
    // tried as well.
    const QString folder =
        installedLayout(exeFolder)
            ? QDir::cleanPath(QDir(exeFolder).absoluteFilePath(QStringLiteral(LUMICA_MODULE_DIR_FROM_BIN)))
            : markedFolder(exeFolder, buildTreeModuleMarker());
    return isFolder(folder) ? folder : QString();
}

QString moduleFolder()
{
    return moduleFolderFor(exeFolder());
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
