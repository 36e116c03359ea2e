#include "platform/FileFilter.h"

#include <QDir>
#include <QFileInfo>

QStringList qtNameFilters(const QList<FileFilter> &filters)
{
    QStringList names;
    for (const FileFilter &filter : filters) {
        // Qt takes the patterns from the last brackets of the text; the
        // program's texts already end in theirs, so they go as they are.
        const QString patterns = filter.pattern.split(u';', Qt::SkipEmptyParts).join(u' ');
        const QString bracketed = u'(' + patterns + u')';
        names << (filter.description.endsWith(bracketed) ? filter.description
                                                         : filter.description + u' ' + bracketed);
    }
    return names;
}

QString startFolderOf(const QString &current)
{
    if (current.isEmpty())
        return QString();
    const QFileInfo info(current);
    if (info.isDir())
        return info.absoluteFilePath();
    const QDir folder = info.absoluteDir();
    return folder.exists() ? folder.absolutePath() : QString();
}
