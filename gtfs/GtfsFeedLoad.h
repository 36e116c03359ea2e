#pragma once

#include "gtfs/GtfsFeedList.h"
#include "gtfs/GtfsIndex.h"
#include "gtfs/GtfsTable.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

// The two reads of a feed for the import dialog, on whatever thread runs
// them: first the small list of its routes to choose from, then the one
// route chosen, read on its own with everything its import needs, so that a
// large feed is never held whole. The bytes read are told as they go, and a
// stop asked from another thread ends a read soon.
class GtfsFeedLoad
{
public:
    enum class Outcome { Loaded, Cancelled, Failed };

    // Bytes read so far, of the feed's files the read goes through.
    using Progress = std::function<void(qint64 done, qint64 total)>;

    struct ListResult
    {
        Outcome outcome = Outcome::Failed;
        QString error; // names the feed, the file, the line and the fault
        std::shared_ptr<GtfsFeedList> list;
    };

    struct RouteResult
    {
        Outcome outcome = Outcome::Failed;
        QString error;
        std::shared_ptr<GtfsIndex> index; // the route of the trip: its stops, fares and readings
    };

    // The routes and patterns, with the fares' conflicts; a fault in the
    // fares is kept in the list's fareProblem so that the routes still show.
    // A feed whose text is not UTF-8 is read as Shift_JIS, which the list's
    // encoding and encodingNote then say.
    static ListResult list(const QString &path, const std::atomic_bool &cancel, const Progress &progress = {});

    // The route that `trip` runs on, with its fares and readings, in the
    // encoding its list was read in. Its index holds only that route's
    // patterns, the stops they pass and the fare rules that can price them.
    static RouteResult route(const QString &path, const QByteArray &trip, GtfsTable::Encoding encoding,
                             const std::atomic_bool &cancel, const Progress &progress = {});
};
