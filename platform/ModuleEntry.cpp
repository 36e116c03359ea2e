/*
 * Finds, loads and resolves in turn, and returns either the entry's address or a message for the
 * step that failed.
 */
#include "platform/ModuleEntry.h"

#include <QFileInfo>
#include <QLibrary>

std::variant<void *, QString> ModuleEntry::load(const QString &file, const QString &fileName, const char *entry,
                                               const QString &part)
{
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return QStringLiteral("%1の部品が見つかりません: %2").arg(part, file.isEmpty() ? fileName : file);
    QLibrary library(file);
    if (!library.load())
        return QStringLiteral("%1の部品を読み込めません: %2").arg(part, library.errorString());
    // Destroying a QLibrary does not unload it, so the address stays valid after the return.
    if (QFunctionPointer found = library.resolve(entry))
        return reinterpret_cast<void *>(found);
    // Not ours to keep.
    library.unload();
    return QStringLiteral("%1の部品がこのプログラムに合いません: %2").arg(part, file);
}
