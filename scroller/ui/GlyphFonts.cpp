#include "scroller/ui/GlyphFonts.h"

#include "platform/ui/FaceRegistry.h"

namespace {

struct FaceSource
{
    const char *fileName;
    const char *family;
};

// The system's faces by family; registered from these files when the system
// does not know the family.
constexpr FaceSource kGothic{"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", "IPAGothic"};
constexpr FaceSource kMincho{"/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf", "IPAMincho"};

QString resolveFamily(const FaceSource &source)
{
    return FaceRegistry::family(QString::fromUtf8(source.family), QString::fromUtf8(source.fileName));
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
