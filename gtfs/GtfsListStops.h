#pragma once

#include "gtfs/GtfsFeed.h"
#include "gtfs/GtfsFeedList.h"
#include "gtfs/GtfsTable.h"
#include "gtfs/IdHash.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <utility>

// The stops of a feed as a list of its routes needs them, a few bytes each
// where the whole feed's GtfsStop holds its id, name and zone as text: a
// first pass over stops.txt keeps a hash of each id, whether its name and
// zone are its own, and its station; once the patterns are known, a second
// pass takes the ids, names and zones of the stops they pass.
class GtfsListStops
{
public:
    // The first pass. Refused where the whole feed's reading refuses the
    // stops (no file, no stop_id, text not of the encoding, a stop_id
    // twice): that reading then words why. Two ids of one hash are taken for
    // an id twice. Unreadable where the file cannot be read to its end,
    // with error() in the words of that reading.
    enum class Outcome { Read, Refused, Unreadable };
    Outcome read(const GtfsFeed &feed, GtfsTable::Encoding encoding);
    QString error() const { return m_error; }
    // A stop's index, in the order of the file; -1 where stops.txt lacks it.
    int index(const QByteArray &id) const;

    // What the second pass keeps of a stop: its zone, or its id and name.
    enum class Want { Zone, Name };
    void want(int stop, Want what);
    bool readWanted(const GtfsFeed &feed, GtfsTable::Encoding encoding);

    // Of a stop wanted so: its name its own, else its station's; its zone
    // (IdHash::of) likewise; both as GtfsLoader reads them into GtfsStop.
    GtfsListedStop listed(int stop) const;
    quint64 zone(int stop) const;

private:
    enum Flag : quint8 {
        NoOwnName = 1, NoOwnZone = 2, // of the pass over every stop
        WantsId = 4, WantsName = 8, WantsZone = 16, // of the second pass
    };
    using Ref = IdHash::Entry; // a hash of an id, and the stop
    Outcome cutOff(const GtfsTable &table);
    bool sortByHash();
    int byHash(quint64 hash) const;
    void resolveStations(const QList<Ref> &stations);
    int station(int stop) const;
    int source(int stop, Flag notOwn) const;

    // QLists, which grow in place (realloc) where a vector would hold the
    // old and the new array at once while it copies
    QList<Ref> m_byHash;  // by hash of the id
    QList<quint8> m_flags; // by stop
    QList<std::pair<qint32, qint32>> m_stations; // (stop, its station), by stop; only stops that name one
    QHash<int, QByteArray> m_ids;
    QHash<int, QString> m_names;
    QHash<int, quint64> m_zones;
    QString m_error;
};
