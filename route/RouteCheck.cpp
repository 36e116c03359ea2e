/*
 * Runs five passes over a route and gathers their findings in one list, in the order of the passes
 * and by stop within each. A finding in one pass does not stop the others, so the user sees
 * problems of different kinds at once. Tickets are judged from ticketNumbers() and fares from
 * records(), the derived values a save writes, not from the raw fields. Only the fare pass gives
 * warnings; refuses() then tells whether the list holds anything that blocks the save.
 */
#include "route/RouteCheck.h"

#include "platform/Cp932.h"
#include "sound/ReadingsFile.h"

namespace {

void refuse(QList<RouteProblem> &out, int row, const QString &reason, int ticket = 0)
{
    out.append({RouteProblem::Kind::Refusal, row, ticket, reason});
}

// The name tests form one chain, so a name gets at most one refusal, and the length counts encoded
// bytes, not characters. The reading is tested apart from it, so a row can appear twice.
void checkNames(const RouteDocument &doc, QList<RouteProblem> &out)
{
    for (int row = 0; row < doc.stops.size(); ++row) {
        const RouteStop &stop = doc.stops[row];
        if (stop.name.trimmed().isEmpty())
            refuse(out, row, QStringLiteral("停留所名がありません"));
        else if (!Cp932::canEncode(stop.name))
            refuse(out, row, QStringLiteral("停留所名「%1」に運賃データで使えない文字があります").arg(stop.name));
        else if (Cp932::encode(stop.name).size() > RouteCheck::MaxNameBytes)
            refuse(out, row, QStringLiteral("停留所名が長すぎます (%1 バイトまで)").arg(RouteCheck::MaxNameBytes));
        if (!stop.reading.isEmpty() && !ReadingsFile::canHold(stop.name, stop.reading))
            refuse(out, row, QStringLiteral("よみ「%1」は読み仮名の表に書けません").arg(stop.reading));
    }
}

void checkTickets(const RouteDocument &doc, const QList<std::int16_t> &tickets, QList<RouteProblem> &out)
{
    for (int row = 0; row < tickets.size(); ++row) {
        // Automatic numbers go on counting, so the stops after this one would mostly repeat the
        // same refusal; the first is enough. With 61 automatic stops, row 60 gets ticket 61, last
        // is 59, and the message names stop 60 as the end of the first route.
        if (tickets[row] > RouteDocument::Tickets) {
            int last = row - 1;
            refuse(out, row,
                   QStringLiteral("整理券番号 %1 は %2 を超えます。停留所 %3 (%4) までと、そこから先の2つの系統に分けてください")
                       .arg(tickets[row])
                       .arg(RouteDocument::Tickets)
                       .arg(last + 1)
                       .arg(last >= 0 ? doc.stops[last].name : QString()));
            break;
        }
        if (tickets[row] < 0)
            refuse(out, row, QStringLiteral("整理券番号 %1 は使えません").arg(tickets[row]));
        else if (row > 0 && tickets[row] != 0 && tickets[row] < tickets[row - 1])
            refuse(out, row, QStringLiteral("整理券番号が %1 から %2 に戻っています").arg(tickets[row - 1]).arg(tickets[row]));
    }
}

void checkZones(const RouteDocument &doc, QList<RouteProblem> &out)
{
    for (int row = 0; row < doc.stops.size(); ++row) {
        const int zone = doc.stops[row].zone;
        // zoneFare() answers 0 for a zone outside the chart, so without this refusal the stop
        // would quietly be saved with chart fares of 0.
        if (zone < 1 || zone > doc.zoneCount())
            refuse(out, row, QStringLiteral("区界 %1 は運賃表にありません (運賃表は区界 %2 まで)").arg(zone).arg(doc.zoneCount()));
    }
}

void checkFares(const RouteDocument &doc, QList<RouteProblem> &out)
{
    const QList<FareRecord> records = doc.records();
    for (int row = 0; row < records.size(); ++row) {
        for (int i = 1; i <= RouteDocument::Tickets; ++i) {
            const int fare = records[row].Column(i);
            // The warning compares a ticket with its own column one stop earlier: 200 then 180
            // warns, 200 then 0 does not, since only positive fares are compared.
            if (fare > RouteCheck::MaxCellFare || fare < -1)
                refuse(out, row, QStringLiteral("整理券 %1 の運賃 %2 は運賃表示器に表示できません").arg(i).arg(fare), i);
            else if (row > 0 && fare > 0 && records[row - 1].Column(i) > fare)
                out.append({RouteProblem::Kind::Warning, row, i,
                            QStringLiteral("整理券 %1 の運賃が %2 から %3 に下がっています")
                                .arg(i)
                                .arg(records[row - 1].Column(i))
                                .arg(fare)});
        }
    }
}

// The timetable file's rules: two timed stops or more, no time before the one before.
void checkTimes(const RouteDocument &doc, QList<RouteProblem> &out)
{
    int timed = 0;
    int lastRow = -1;
    std::int32_t last = -1;
    for (int row = 0; row < doc.stops.size(); ++row) {
        const RouteStop &stop = doc.stops[row];
        if (!stop.arrival && !stop.departure)
            continue;
        ++timed;
        lastRow = row;
        const std::int32_t arrival = stop.arrival.value_or(*stop.departure);
        const std::int32_t departure = stop.departure.value_or(arrival);
        if (arrival < last || departure < arrival)
            refuse(out, row, QStringLiteral("時刻が前の時刻より早くなっています"));
        // Carried on even from a refused stop, so each timed stop is measured against the timed
        // stop just before it. Equal times pass: a departure at 36000 allows an arrival at 36000
        // but not at 35999.
        last = departure;
    }
    if (timed == 1)
        refuse(out, lastRow, QStringLiteral("時刻のある停留所が1つだけです。時刻表には2つ以上の停留所が要ります"));
}

} // namespace

QList<RouteProblem> RouteCheck::check(const RouteDocument &doc)
{
    QList<RouteProblem> out;
    if (doc.stops.isEmpty())
        refuse(out, -1, QStringLiteral("停留所がありません"));
    // The row given is the 0-based index of the first stop beyond the limit.
    if (doc.stops.size() > RouteDocument::MaxStops)
        refuse(out, RouteDocument::MaxStops,
               QStringLiteral("停留所が %1 あります。1つの系統は %2 停留所までです").arg(doc.stops.size()).arg(RouteDocument::MaxStops));
    checkNames(doc, out);
    checkTickets(doc, doc.ticketNumbers(), out);
    checkZones(doc, out);
    checkFares(doc, out);
    checkTimes(doc, out);
    return out;
}

bool RouteCheck::refuses(const QList<RouteProblem> &problems)
{
    return std::any_of(problems.begin(), problems.end(),
                       [](const RouteProblem &p) { return p.kind == RouteProblem::Kind::Refusal; });
}
