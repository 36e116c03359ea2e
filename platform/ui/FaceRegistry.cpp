/*
 * Resolves a font family through the font database, registering the given file only when the
 * family is unknown, and remembers the answer.
 */
#include "platform/ui/FaceRegistry.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace FaceRegistry {
namespace {

QString registerFile(const QString &filePath)
{
    if (filePath.isEmpty())
        return QString();
    const int id = QFontDatabase::addApplicationFont(filePath);
    return id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
}

} // namespace

QString family(const QString &family, const QString &filePath)
{
    // Failures are kept too, and the key leaves out the path: a later call for the same family
    // with another file gets the first answer.
    static QHash<QString, QString> resolved; // by family
    if (const auto found = resolved.constFind(family); found != resolved.constEnd())
        return *found;
    const QString result = QFontDatabase::hasFamily(family) ? family : registerFile(filePath);
    resolved.insert(family, result);
    return result;
}

} // namespace FaceRegistry
