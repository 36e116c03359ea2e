#include "scroller/ui/GlyphFonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

struct FaceSource
{
    const char *fileName;
    const char *family;
};

// Registered from their files so the faces do not depend on how fontconfig
// is set up; found by family name when the files are elsewhere.
constexpr FaceSource kGothic{"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", "IPAGothic"};
constexpr FaceSource kMincho{"/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf", "IPAMincho"};

QString resolveFamily(const FaceSource &source)
{
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(source.fileName));
    if (id >= 0) {
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            return families.first();
    }
    const QString wanted = QString::fromUtf8(source.family);
    return QFontDatabase::families().contains(wanted) ? wanted : QString();
}

} // namespace

QString GlyphFonts::family(GlyphFace face)
{
    // Resolved once, on first use, when a QGuiApplication exists.
    static const QString gothic = resolveFamily(kGothic);
    static const QString mincho = resolveFamily(kMincho);
    return face == GlyphFace::Mincho ? mincho : gothic;
}

std::optional<QFont> GlyphFonts::font(GlyphFace face, bool bold)
{
    const QString name = family(face);
    if (name.isEmpty())
        return std::nullopt;
    QFont font(name);
    font.setPixelSize(kPixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoAntialias);
    // Hinting keeps strokes one pixel wide; without it they blur to two.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}
