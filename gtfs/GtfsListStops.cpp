#include "gtfs/GtfsListStops.h"

#include "gtfs/IdHash.h"

#include <algorithm>

namespace {

const QString StopsFile = QStringLiteral("stops.txt");

} // namespace

GtfsListStops::Outcome GtfsListStops::read(const GtfsFeed &feed, GtfsTable::Encoding encoding)
{
    if (!feed.has(StopsFile))
        return Outcome::Refused;
    GtfsTable table(StopsFile, feed.source(StopsFile), encoding);
    if (!table.open({QStringLiteral("stop_id"), QStringLiteral("stop_name")}))
        return cutOff(table);
    const int id = table.column(QStringLiteral("stop_id"));
    const int name = table.column(QStringLiteral("stop_name"));
    const int zone = table.column(QStringLiteral("zone_id"));
    const int parent = table.column(QStringLiteral("parent_station"));
    QList<Ref> stations;
    while (table.next()) {
        const QByteArray stopId = table.field(id);
        // the name is decoded only to find text that is not of the encoding
        const bool noName = table.text(name).isEmpty();
        if (table.badTextLine() != 0 || stopId.isEmpty())
            return Outcome::Refused;
        const auto stop = static_cast<qint32>(m_flags.size());
        m_byHash.append(Ref::of(IdHash::of(stopId), stop));
        m_flags.append(quint8((noName ? NoOwnName : 0) | (table.field(zone).isEmpty() ? NoOwnZone : 0)));
        if (const QByteArray station = table.field(parent); !station.isEmpty())
            stations.append(Ref::of(IdHash::of(station), stop));
    }
    if (!table.error().isEmpty())
        return cutOff(table);
    if (!sortByHash())
        return Outcome::Refused;
    resolveStations(stations);
    return Outcome::Read;
}

// A file cut off is told as the whole reading tells it, unless that reading
// would have refused a stop_id twice among the rows before the cut; a fault
// of its text is refused.
GtfsListStops::Outcome GtfsListStops::cutOff(const GtfsTable &table)
{
    if (!table.unreadable() || !sortByHash())
        return Outcome::Refused;
    m_error = table.error();
    return Outcome::Unreadable;
}

// False where two stops have one hash.
bool GtfsListStops::sortByHash()
{
    std::sort(m_byHash.begin(), m_byHash.end(), [](const Ref &a, const Ref &b) { return a.hash() < b.hash(); });
    const auto sameHash = [](const Ref &a, const Ref &b) { return a.hash() == b.hash(); };
    return std::adjacent_find(m_byHash.begin(), m_byHash.end(), sameHash) == m_byHash.end();
}

void GtfsListStops::resolveStations(const QList<Ref> &stations)
{
    for (const Ref &ref : stations) {
        if (const int p = byHash(ref.hash()); p >= 0)
            m_stations.emplace_back(ref.index, p);
    }
}

int GtfsListStops::byHash(quint64 hash) const
{
    const auto found = std::lower_bound(m_byHash.cbegin(), m_byHash.cend(), hash,
                                        [](const Ref &ref, quint64 h) { return ref.hash() < h; });
    return found != m_byHash.cend() && found->hash() == hash ? found->index : -1;
}

int GtfsListStops::index(const QByteArray &id) const
{
    return id.isEmpty() ? -1 : byHash(IdHash::of(id));
}

// The station a stop names, where stops.txt has it; it may be the stop itself.
int GtfsListStops::station(int stop) const
{
    const auto found = std::lower_bound(m_stations.cbegin(), m_stations.cend(), stop,
                                        [](const std::pair<qint32, qint32> &s, int at) { return s.first < at; });
    return found != m_stations.cend() && found->first == stop ? found->second : -1;
}

// The stop whose own name (or zone) a stop takes. GtfsLoader fills them in
// the order of the file, each from its station as the station stands then:
// already filled from above where the station came earlier in the file, its
// own where it comes later.
int GtfsListStops::source(int stop, Flag notOwn) const
{
    while (m_flags[stop] & notOwn) {
        const int above = station(stop);
        if (above < 0 || above == stop)
            return stop;
        if (above > stop)
            return above;
        stop = above;
    }
    return stop;
}

void GtfsListStops::want(int stop, Want what)
{
    if (what == Want::Zone) {
        m_flags[source(stop, NoOwnZone)] |= WantsZone;
    } else {
        m_flags[stop] |= WantsId;
        m_flags[source(stop, NoOwnName)] |= WantsName;
    }
}

bool GtfsListStops::readWanted(const GtfsFeed &feed, GtfsTable::Encoding encoding)
{
    GtfsTable table(StopsFile, feed.source(StopsFile), encoding);
    if (!table.open({QStringLiteral("stop_id"), QStringLiteral("stop_name")}))
        return false;
    const int id = table.column(QStringLiteral("stop_id"));
    const int name = table.column(QStringLiteral("stop_name"));
    const int zone = table.column(QStringLiteral("zone_id"));
    const int stops = static_cast<int>(m_flags.size());
    int stop = 0;
    for (; table.next(); ++stop) {
        if (stop >= stops)
            return false;
        const quint8 flags = m_flags[stop];
        if (flags & WantsId)
            m_ids.insert(stop, table.field(id));
        if (flags & WantsName)
            m_names.insert(stop, table.text(name));
        if (flags & WantsZone)
            m_zones.insert(stop, IdHash::of(table.field(zone)));
    }
    // the file as the first pass read it, row for row
    return table.error().isEmpty() && stop == stops;
}

GtfsListedStop GtfsListStops::listed(int stop) const
{
    return {m_ids.value(stop), m_names.value(source(stop, NoOwnName))};
}

quint64 GtfsListStops::zone(int stop) const
{
    return m_zones.value(source(stop, NoOwnZone));
}
