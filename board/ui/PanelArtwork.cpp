/*
 * Paints the board's front panel into a new image, entirely by drawing calls and without reading a
 * picture. One painter passes through the helpers in turn, working in the board's pixels while its
 * scale turns them into the picture's. The frame has to come first, because its fill covers the
 * whole picture. Boxes go through fillBox to land on whole pixels, whereas text and the rounded
 * inner panel rely on antialiasing under the scaled painter.
 */
#include "board/ui/PanelArtwork.h"

#include "board/ui/BoardFonts.h"
#include "board/BoardLayout.h"
#include "board/BoardScale.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kPanel(0x0A, 0x0A, 0x0A);
const QColor kFrame(0xD8, 0xD8, 0xD0);
constexpr int kFrameWidth = 3;
constexpr int kNoteLineY = 264;

// The size is in the board's pixels, so the painter's scale enlarges the glyphs along with
// everything else and the screen's dots per inch play no part.
QFont gothic(int pixelSize, bool bold)
{
    QFont font(BoardFonts::labelTextFamily());
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The painter draws in the board's pixels, scaled to the picture's ratio.
// Boxes are filled on whole pixels of the picture, so that their edges stay
// sharp at any ratio; at ratio 1 that is the plain fill.
void fillBox(QPainter &painter, const QRect &box, const QColor &colour)
{
    // The horizontal scale alone gives the ratio, which holds because draw() scales both axes
    // alike and never rotates.
    const qreal ratio = painter.worldTransform().m11();
    if (ratio == 1.0) {
        painter.fillRect(box, colour);
        return;
    }
    painter.save();
    // The box is scaled by hand below, so the painter's own scale must be off or it would be
    // applied twice; restore() brings it back for the next drawing.
    painter.resetTransform();
    painter.fillRect(BoardScale::scaled(box, ratio), colour);
    painter.restore();
}

void drawFrame(QPainter &painter, const QSize &size)
{
    // Fills everything with the frame colour; the inner panel painted next leaves only a 3-pixel
    // border and the rounded corners of it showing.
    fillBox(painter, QRect(QPoint(0, 0), size), kFrame);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(kFrameWidth, kFrameWidth, size.width() - 2 * kFrameWidth,
                                size.height() - 2 * kFrameWidth), 5, 5);
    painter.fillPath(inner, kPanel);
    // The note sits on its own strip under the panel.
    fillBox(painter, QRect(kFrameWidth, kNoteLineY, size.width() - 2 * kFrameWidth, 2), kFrame);
}

void drawCellWindows(QPainter &painter)
{
    for (int i = 1; i <= BoardLayout::CellCount; ++i)
        fillBox(painter, BoardLayout::degitRect(i).adjusted(-1, -1, 1, 1), PanelArtwork::windowGrey());
}

void drawTicketNumbers(QPainter &painter, const QColor &legend)
{
    painter.setFont(gothic(14, true));
    painter.setPen(legend);
    for (int i = 1; i <= BoardLayout::CellCount; ++i)
        painter.drawText(BoardLayout::labelRect(i), Qt::AlignCenter, QString::number(i));
}

void drawStopNameWindow(QPainter &painter, const QColor &legend)
{
    const QRect strip = BoardLayout::chimeiRect();
    fillBox(painter, strip.adjusted(-3, -3, 3, 3), PanelArtwork::windowGrey());
    painter.setFont(gothic(15, true));
    painter.setPen(legend);
    // The box starts 24 pixels above the strip and is 18 high, so it ends 3 pixels short of the
    // grey window, which itself reaches 3 pixels beyond the strip.
    painter.drawText(QRect(strip.left() - 10, strip.top() - 24, strip.width() + 20, 18), Qt::AlignCenter,
                     QStringLiteral("次は"));
    painter.drawText(QRect(strip.left() - 10, strip.bottom() + 6, strip.width() + 20, 18), Qt::AlignCenter,
                     QStringLiteral("です"));
}

void drawLegends(QPainter &painter, const QColor &legend)
{
    painter.setPen(legend);
    painter.setFont(gothic(12, true));
    const QRect firstNumbers = BoardLayout::labelRect(1);
    // The box runs from x = 80 to 4 pixels before label 1, so the right-aligned heading keeps that
    // gap wherever the layout puts the label.
    painter.drawText(QRect(80, firstNumbers.top(), firstNumbers.left() - 84, firstNumbers.height()),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("整理券"));

    // 運賃 stands upright, one character under the other, beside the rows.
    painter.setFont(gothic(30, true));
    const int left = 86, width = 36;
    painter.drawText(QRect(left, 82, width, 60), Qt::AlignCenter, QStringLiteral("運"));
    painter.drawText(QRect(left, 162, width, 60), Qt::AlignCenter, QStringLiteral("賃"));

    painter.setFont(gothic(12, false));
    // With the numbers here the box is 703 wide and 284 - 264 - 2 - 3 = 15 high: what remains
    // between the 2-pixel line and the bottom frame.
    painter.drawText(QRect(kFrameWidth, kNoteLineY + 2, 709 - 2 * kFrameWidth, 284 - kNoteLineY - 2 - kFrameWidth),
                     Qt::AlignCenter,
                     QStringLiteral("小児運賃は大人運賃の半額です。（5円の端数は10円に切り上げます）"));
}

} // namespace

QImage PanelArtwork::draw(const QColor &legend, TicketNumbers numbers, qreal ratio)
{
    const QSize size = BoardLayout::panelPictureSize();
    QImage image(BoardScale::scaled(size, ratio), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (ratio != 1.0)
        painter.scale(ratio, ratio);
    drawFrame(painter, size);
    drawCellWindows(painter);
    drawStopNameWindow(painter, legend);
    if (numbers == TicketNumbers::Printed)
        drawTicketNumbers(painter, legend);
    drawLegends(painter, legend);
    // Painting must finish before the image is handed over, since the local painter would
    // otherwise still be active on it at the return.
    painter.end();
    return image;
}
