#pragma once

#include "tools/hy3tool/gtfs/GtfsFeed.h"
#include "tools/hy3tool/gtfs/GtfsIndex.h"
#include "tools/hy3tool/gtfs/GtfsTable.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

// Reads a feed's files into a GtfsIndex, one streaming pass per file: the
// stop times, by far the largest file, are folded into patterns trip by trip
// and never held whole.
class GtfsLoader
{
public:
    enum class Outcome { Loaded, Refused, Unreadable };

    struct Result
    {
        Outcome outcome = Outcome::Loaded;
        QString error; // names the file, line and thing refused
    };

    // Fares and readings are read only when an import asks for them.
    static Result load(const GtfsFeed &feed, bool withFares, GtfsIndex &index);

private:
    struct Trip
    {
        int route = -1;
        int order = 0; // row in trips.txt
        QString headsign;
    };
    struct StopTime
    {
        int sequence = 0;
        int stop = -1;
        double distance = 0;
        int departure = -1;
    };

    GtfsLoader(const GtfsFeed &feed, GtfsIndex &index) : m_feed(feed), m_index(index) {}

    bool refuse(const QString &text);
    bool tableFault(const GtfsTable &table);
    bool openTable(GtfsTable &table, const QStringList &required);
    bool readStops();
    bool readRoutes();
    bool readTrips();
    bool readStopTimes(bool grouped);
    bool finishTrip(const QByteArray &trip, std::vector<StopTime> &times);
    bool readFareAttributes(QHash<QByteArray, qint64> &prices);
    bool readFareRules(const QHash<QByteArray, qint64> &prices);
    bool readTranslations();
    void orderPatterns();

    const GtfsFeed &m_feed;
    GtfsIndex &m_index;
    QHash<QByteArray, Trip> m_trips;
    QHash<QByteArray, int> m_patternByKey;
    bool m_unsorted = false;
    bool m_unreadable = false;
    QString m_error;
};
