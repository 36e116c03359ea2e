/*
 * Derives the fare table from stops, zones and chart, and rebuilds those from a fare table. Going
 * out, ticketNumbers() settles the numbers, issuers() finds the stop each ticket comes from,
 * chartFare() looks up the two zones, and records() lays the overrides on top. Coming in,
 * fromRecords() guesses zones and chart, runs records() on the result and keeps each fare cell
 * that differs as an override. Rows are 0-based throughout, tickets and zones 1-based.
 */
#include "route/RouteDocument.h"

#include "platform/Cp932.h"

#include <algorithm>

void RouteDocument::setZoneCount(int count)
{
    // Both dimensions change together to keep the chart square. New cells hold 0, and fares cut
    // off by shrinking are gone even if the chart grows again. The stops keep their zone numbers,
    // which may then lie outside the chart.
    count = std::clamp(count, 0, MaxZones);
    m_fares.resize(count);
    for (QList<std::int16_t> &row : m_fares)
        row.resize(count);
}

std::int16_t RouteDocument::zoneFare(int a, int b) const
{
    if (a > b)
        std::swap(a, b);
    // After the swap a is the smaller, so these two tests cover both zones. zoneFare(5, 2) reads
    // m_fares[1][4]; the cells below the diagonal are not used.
    if (a < 1 || b > zoneCount())
        return 0;
    return m_fares[a - 1][b - 1];
}

void RouteDocument::setZoneFare(int a, int b, std::int16_t fare)
{
    if (a > b)
        std::swap(a, b);
    if (a < 1 || b > zoneCount())
        return;
    m_fares[a - 1][b - 1] = fare;
}

QList<std::int16_t> RouteDocument::ticketNumbers() const
{
    QList<std::int16_t> numbers;
    numbers.reserve(stops.size());
    std::int16_t previous = 0;
    for (const RouteStop &stop : stops) {
        // A number set by hand restarts the count: none, none, 5, none gives 1, 2, 5, 6. The limit
        // keeps the next number within 16 bits.
        previous = stop.ticket ? *stop.ticket : static_cast<std::int16_t>(std::min(previous + 1, 32767));
        numbers << previous;
    }
    return numbers;
}

std::int16_t RouteDocument::ticketAt(int row) const
{
    const QList<std::int16_t> numbers = ticketNumbers();
    return row >= 0 && row < numbers.size() ? numbers[row] : 0;
}

std::array<int, RouteDocument::Tickets + 1> RouteDocument::issuers(const QList<std::int16_t> &tickets) const
{
    std::array<int, Tickets + 1> first;
    first.fill(-1);
    for (int row = 0; row < tickets.size(); ++row) {
        const int t = tickets[row];
        // A repeated number stays with its earliest stop: in 1, 2, 2, 3 ticket 2 belongs to row 1.
        if (t >= 1 && t <= Tickets && first[t] < 0)
            first[t] = row;
    }
    return first;
}

std::int16_t RouteDocument::chartFare(int row, int ticket, const std::array<int, Tickets + 1> &issuer) const
{
    // The issuing stop itself passes this test and gets the chart's fare from its zone to the same
    // zone. The row is not checked here; the callers pass a valid one.
    if (ticket < 1 || ticket > Tickets || issuer[ticket] < 0 || issuer[ticket] > row)
        return 0;
    return zoneFare(stops[issuer[ticket]].zone, stops[row].zone);
}

std::int16_t RouteDocument::chartFare(int row, int ticket) const
{
    if (row < 0 || row >= stops.size())
        return 0;
    // Works out all numbers and issuers anew for a single cell, which is why records() does so
    // once and passes them to the other overload.
    return chartFare(row, ticket, issuers(ticketNumbers()));
}

std::int16_t RouteDocument::fare(int row, int ticket) const
{
    if (row < 0 || row >= stops.size())
        return 0;
    const auto over = stops[row].overrides.constFind(ticket);
    // What counts is that an override exists, not its value, so an override of 0 also hides the
    // chart's fare.
    return over != stops[row].overrides.cend() ? *over : chartFare(row, ticket);
}

QList<FareRecord> RouteDocument::records() const
{
    const QList<std::int16_t> tickets = ticketNumbers();
    const auto issuer = issuers(tickets);
    QList<FareRecord> out;
    out.reserve(stops.size());
    for (int row = 0; row < stops.size(); ++row) {
        const RouteStop &stop = stops[row];
        FareRecord record;
        record.StopName = Cp932::encode(stop.name);
        record.TicketNumber = tickets[row];
        for (int i = 1; i <= Tickets; ++i)
            record.columns[i - 1] = chartFare(row, i, issuer);
        for (auto over = stop.overrides.cbegin(); over != stop.overrides.cend(); ++over) {
            // A key outside 1 to 60 would land in the other columns or outside the array, so it is
            // left out.
            if (over.key() >= 1 && over.key() <= Tickets)
                record.columns[over.key() - 1] = over.value();
        }
        std::copy(stop.otherColumns.begin(), stop.otherColumns.end(), record.columns.begin() + Tickets);
        out << record;
    }
    return out;
}

namespace {

// Stop `row` may join the zone of the stop before it: as a destination it
// costs the same from every ticket already issued, and the ticket it issues
// (if new) costs the same everywhere later as the one issued before it in
// that zone.
bool sameZone(const QList<FareRecord> &records, const std::array<int, 61> &issuer, int row, int zoneTicket)
{
    const FareRecord &here = records[row];
    const FareRecord &before = records[row - 1];
    // Only tickets issued before this row are compared, as the one issued here has no fare at the
    // stop before. The row must be 1 or more; the caller tests row 0 first.
    for (int i = 1; i <= RouteDocument::Tickets; ++i) {
        if (issuer[i] >= 0 && issuer[i] < row && here.Column(i) != before.Column(i))
            return false;
    }
    const int own = here.TicketNumber;
    // Without a ticket already standing for the zone, or a new one issued here, there is no second
    // column to compare.
    if (zoneTicket < 1 || own < 1 || own > RouteDocument::Tickets || issuer[own] != row)
        return true;
    for (int later = row; later < records.size(); ++later) {
        if (records[later].Column(own) != records[later].Column(zoneTicket))
            return false;
    }
    return true;
}

} // namespace

bool RouteDocument::isFileNumber(const QString &number)
{
    bool isNumber = false;
    number.toInt(&isNumber);
    // toInt() accepts signs and leading zeros, so they are ruled out here; a lone "0" passes.
    return isNumber && !number.startsWith(u'-') && !number.startsWith(u'+') &&
           !(number.size() > 1 && number.startsWith(u'0'));
}

RouteDocument RouteDocument::fromRecords(const QList<FareRecord> &records)
{
    RouteDocument doc;
    std::array<int, Tickets + 1> issuer;
    issuer.fill(-1);
    for (int row = 0; row < records.size(); ++row) {
        const int t = records[row].TicketNumber;
        if (t >= 1 && t <= Tickets && issuer[t] < 0)
            issuer[t] = row;
    }
    int zone = 0;
    int zoneTicket = 0; // the first new ticket of the current zone
    for (int row = 0; row < records.size(); ++row) {
        const FareRecord &record = records[row];
        // Each stop is compared only with the one before it, so a route that comes back to an
        // earlier fare area gets a new zone there.
        if (row == 0 || !sameZone(records, issuer, row, zoneTicket)) {
            ++zone;
            zoneTicket = 0;
        }
        const int own = record.TicketNumber;
        if (zoneTicket == 0 && own >= 1 && own <= Tickets && issuer[own] == row)
            zoneTicket = own;
        RouteStop stop;
        stop.name = Cp932::decode(record.StopName);
        // Stored as a fixed number even where counting would give the same, so a stop inserted
        // later does not renumber these.
        stop.ticket = record.TicketNumber;
        stop.zone = zone;
        std::copy(record.columns.begin() + Tickets, record.columns.end(), stop.otherColumns.begin());
        doc.stops << stop;
    }
    // Has to come before the fares are entered, because setZoneFare() ignores zones outside the
    // chart.
    doc.setZoneCount(zone);
    // The chart: the first fare seen for each pair of zones.
    std::vector<bool> seen(std::size_t(zone) * zone, false);
    for (int row = 0; row < records.size(); ++row) {
        for (int i = 1; i <= Tickets; ++i) {
            if (issuer[i] < 0 || issuer[i] > row)
                continue;
            int a = doc.stops[issuer[i]].zone;
            int b = doc.stops[row].zone;
            if (a > b)
                std::swap(a, b);
            // The pair as one index, row by row: with 4 zones, (2, 3) is 1 * 4 + 2 = 6.
            const std::size_t cell = std::size_t(a - 1) * zone + (b - 1);
            if (!seen[cell]) {
                seen[cell] = true;
                doc.setZoneFare(a, b, records[row].Column(i));
            }
        }
    }
    // Later fares that disagree with the first one seen for their zones come out here: if the
    // chart took 200 and a record says 180, that cell becomes an override of 180. So do fares
    // given for tickets not yet issued.
    const QList<FareRecord> derived = doc.records();
    for (int row = 0; row < records.size(); ++row) {
        for (int i = 1; i <= Tickets; ++i) {
            if (derived[row].Column(i) != records[row].Column(i))
                doc.stops[row].overrides.insert(i, records[row].Column(i));
        }
    }
    return doc;
}

void RouteDocument::insertStop(int row)
{
    row = std::clamp(row, 0, static_cast<int>(stops.size()));
    RouteStop stop;
    // The ticket stays unset, so the automatic numbers after the new stop move up by one until the
    // next fixed number.
    stop.zone = row > 0 ? stops[row - 1].zone : 1;
    stops.insert(row, stop);
}

void RouteDocument::removeStop(int row)
{
    if (row >= 0 && row < stops.size())
        stops.removeAt(row);
}

void RouteDocument::moveStop(int from, int to)
{
    if (from < 0 || from >= stops.size() || to < 0 || to >= stops.size())
        return;
    // Zone, fixed number and overrides travel with the stop; automatic numbers and issuers follow
    // from the new order.
    stops.move(from, to);
}
