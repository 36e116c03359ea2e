#include "scroller/ui/DotGlyph.h"

#include "platform/Cp932.h"
#include "scroller/GlyphFace.h"
#include "scroller/ui/GlyphFonts.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace {

void plotDots(QImage &canvas, const QImage &scratch, int x, int y, bool mirrored, QRgb colour)
{
    const bool direct = scratch.format() == QImage::Format_RGB32 && canvas.format() == QImage::Format_RGB32 &&
                        scratch.width() >= DotGlyph::kCells && scratch.height() >= DotGlyph::kCells;
    const QRect bounds = canvas.rect();
    for (int i = 0; i < DotGlyph::kCells; ++i) {
        for (int j = 0; j < DotGlyph::kCells; ++j) {
            // The same test as isLit, on the scratch's own rows when it has the usual form.
            const bool lit = direct ? (reinterpret_cast<const QRgb *>(scratch.constScanLine(j))[i] & 0x00FFFFFF) == 0
                                    : DotGlyph::isLit(scratch, i, j);
            if (!lit)
                continue;
            const int column = mirrored ? j : i;
            const int row = mirrored ? i : j;
            const QPoint dot(x + DotGlyph::kDotPitch * column, y + DotGlyph::kDotPitch * row);
            if (!bounds.contains(dot))
                continue;
            if (direct)
                reinterpret_cast<QRgb *>(canvas.scanLine(dot.y()))[dot.x()] = 0xFF000000 | colour;
            else
                canvas.setPixel(dot, colour);
        }
    }
}

// A glyph cell as printed on the scratch, by its bytes and the style's face
// choice. A name is set at every step and its glyphs repeat from stop to
// stop, so printing each only once keeps a step cheap.
struct PrintedCell
{
    QImage scratch;
    bool mirrored = false;
};

constexpr qsizetype kMaxPrintedCells = 512;

QHash<QByteArray, PrintedCell> &printedCells()
{
    static QHash<QByteArray, PrintedCell> cells;
    return cells;
}

QByteArray printedCellKey(const QByteArray &cell, const DotGlyph::Style &style)
{
    QByteArray key = cell;
    key.append(char(style.fontMode & 0xFF)).append(char(style.fontMode >> 8 & 0xFF)).append(char(style.bold));
    return key;
}

bool isBlankScratch(const QImage &scratch)
{
    return scratch.size() == QSize(DotGlyph::kCells, DotGlyph::kCells) && scratch.format() == QImage::Format_RGB32;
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
    if (!isBlankScratch(scratch)) {
        drawGlyph(canvas, scratch, x, y, Cp932::decode(cell), glyphCodeOfBytes(cell), style);
        return;
    }
    const QByteArray key = printedCellKey(cell, style);
    QHash<QByteArray, PrintedCell> &cells = printedCells();
    auto it = cells.constFind(key);
    if (it == cells.constEnd()) {
        const QString glyph = Cp932::decode(cell);
        drawGlyph(canvas, scratch, x, y, glyph, glyphCodeOfBytes(cell), style);
        if (cells.size() >= kMaxPrintedCells)
            cells.clear();
        cells.insert(key, {scratch, !glyph.isEmpty() && verticalGlyphFor(glyph, style.fontMode).mirrored});
        return;
    }
    scratch = it->scratch;
    plotDots(canvas, scratch, x, y, it->mirrored, style.dotColour);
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

QImage DotGlyph::enlarged(const QImage &canvas, qreal ratio)
{
    if (ratio == 1.0 || canvas.isNull())
        return canvas;
    const QImage source = canvas.convertToFormat(QImage::Format_RGB32);
    // Pixel k of the canvas covers [edge(k), edge(k + 1)) of the result, so
    // at a fractional ratio the squares differ by one pixel at most and
    // always meet.
    const auto edge = [ratio](int k) { return int(std::lround(k * ratio)); };
    QImage out(edge(source.width()), edge(source.height()), QImage::Format_RGB32);
    std::vector<int> column(std::size_t(out.width()));
    for (int x = 0; x < source.width(); ++x)
        for (int X = edge(x); X < edge(x + 1); ++X)
            column[std::size_t(X)] = x;
    for (int y = 0; y < source.height(); ++y) {
        const int first = edge(y), last = edge(y + 1);
        if (first >= last)
            continue;
        const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        auto *to = reinterpret_cast<QRgb *>(out.scanLine(first));
        for (int X = 0; X < out.width(); ++X)
            to[X] = from[column[std::size_t(X)]];
        for (int Y = first + 1; Y < last; ++Y)
            std::memcpy(out.scanLine(Y), to, std::size_t(out.bytesPerLine()));
    }
    return out;
}
