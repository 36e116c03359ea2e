#include "platform/FileFilter.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString patternsOf(const QString &pattern)
{
#ifdef Q_OS_WIN
    return pattern;
#else
    QStringList patterns;
    for (const QString &one : pattern.split(u';', Qt::SkipEmptyParts)) {
        patterns << one;
        if (one.toUpper() != one)
            patterns << one.toUpper();
    }
    return patterns.join(u' ');
#endif
}

} // namespace

QStringList qtNameFilters(const QList<FileFilter> &filters)
{
    QStringList names;
    for (const FileFilter &filter : filters)
        names << filter.description + QStringLiteral(" (") + patternsOf(filter.pattern) + u')';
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
