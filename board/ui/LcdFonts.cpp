/*
 * Each kind of text on the LCD board gets an ordered list of font families, a pixel size and a
 * weight. Qt takes a character from the first family in the list that has it, so the order decides
 * which face draws the digits and which ones only fill gaps.
 */
#include "board/ui/LcdFonts.h"

#include "board/ui/BoardFonts.h"
#include "platform/ui/FaceRegistry.h"

#include <QStringList>

namespace LcdFonts {
namespace {

QString dejaVu()
{
    // The system's fonts hold its bold face beside it.
    static const QString family = FaceRegistry::family(
        QStringLiteral("DejaVu Sans"), QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    // The static keeps the name after the first call, so later draws skip the lookup.
    return family;
}

QString microHei()
{
    static const QString family = FaceRegistry::family(QStringLiteral("WenQuanYi Micro Hei"),
                                                       QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"));
    return family;
}

QFont font(const QStringList &families, int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

QFont text(int pixelSize, bool bold)
{
    return font({BoardFonts::labelDigitFamily(), microHei()}, pixelSize, bold);
}

QFont numbers(int pixelSize, bool bold)
{
    return font({dejaVu(), BoardFonts::labelDigitFamily()}, pixelSize, bold);
}

QFont languages(int pixelSize)
{
    return font({dejaVu(), microHei(), BoardFonts::labelDigitFamily()}, pixelSize, false);
}

} // namespace LcdFonts
