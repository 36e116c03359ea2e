#include "scroller/ui/DotGlyph.h"

#include "platform/Cp932.h"
#include "scroller/GlyphFace.h"
#include "scroller/ui/GlyphFonts.h"

#include <QFontMetrics>
#include <QPainter>

#include <optional>

namespace {

void plotDots(QImage &canvas, const QImage &scratch, int x, int y, bool mirrored, QRgb colour)
{
    for (int i = 0; i < DotGlyph::kCells; ++i) {
        for (int j = 0; j < DotGlyph::kCells; ++j) {
            if (!DotGlyph::isLit(scratch, i, j))
                continue;
            const int column = mirrored ? j : i;
            const int row = mirrored ? i : j;
            const QPoint dot(x + DotGlyph::kDotPitch * column, y + DotGlyph::kDotPitch * row);
            if (canvas.rect().contains(dot))
                canvas.setPixel(dot, colour);
        }
    }
}

} // namespace

QImage DotGlyph::blankScratch()
{
    QImage scratch(kCells, kCells, QImage::Format_RGB32);
    scratch.fill(Qt::white);
    return scratch;
}

void DotGlyph::draw(QImage &canvas, QImage &scratch, int x, int y, const QString &glyph, const Style &style)
{
    drawGlyph(canvas, scratch, x, y, glyph, std::nullopt, style);
}

void DotGlyph::drawCell(QImage &canvas, QImage &scratch, int x, int y, const QByteArray &cell, const Style &style)
{
    drawGlyph(canvas, scratch, x, y, Cp932::decode(cell), glyphCodeOfBytes(cell), style);
}

void DotGlyph::drawGlyph(QImage &canvas, QImage &scratch, int x, int y, const QString &glyph,
                         std::optional<std::int16_t> glyphCodeKnown, const Style &style)
{
    scratch.fill(Qt::white);
    if (glyph.isEmpty())
        return;
    const VerticalGlyph vertical = verticalGlyphFor(glyph, style.fontMode);
    // The face follows the printed text, which differs from the glyph only
    // where a character is replaced for vertical writing.
    const std::int16_t code = vertical.printed == glyph && glyphCodeKnown ? *glyphCodeKnown
                                                                         : glyphCode(vertical.printed);
    const GlyphFace face = glyphFaceFor(style.fontMode, code);
    const std::optional<QFont> font = GlyphFonts::font(face, style.bold);
    print(scratch, vertical.printed, vertical.printPosition, font ? &*font : nullptr);
    plotDots(canvas, scratch, x, y, vertical.mirrored, style.dotColour);
}

void DotGlyph::print(QImage &scratch, const QString &text, QPoint position, const QFont *font)
{
    if (font == nullptr)
        return;
    QPainter painter(&scratch);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(*font);
    painter.setPen(Qt::black);
    // Text is placed by its top edge, as a text cursor would; the faces'
    // ascent puts the baseline 14 pixels down.
    const int baseline = position.y() + QFontMetrics(*font).ascent();
    painter.drawText(QPoint(position.x(), baseline), text);
}

bool DotGlyph::isLit(const QImage &scratch, int column, int row)
{
    return (scratch.pixel(column, row) & 0x00FFFFFF) == 0;
}
