/*
 * Tries the path as given, and only when nothing is there compares the folder's entries without
 * regard to case.
 */
#include "platform/NameInFolder.h"

#include <QDir>
#include <QFileInfo>

namespace NameInFolder {

QString resolve(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows links, so a dangling link needs its own test to be returned unchanged.
    if (info.exists() || info.isSymLink())
        return path;
    const QString name = info.fileName();
    if (name.isEmpty())
        return path;
    // Every kind of entry: the reader decides what it can read.
    const QStringList entries = info.dir().entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    QString found;
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (!found.isEmpty())
            return path;
        found = entry;
    }
    // The folder part stays as written: data/12tp.csv with the entry 12TP.CSV gives data/12TP.CSV.
    return found.isEmpty() ? path : path.left(path.size() - name.size()) + found;
}

} // namespace NameInFolder
