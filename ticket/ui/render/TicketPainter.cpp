/*
 * Draws the elements of a plug-in onto a painter, filling texts and bar codes with the fields of
 * the current ticket. paint() sets the clip and render hints, then sends each element in list
 * order through std::visit to ElementPainter. The overloads set the pen and font they need, so no
 * element relies on what the one before it left behind. Clips set for a single element are undone
 * by save and restore.
 */
#include "ticket/ui/render/TicketPainter.h"

#include "ticket/BarcodeSymbol.h"

#include <QPainter>

#include <algorithm>

namespace {

// Gives the horizontal part only; the caller adds the vertical one. Left, or a value outside the
// enumeration, ends at the last return.
Qt::Alignment alignment(TicketAlign align)
{
    switch (align) {
    case TicketAlign::Center:
        return Qt::AlignHCenter;
    case TicketAlign::Right:
        return Qt::AlignRight;
    case TicketAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

// Holds references only, so it must not outlive the painter and fields; paint() makes one for each
// visit.
struct ElementPainter
{
    QPainter &painter;
    const TicketFields &fields;

    void operator()(const TicketText &t) const
    {
        QFont font = t.face.isEmpty() ? QFont() : QFont(t.face);
        font.setPixelSize(t.size);
        font.setWeight(static_cast<QFont::Weight>(t.weight));
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QRect box(t.x, t.y, t.width, t.height);
        painter.save();
        // Intersecting keeps the ticket's own clip in force; replacing it would let a box that
        // reaches past the preview size draw outside.
        painter.setClipRect(box, Qt::IntersectClip);
        painter.drawText(box, alignment(t.align) | Qt::AlignVCenter | Qt::TextSingleLine, fields.fill(t.text));
        painter.restore();
    }

    void operator()(const TicketBox &b) const
    {
        const QRect box(b.x, b.y, b.width, b.height);
        if (b.fill) {
            painter.fillRect(box, Qt::black);
            return;
        }
        // The outline stays inside the box, whatever its width.
        const int w = std::min({b.line, (b.width + 1) / 2, (b.height + 1) / 2});
        painter.fillRect(QRect(box.left(), box.top(), box.width(), w), Qt::black);
        painter.fillRect(QRect(box.left(), box.bottom() - w + 1, box.width(), w), Qt::black);
        painter.fillRect(QRect(box.left(), box.top(), w, box.height()), Qt::black);
        painter.fillRect(QRect(box.right() - w + 1, box.top(), w, box.height()), Qt::black);
    }

    void operator()(const TicketRule &r) const
    {
        // Flat caps end the line at its end points; square or round ones would add half the line
        // width.
        painter.setPen(QPen(Qt::black, r.line, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(r.x1, r.y1, r.x2, r.y2);
    }

    void operator()(const TicketBarcode &c) const
    {
        // Encoded at each drawing, because the filled data can differ from stop to stop.
        const BarcodeSymbol symbol = BarcodeSymbol::encode(c.symbology, fields.fill(c.data));
        const int module = symbol.fittedModule(c.width, c.module);
        const QRect box(c.x, c.y, c.width, c.height);
        // This stop's data is too long for the box: a scanner could not read
        // the code cut, so the box says so, for the plug-in's author.
        if (symbol.tooWideFor(c.width)) {
            sayDoesNotFit(box);
            return;
        }
        // This stop's data cannot be printed in this bar code (a negative
        // number in ITF): the ticket goes without it.
        if (module == 0)
            return;
        const int count = static_cast<int>(symbol.modules.size());
        // Centres the bars: 95 modules of 2 pixels in a width of 200 leave 10, so they start 5 in.
        // An odd pixel left over goes to the right.
        const int left = c.x + (c.width - count * module) / 2;
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
        // White goes down first, so the gaps between bars contrast with whatever lies under the
        // box.
        painter.fillRect(box, Qt::white);
        for (int i = 0; i < count; ++i) {
            if (symbol.modules[static_cast<std::size_t>(i)])
                painter.fillRect(QRect(left + i * module, c.y, module, c.height), Qt::black);
        }
        painter.restore();
    }

    void sayDoesNotFit(const QRect &box) const
    {
        QFont font(QStringLiteral("IPAGothic"));
        // Two pixels less than the box, from 1 to 12: a height of 10 gives 8. Qt needs a pixel
        // size above zero.
        font.setPixelSize(std::clamp(box.height() - 2, 1, 12));
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
        painter.fillRect(box, Qt::white);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, TicketPainter::DoesNotFit);
        painter.restore();
    }
};

} // namespace

void TicketPainter::paint(QPaintDevice &device, const TicketPlugin &plugin, const TicketFields &fields)
{
    QPainter painter(&device);
    paint(painter, plugin, fields);
}

void TicketPainter::paint(QPainter &painter, const TicketPlugin &plugin, const TicketFields &fields)
{
    painter.save();
    // This replaces a clip the caller had set; the restore at the end brings it back.
    painter.setClipRect(QRect(0, 0, plugin.info.PrevWidth, plugin.info.PrevHeight));
    // Bars and lines keep hard edges on whole pixels, while text is smoothed.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Later elements cover earlier ones where they overlap.
    for (const TicketElement &element : plugin.elements)
        std::visit(ElementPainter{painter, fields}, element);
    painter.restore();
}
