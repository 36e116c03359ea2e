#pragma once

#include "gtfs/FareRuleHashes.h"
#include "gtfs/GtfsFeed.h"
#include "gtfs/GtfsFeedList.h"
#include "gtfs/GtfsIndex.h"
#include "gtfs/GtfsListStops.h"
#include "gtfs/GtfsTable.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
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
        bool notUtf8 = false; // refused for text that is not UTF-8
        // Of list(): its own small reading met something it would refuse
        // (or two ids of one hash), and the whole feed was read instead.
        bool readWhole = false;
    };

    struct Options
    {
        bool fares = false;          // fare_attributes.txt and fare_rules.txt
        bool readings = false;       // translations.txt
        bool faresOptional = false;  // a fault in the fares goes to fareProblem, the rest loads
        GtfsTable::Encoding encoding = GtfsTable::Encoding::Utf8;
        // An import of one route, named by its id or by one of its trips:
        // only that route's trips get patterns, only the stops they pass
        // (and their stations) are kept, and only the fare rules that can
        // price a ride on it, so that a large feed's import needs little
        // more memory than a small one's. What the import shows of the
        // route is the same as from the whole feed.
        QByteArray route;
        QByteArray trip;
        // For a list: the route whose patterns list every stop.
        QByteArray stopsOfRoute;
    };

    static Result load(const GtfsFeed &feed, const Options &options, GtfsIndex &index);
    // The list of a feed's routes and patterns, as GtfsFeedList::of gives it
    // of the whole feed read with these options (translations.txt aside,
    // which a list does not show), and refused alike. It keeps of each stop
    // and fare rule a few bytes (GtfsListStops, FareRuleHashes), so that a
    // feed of a hundred thousand stops and rules lists in little more memory
    // than a small one; where that reading meets anything it would refuse,
    // the whole feed is read, which words the refusal. A file cut off is
    // told as the whole reading tells it, without reading the feed again.
    static Result list(const GtfsFeed &feed, const Options &options, GtfsFeedList &list);

private:
    struct Trip
    {
        int route = -1;
        int order = 0; // row in trips.txt
        QString headsign;
        bool timed = false; // its stop times have been read
    };
    // A trip of frequencies.txt is a template: it runs at each of these
    // times of its first stop, its stop times giving only the intervals.
    // Held apart from Trip, since most trips have none.
    struct TripFrequencies
    {
        QList<int> departures;
        bool exactTimes = true; // false when a row gives a headway only (exact_times 0)
        GtfsNote note;          // what frequencies.txt says of it, for the list and the report
    };
    struct StopTime
    {
        int sequence = 0;
        int stop = -1;
        double distance = 0;
        int departure = -1; // the departure, else the arrival
        int arrival = -1;   // the arrival, else the departure
    };

    struct StopTimeColumns
    {
        int stop, sequence, distance, departure, arrival;
    };

    GtfsLoader(const GtfsFeed &feed, const Options &options, GtfsIndex &index)
        : m_feed(feed), m_options(options), m_index(index) {}

    Result readAll();
    // For an import of one route: its trips and the stops they pass, with
    // their stations, from a first quick pass. False where the feed does
    // not tell them plainly; the whole feed is read then.
    bool chooseKept();
    QSet<QByteArray> keptRouteTrips(QByteArray &routeId) const;
    bool keepsStop(const QByteArray &id) const { return !m_filtered || m_keptStops.contains(id); }
    bool keepsZone(const QByteArray &zone) const { return !m_filtered || zone.isEmpty() || m_keptZones.contains(zone); }

    bool refuse(const QString &text);
    bool tableFault(const GtfsTable &table);
    bool openTable(GtfsTable &table, const QStringList &required);
    bool textFault(const GtfsTable &table);
    bool readStops();
    bool readListStops();
    bool readAgencies();
    bool readRoutes();
    bool readTrips();
    bool readFrequencies();
    bool readStopTimes(bool grouped);
    int stopIndex(const QByteArray &id) const;
    QString readStopTime(const GtfsTable &table, const StopTimeColumns &columns, StopTime &time) const;
    void markUnusable(const QByteArray &trip, const QString &reason);
    void finishTrip(const QByteArray &trip, std::vector<StopTime> &times);
    void keepFirstTripTimes(GtfsPattern &pattern, const Trip &trip, const TripFrequencies &frequencies,
                            const std::vector<StopTime> &times, int shift) const;
    bool readFares();
    struct FareAttribute
    {
        QByteArray id;
        qint64 price = 0;
        QByteArray agency, route; // what the row names, if anything
    };
    bool readFareAttributes(QList<FareAttribute> &fares);
    bool readFareRules(const QList<FareAttribute> &fares);
    struct FareRuleColumns
    {
        int id, route, origin, destination, contains;
    };
    bool openFareRules(GtfsTable &table, FareRuleColumns &columns);
    struct FareRule
    {
        int route = -1; // -1: any route
        QByteArray origin, destination, fareId;
        qint64 price = 0;
    };
    enum class FareRuleKind { Rule, Contains, Unknown };
    FareRuleKind readFareRule(const GtfsTable &table, const FareRuleColumns &columns, FareRule &rule) const;
    void addFareRule(int rule, int route, const QByteArray &origin, const QByteArray &destination,
                     const QByteArray &fareId, qint64 price, int line = 0);
    void applyFaresWithoutRules(const QList<FareAttribute> &fares);
    bool readTranslations();
    // A stop's name in English, Chinese or Korean, by its id or its name.
    void readOtherName(const QByteArray &languageTag, const QByteArray &record, const QString &value,
                       const QString &translation);
    void readNewerTranslation(const QByteArray &table, const QByteArray &field, const QByteArray &record,
                              const QString &value, const QString &reading);
    void orderPatterns();
    // The list's own passes, once the feed has been read for it.
    bool readListed(GtfsFeedList &list);
    bool readListedConflicts(QList<FareRuleIndex::Conflict> &conflicts);
    int listedConflictingCells(int pattern) const;

    const GtfsFeed &m_feed;
    const Options &m_options;
    GtfsIndex &m_index;
    QHash<QByteArray, Trip> m_trips;
    QHash<QByteArray, TripFrequencies> m_frequencies;
    QHash<QByteArray, int> m_patternByKey;
    QSet<QByteArray> m_unusable;
    bool m_filtered = false;      // only one route is kept
    QByteArray m_keptRouteId;
    int m_keptRoute = -1;
    QSet<QByteArray> m_keptStops;
    QSet<QByteArray> m_keptZones; // of the kept stops
    QHash<QByteArray, qint64> m_farePrices; // by fare_id, of fare_attributes.txt
    bool m_listing = false;       // read for a list: the stops and fare rules go to these two
    GtfsListStops m_listStops;
    FareRuleHashes m_listFares;
    bool m_unsorted = false;
    bool m_unreadable = false;
    bool m_notUtf8 = false;
    QString m_error;
};
