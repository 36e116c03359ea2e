/*
 * A Scene becomes filled rectangles and fitted text: paint() lays the header with its clock, then
 * the band with its language line, then the grid with its footer. The public part painters can
 * also be called alone when just a page, a language or the minute changes; each fills its own
 * background first, so nothing of the last frame shows through. No state is kept between calls.
 * paint() turns a null stop into a dark screen, but paintLanguage and paintGrid read the stop at
 * once and need one.
 */
#include "board/ui/LcdPainter.h"

#include "board/LcdLayout.h"
#include "board/ui/LcdFonts.h"

#include <QFontMetricsF>
#include <QPainter>

namespace LcdPainter {
namespace {

// The day scheme and the night scheme, which ON1 and ON2 choose in place of
// the segment board's backlight.
struct Scheme
{
    // The rows of kSchemes fill these fields by position, so a colour added or moved here must
    // move in both rows.
    QRgb background, headerBack, headerText, routeBack, routeText, bandBack, nameText, readingText,
        languageText, nextBack, nextText, terminalBack, numberBack, numberText, fareBack, fareText, icFareText,
        labelText, icLabelBack, cashLabelBack, pageText;
};

constexpr Scheme kSchemes[] = {
    // day
    {0xF2F4F7, 0x0F2D5C, 0xFFFFFF, 0xE07B00, 0xFFFFFF, 0xFFFFFF, 0x101820, 0x404A58, 0x1B4F9C, 0x0F2D5C, 0xFFFFFF,
     0xC0282D, 0x3A4A60, 0xFFFFFF, 0xFFFFFF, 0x101820, 0x0B6E4F, 0x101820, 0xD7F0E5, 0xE2E6EC, 0x0F2D5C},
    // night
    {0x05080C, 0x101C30, 0xE8ECF2, 0xA86000, 0xFFFFFF, 0x000000, 0xFFD24A, 0xC8CCD4, 0x7FB2FF, 0x1E3A66, 0xFFFFFF,
     0x8E1F22, 0x2A3442, 0xE0E4EA, 0x0C1016, 0xF4F4F4, 0x6EE0A8, 0xD0D4DA, 0x0F3326, 0x1A2028, 0xC8CCD4},
};

const Scheme &schemeOf(const Scene &scene)
{
    // Row 0 is day and row 1 is night.
    return kSchemes[scene.night ? 1 : 0];
}

QColor colour(QRgb rgb)
{
    // fromRgb ignores the top byte, so the six-digit values of the schemes come out opaque.
    return QColor::fromRgb(rgb);
}

// The band covers rows 96 to 317 and the grid starts at 318, so the two fills meet without a gap
// or an overlap; change one and the other must follow.
const QRect kBand(0, 96, LcdLayout::Width, 222);
const QRect kGridAndFooter(0, 318, LcdLayout::Width, LcdLayout::Height - 318);

// Text that does not fit its place is narrowed to fit, as the boards do,
// rather than cut off or made smaller.
void drawFitted(QPainter &painter, const QRect &place, const QString &text, const QFont &font, QRgb rgb,
                Qt::Alignment alignment)
{
    if (text.isEmpty())
        return;
    painter.setFont(font);
    painter.setPen(colour(rgb));
    const qreal width = QFontMetricsF(font).horizontalAdvance(text);
    if (width <= place.width()) {
        painter.drawText(place, alignment | Qt::AlignVCenter, text);
        return;
    }
    // The squeeze and the shift hold for this text alone; without save and restore they would
    // distort whatever is drawn next.
    painter.save();
    const qreal squeeze = place.width() / width;
    // Moving to the left edge first makes that edge the fixed point of the scaling. Text 400 wide
    // in a place of 300 gets a squeeze of 0.75, and the 400 wide rectangle below lands on exactly
    // 300. The text then fills its place, so the caller's alignment no longer matters.
    painter.translate(place.left(), 0);
    painter.scale(squeeze, 1.0);
    painter.drawText(QRectF(0, place.top(), width, place.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.restore();
}

void paintHeader(QPainter &painter, const Scene &scene)
{
    const Scheme &scheme = schemeOf(scene);
    const LcdStop &stop = *scene.stop;
    painter.fillRect(LcdLayout::headerRect(), colour(scheme.headerBack));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour(scheme.routeBack));
    // An empty route leaves the plain header, without an empty badge.
    if (!stop.route.isEmpty())
        painter.drawRoundedRect(LcdLayout::routeRect(), 10, 10);
    drawFitted(painter, LcdLayout::routeRect().adjusted(8, 0, -8, 0), stop.route, LcdFonts::numbers(54),
               scheme.routeText, Qt::AlignHCenter);
    if (!stop.destination.isEmpty())
        drawFitted(painter, LcdLayout::destinationRect(), stop.destination + QStringLiteral(" 行"),
                   LcdFonts::text(52, true), scheme.headerText, Qt::AlignLeft);
    // Comes after the header's fill, which would otherwise cover the clock.
    paintClock(painter, scene);
}

void paintBand(QPainter &painter, const Scene &scene)
{
    const Scheme &scheme = schemeOf(scene);
    const LcdStop &stop = *scene.stop;
    painter.fillRect(kBand, colour(scheme.bandBack));
    // The label and the reading belong to a stop; in standby the band holds just the name, if one
    // is set.
    if (stop.shown == LcdStop::Shown::Stop) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour(stop.terminal ? scheme.terminalBack : scheme.nextBack));
        painter.drawRoundedRect(LcdLayout::nextLabelRect(), 12, 12);
        drawFitted(painter, LcdLayout::nextLabelRect(), stop.terminal ? QStringLiteral("終点") : QStringLiteral("次は"),
                   LcdFonts::text(52, true), scheme.nextText, Qt::AlignHCenter);
        drawFitted(painter, LcdLayout::readingRect(), stop.reading, LcdFonts::text(30), scheme.readingText,
                   Qt::AlignLeft);
    }
    drawFitted(painter, LcdLayout::nameRect(), stop.name, LcdFonts::text(96, true), scheme.nameText, Qt::AlignLeft);
    paintLanguage(painter, scene);
}

void paintFare(QPainter &painter, const QRect &place, std::int16_t fare, const LcdStop &stop, QRgb back, QRgb text)
{
    painter.fillRect(place, colour(back));
    // The wider right margin keeps right-aligned figures off the edge of the cell.
    drawFitted(painter, place.adjusted(4, 0, -6, 0), LcdLayout::fareText(fare, stop.zeroMode), LcdFonts::numbers(38),
               text, Qt::AlignRight);
}

} // namespace

void paintLanguage(QPainter &painter, const Scene &scene)
{
    const Scheme &scheme = schemeOf(scene);
    // Filled before the test below, so that a former name is wiped even when no new one follows.
    painter.fillRect(LcdLayout::languageRect(), colour(scheme.bandBack));
    const QStringList &lines = scene.stop->languages;
    if (scene.stop->shown != LcdStop::Shown::Stop || lines.isEmpty())
        return;
    // The modulo keeps the index inside the list: with 3 names, index 4 shows name 1. The empty
    // list has returned above, so it never divides by zero.
    drawFitted(painter, LcdLayout::languageRect(), lines.value(scene.language % lines.size()), LcdFonts::languages(40),
               scheme.languageText, Qt::AlignLeft);
}

void paintGrid(QPainter &painter, const Scene &scene)
{
    const Scheme &scheme = schemeOf(scene);
    const LcdStop &stop = *scene.stop;
    // Also done without a stop, which clears the old fares and the page mark.
    painter.fillRect(kGridAndFooter, colour(scheme.background));
    if (stop.shown != LcdStop::Shown::Stop)
        return;
    const bool ic = stop.hasIcFares();
    const int tickets = int(stop.cash.size());
    const QList<LcdLayout::TicketCell> cells = LcdLayout::page(scene.page, tickets, ic);
    // The labels follow the rows this page really uses, so a short last page has none beside empty
    // rows.
    for (const LcdLayout::RowLabel &label : LcdLayout::rowLabels(LcdLayout::rowsUsed(int(cells.size())), ic)) {
        // A label's kind is known by its text alone, so these strings must match those
        // LcdLayout::rowLabels gives. The ticket-number label gets no fill and a smaller font.
        const bool icTier = label.text == QLatin1String("IC");
        if (label.text != QLatin1String("整理券"))
            painter.fillRect(label.rect, colour(icTier ? scheme.icLabelBack : scheme.cashLabelBack));
        const QFont font = icTier ? LcdFonts::numbers(28) : LcdFonts::text(label.text == QLatin1String("整理券") ? 20 : 28, true);
        drawFitted(painter, label.rect.adjusted(4, 0, -4, 0), label.text, font,
                   icTier ? scheme.icFareText : scheme.labelText, Qt::AlignHCenter);
    }
    for (const LcdLayout::TicketCell &cell : cells) {
        painter.fillRect(cell.number, colour(scheme.numberBack));
        drawFitted(painter, cell.number, QString::number(cell.ticket), LcdFonts::numbers(20), scheme.numberText,
                   Qt::AlignHCenter);
        // Tickets count from 1 and the lists from 0: ticket 1 reads entry 0. value() gives 0 where
        // a list is shorter.
        if (ic)
            paintFare(painter, cell.ic, stop.ic.value(cell.ticket - 1), stop, scheme.icLabelBack, scheme.icFareText);
        paintFare(painter, cell.cash, stop.cash.value(cell.ticket - 1), stop, scheme.fareBack, scheme.fareText);
    }
    drawFitted(painter, LcdLayout::pageMarkRect(),
               LcdLayout::pageMark(scene.page, LcdLayout::pageCount(tickets, ic)), LcdFonts::numbers(22),
               scheme.pageText, Qt::AlignRight);
}

void paintClock(QPainter &painter, const Scene &scene)
{
    const Scheme &scheme = schemeOf(scene);
    // Wipes the old digits first; an invalid time then leaves the place blank.
    painter.fillRect(LcdLayout::clockRect(), colour(scheme.headerBack));
    if (scene.time.isValid())
        drawFitted(painter, LcdLayout::clockRect(), scene.time.toString(QStringLiteral("H:mm")), LcdFonts::numbers(44),
                   scheme.headerText, Qt::AlignRight);
}

void paint(QPainter &painter, const Scene &scene)
{
    // 表示消去: the screen dark, as a switched-off display is.
    if (!scene.stop || scene.stop->shown == LcdStop::Shown::Nothing) {
        painter.fillRect(QRect(QPoint(0, 0), LcdLayout::size()), Qt::black);
        return;
    }
    // The part painters set no hints, so a caller that draws one alone sets antialiasing itself.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintHeader(painter, scene);
    paintBand(painter, scene);
    paintGrid(painter, scene);
}

} // namespace LcdPainter
