/*
 * Turns route data into the texts of editor cells and reads typed or pasted texts back into it.
 * The setters trim and check a text before they write, so a refused one leaves its target as it
 * was and hands back a reason to show. The paste functions cut a block into rows and cells, run
 * the cells through the same checks on a copy of the document, and move the copy back only once
 * nothing was refused.
 */
#include "route/RouteText.h"

#include <QRegularExpression>

namespace RouteText {

QString fieldTitle(StopField field)
{
    switch (field) {
    case StopField::Name: return QStringLiteral("停留所名");
    case StopField::Reading: return QStringLiteral("よみ");
    case StopField::Ticket: return QStringLiteral("整理券番号");
    case StopField::Zone: return QStringLiteral("区界");
    case StopField::Arrival: return QStringLiteral("着");
    case StopField::Departure: return QStringLiteral("発");
    }
    return {};
}

// The pattern fixes only the digit counts, so the ranges are checked afterwards: "7:75" matches
// but is refused. "7:05" gives 7 * 3600 + 5 * 60 = 25500, and the largest result is 47:59:59,
// 172799. Hours run past 23 so that a time after midnight still sorts after the evening: "24:10"
// is 87000.
std::optional<std::int32_t> parseTime(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int h = m.captured(1).toInt();
    const int min = m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    if (h > 47 || min > 59 || s > 59)
        return std::nullopt;
    return h * 3600 + min * 60 + s;
}

// Seconds appear only when they are not zero: 25500 gives "7:05", 25530 gives "7:05:30". parseTime
// takes both forms, so a shown time can be entered again unchanged.
QString timeText(std::int32_t seconds)
{
    const QString hm = QStringLiteral("%1:%2").arg(seconds / 3600).arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'));
    return seconds % 60 ? hm + QStringLiteral(":%1").arg(seconds % 60, 2, 10, QLatin1Char('0')) : hm;
}

std::optional<std::int16_t> parseFare(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // The range is checked on the int, before the cast: 40000 would not fit in 16 bits.
    if (!ok || value < -1 || value > 32767)
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

bool setZoneFareText(RouteDocument &doc, int a, int b, const QString &text, QString &error)
{
    if (text.trimmed().isEmpty()) {
        doc.setZoneFare(a, b, 0);
        return true;
    }
    const std::optional<std::int16_t> fare = parseFare(text);
    if (!fare) {
        error = QStringLiteral("「%1」は運賃ではありません (-1 から 32767 の整数)").arg(text);
        return false;
    }
    doc.setZoneFare(a, b, *fare);
    return true;
}

QString stopText(const RouteDocument &doc, int row, StopField field)
{
    // The stop list has an empty row below the last stop, so a row equal to the stop count is an
    // ordinary request and gives an empty text.
    if (row < 0 || row >= doc.stops.size())
        return {};
    const RouteStop &stop = doc.stops[row];
    switch (field) {
    case StopField::Name: return stop.name;
    case StopField::Reading: return stop.reading;
    case StopField::Ticket: return QString::number(doc.ticketAt(row));
    case StopField::Zone: return QString::number(stop.zone);
    case StopField::Arrival: return stop.arrival ? timeText(*stop.arrival) : QString();
    case StopField::Departure: return stop.departure ? timeText(*stop.departure) : QString();
    }
    return {};
}

bool setStopText(RouteStop &stop, StopField field, const QString &text, QString &error)
{
    const QString t = text.trimmed();
    bool ok = true;
    switch (field) {
    case StopField::Name: stop.name = t; return true;
    case StopField::Reading: stop.reading = t; return true;
    case StopField::Ticket: {
        if (t.isEmpty()) {
            stop.ticket.reset();
            return true;
        }
        const int n = t.toInt(&ok);
        if (!ok || n < 0 || n > 32767) {
            error = QStringLiteral("整理券番号は 0 以上の整数です (空欄で自動)");
            return false;
        }
        stop.ticket = static_cast<std::int16_t>(n);
        return true;
    }
    // An empty text is refused here, unlike in the other columns, because toInt fails on it: a
    // stop keeps its zone.
    case StopField::Zone: {
        const int n = t.toInt(&ok);
        if (!ok || n < 1 || n > RouteDocument::MaxZones) {
            error = QStringLiteral("区界は 1 から %1 の番号です").arg(RouteDocument::MaxZones);
            return false;
        }
        stop.zone = n;
        return true;
    }
    case StopField::Arrival:
    case StopField::Departure: {
        // Stays without a value for an empty cell, so the assignment at the end clears the stop's
        // time.
        std::optional<std::int32_t> time;
        if (!t.isEmpty()) {
            time = parseTime(t);
            if (!time) {
                error = QStringLiteral("時刻は 7:05 か 7:05:30 の形で書きます (47 時まで)");
                return false;
            }
        }
        (field == StopField::Arrival ? stop.arrival : stop.departure) = time;
        return true;
    }
    }
    return false;
}

QList<QStringList> parseBlock(const QString &text)
{
    QString body = text;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Only one final line break is dropped, as it ends the last row rather than starting another:
    // "a\tb\r\n" is one row of two cells, while "a\n\n" is two rows, the second holding one empty
    // cell.
    if (body.endsWith(u'\n'))
        body.chop(1);
    QList<QStringList> cells;
    if (body.isEmpty())
        return cells;
    for (const QString &line : body.split(u'\n'))
        cells << line.split(u'\t');
    return cells;
}

// Ends the last row with a line break too, which parseBlock takes off again.
QString blockText(const QList<QStringList> &cells)
{
    QStringList lines;
    for (const QStringList &row : cells)
        lines << row.join(u'\t');
    return lines.join(u'\n') + u'\n';
}

QString pasteStops(RouteDocument &doc, int row, int field, const QString &text)
{
    const QList<QStringList> cells = parseBlock(text);
    RouteDocument edited = doc;
    for (int r = 0; r < cells.size(); ++r) {
        const int target = row + r;
        if (target >= RouteDocument::MaxStops)
            return QStringLiteral("停留所は %1 までです").arg(RouteDocument::MaxStops);
        // New stops go in at the end until the target row exists, so each row of the block finds
        // its stop.
        while (edited.stops.size() <= target)
            edited.insertStop(static_cast<int>(edited.stops.size()));
        // Cells that would fall right of the last column are dropped: three cells pasted from
        // field 4 fill fields 4 and 5, and the third is ignored.
        for (int c = 0; c < cells[r].size() && field + c < StopFields; ++c) {
            QString error;
            const auto f = static_cast<StopField>(field + c);
            if (!setStopText(edited.stops[target], f, cells[r][c], error))
                return QStringLiteral("行 %1 の %2: %3").arg(target + 1).arg(fieldTitle(f), error);
        }
    }
    doc = std::move(edited);
    return {};
}

QString pasteTriangle(RouteDocument &doc, int a, int b, const QString &text)
{
    const QList<QStringList> cells = parseBlock(text);
    RouteDocument edited = doc;
    for (int r = 0; r < cells.size(); ++r) {
        for (int c = 0; c < cells[r].size(); ++c) {
            // Skipped before anything else, so a blank cell neither clears a fare nor adds a zone.
            if (cells[r][c].trimmed().isEmpty())
                continue;
            const int za = a + r;
            const int zb = b + c;
            const std::optional<std::int16_t> fare = parseFare(cells[r][c]);
            if (!fare)
                return QStringLiteral("区界 %1 から %2 の「%3」は運賃ではありません").arg(za).arg(zb).arg(cells[r][c]);
            if (std::max(za, zb) > RouteDocument::MaxZones)
                return QStringLiteral("区界は %1 までです").arg(RouteDocument::MaxZones);
            // The chart must hold both zones before the fare is set. With a = 3 and b = 2, the
            // cell at r = 1, c = 3 is the fare from zone 4 to zone 5, so a chart of four zones
            // grows to five.
            if (std::max(za, zb) > edited.zoneCount())
                edited.setZoneCount(std::max(za, zb));
            edited.setZoneFare(za, zb, *fare);
        }
    }
    doc = std::move(edited);
    return {};
}

} // namespace RouteText
