#include "board/ui/BoardFonts.h"

#include "platform/DataFolders.h"
#include "platform/ui/FaceRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>

#include <cmath>

namespace BoardFonts {
namespace {

// A face file from the program's own fonts folder (installed or in the
// tree, when it has one), else from the system's folders.
QString findFile(std::initializer_list<const char *> systemDirs, const QString &name)
{
    QStringList dirs;
    if (const QString own = DataFolders::dataFolder(QStringLiteral("fonts")); !own.isEmpty())
        dirs << own;
    for (const char *dir : systemDirs)
        dirs << QString::fromUtf8(dir);
    for (const QString &dir : std::as_const(dirs)) {
        const QString path = QDir(dir).filePath(name);
        if (QFileInfo::exists(path))
            return path;
    }
    return QString();
}

// Looked up once a name: every cell draw asks for its face.
QString findDegitFile(const QString &name)
{
    static QHash<QString, QString> found;
    auto it = found.find(name);
    if (it == found.end())
        it = found.insert(name, findFile({"/usr/share/fonts/truetype/dseg"}, name));
    return *it;
}

QString findGothicFile(const QString &name)
{
    return findFile({"/usr/share/fonts/opentype/ipafont-gothic",
                     "/usr/share/fonts/truetype/ipafont-gothic"}, name);
}

// The family of a face file: the system's, the file's, or `family` by name.
QString registerFace(const QString &fileName, const QString &family)
{
    const QString found = FaceRegistry::family(family, findGothicFile(fileName));
    return found.isEmpty() ? family : found;
}

QString &digitOverride() { static QString family; return family; }
QString &textOverride() { static QString family; return family; }

} // namespace

QString degitFaceFile(std::int16_t degitStyle, bool bold)
{
    const char *base = degitStyle == 1 ? "DSEG7Modern" : degitStyle == 2 ? "DSEG7ClassicMini" : "DSEG7Classic";
    const QString name = QString::fromLatin1(base) + QLatin1String(bold ? "-Bold.ttf" : "-Regular.ttf");
    return findDegitFile(name);
}

QString labelDigitFamily()
{
    static const QString registered = registerFace(QStringLiteral("ipag.ttf"), QStringLiteral("IPAGothic"));
    return digitOverride().isEmpty() ? registered : digitOverride();
}

QString labelTextFamily()
{
    static const QString registered = registerFace(QStringLiteral("ipagp.ttf"), QStringLiteral("IPAPGothic"));
    return textOverride().isEmpty() ? registered : textOverride();
}

bool familyAvailable(const QString &family)
{
    return QFontDatabase::hasFamily(family);
}

QFont labelFont(const QString &family, double scale)
{
    QFont font(family);
    font.setPixelSize(labelPixelSize(scale));
    font.setBold(true);
    return font;
}

int labelPixelSize(double scale)
{
    return int(std::lround(17 * scale)); // 12.75 pt at 96 dots per inch
}

void overrideLabelFamilies(const QString &digitFamily, const QString &textFamily)
{
    digitOverride() = digitFamily;
    textOverride() = textFamily;
}

} // namespace BoardFonts
