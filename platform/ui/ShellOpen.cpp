/*
 * Hands an existing folder as a file URL to the replaceable opener or, when none is set, to
 * QDesktopServices.
 */
#include "platform/ui/ShellOpen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

UrlOpener &urlOpener()
{
    static UrlOpener opener;
    return opener;
}

} // namespace

void ShellOpenFolder(const QString &folder)
{
    if (folder.isEmpty())
        return;
    const QFileInfo info(folder);
    // False for a missing path too; a symbolic link to a folder passes.
    if (!info.isDir())
        return;
    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    if (urlOpener())
        urlOpener()(url);
    else
        QDesktopServices::openUrl(url);
}

void setUrlOpener(UrlOpener opener)
{
    urlOpener() = std::move(opener);
}
