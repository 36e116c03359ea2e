#pragma once

#include "operation/StopTranslations.h"

#include "gtfs/FareRuleIndex.h"
#include "gtfs/GtfsIcFares.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <limits>

// A remark of the feed's reading for the import's report, in the command
// line's English and the dialog's Japanese.
struct GtfsNote
{
    QString english;
    QString japanese;
    bool isEmpty() const { return english.isEmpty(); }
};

struct GtfsStop
{
    QByteArray id;
    QString name;     // its own, else its parent station's
    QString givenName; // the name as the feed wrote it, where blanks around it were dropped; else empty
    QByteArray zone;  // its own, else its parent station's
    int parent = -1;  // index of its parent station
    double latitude = std::numeric_limits<double>::quiet_NaN();
    double longitude = std::numeric_limits<double>::quiet_NaN();
};

// A trip whose stop times hold a row that cannot be read: it is left out of
// the patterns, and the rest of the feed stays usable.
struct GtfsUnusableTrip
{
    QByteArray id;
    int route = -1;
    QString reason; // names the file, line and fault
};

// One ordered stop list that trips of a route run.
struct GtfsPattern
{
    int route = -1;
    QList<int> stops;          // indexes into GtfsIndex::stops, by stop_sequence
    QList<double> distances;   // shape_dist_traveled of the first trip; NaN where absent
    QList<int> arrivals;       // the first trip's times at each stop, seconds after the
    QList<int> departures;     // service day's midnight; each falls back on the other
    int trips = 0;
    int firstTripOrder = std::numeric_limits<int>::max(); // its earliest trip in trips.txt
    QByteArray firstTrip;
    QString headsign;          // of the first trip
    // Where the first trip runs by frequencies.txt: the times it leaves its
    // first stop (arrivals and departures above are of the earliest), and
    // what the file says of it; empty otherwise.
    QList<int> firstTripDepartures;
    bool firstTripExact = true;
    GtfsNote firstTripFrequencies;
    int earliestDeparture = -1; // seconds after the service day's midnight, may pass 24 h
    int latestDeparture = -1;
};

struct GtfsRoute
{
    QByteArray id;
    QString shortName;
    QString longName;
    QString parentRoute; // jp_parent_route_id
    QByteArray agency;   // agency_id; empty in a feed of one agency
    QList<int> patterns; // indexes into GtfsIndex::patterns, numbered 1... in this order
};

// What a feed holds that an import needs, each thing indexed by its id.
struct GtfsIndex
{
    QList<GtfsStop> stops;
    QHash<QByteArray, int> stopById;
    QList<GtfsRoute> routes;
    QHash<QByteArray, int> routeById;
    QHash<QByteArray, QString> agencyNames; // agency_name by agency_id, of agency.txt
    QList<GtfsPattern> patterns;
    QHash<QByteArray, int> patternOfTrip;
    QList<GtfsUnusableTrip> unusableTrips;
    QStringList problems; // rows of the feed that were skipped, one line each
    QString encodingNote; // how the feed's text was read, where it was not as asked

    FareRuleIndex fares;
    int fareRuleRows = 0;     // rows of fare_rules.txt
    int containsRules = 0;    // rules by contains_id, which a single part cannot apply
    int unknownFareRules = 0; // rules whose fare_id or route_id the feed does not define
    bool hasFares = false;
    // A feed whose fares carry no rules: what each route's rides are charged
    // (or why none), by route.
    bool faresWithoutRules = false;
    QHash<int, GtfsNote> ruleOfRoute;
    bool faresRead = false;
    QString fareProblem; // why the fares could not be read, where a list went on without them
    GtfsIcFares icFares; // the IC card fares of Fares v2, when the feed has them

    // ja-Hrkt readings of stop names: of one stop by its id, and of a name
    // wherever it is used; of headsigns by their text
    QHash<QByteArray, QString> readingOfStop;
    QHash<QString, QString> readingOfText;
    QHash<QString, QString> readingOfHeadsign;
    // Stop names in English, Chinese and Korean, by stop id and by name, as
    // the colour LCD board shows them (names.csv)
    QHash<QByteArray, StopTranslations::Names> namesOfStop;
    QHash<QString, StopTranslations::Names> namesOfText;

    // Its own reading, else the reading of its name, else its parent
    // station's when it goes by the station's name; else the name.
    QString reading(int stop) const;
    // Its own names in other languages, else those of its name, else its
    // parent station's as with readings; each language on its own.
    StopTranslations::Names names(int stop) const;
    // The route's agency where the feed has more than one, else empty: only
    // then does it tell routes apart.
    QString agencyOf(int route) const;
    // The same of a route by its agency_id, for whatever holds the names.
    static QString agencyOf(const QHash<QByteArray, QString> &agencyNames, const QByteArray &agency);
    const GtfsUnusableTrip *unusableTrip(const QByteArray &id) const;

private:
    // The stop, then the stations above it that go by its name.
    QVarLengthArray<int, 4> namesakes(int stop) const;
};
