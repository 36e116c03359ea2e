#include "gtfs/GtfsFeedLoad.h"

#include "gtfs/GtfsFeed.h"
#include "gtfs/GtfsLoader.h"

#include <initializer_list>

namespace {

using Progress = GtfsFeedLoad::Progress;

// The bytes read of a feed, told against what the read goes through.
struct Watch
{
    qint64 done = 0;
    qint64 total = 0;
};

// Opens the feed and tells each block read; a stop asked ends the read at
// the next block. `files` names each file as often as the read goes through it.
bool openWatched(GtfsFeed &feed, const QString &path, std::initializer_list<const char *> files, Watch &watch,
                 const std::atomic_bool &cancel, const Progress &progress, QString &error)
{
    if (feed.open(path) != GtfsFeed::Outcome::Opened) {
        error = feed.error();
        return false;
    }
    for (const char *name : files)
        watch.total += feed.size(QLatin1String(name));
    feed.setWatch([&watch, &cancel, progress](qint64 bytes) {
        watch.done += bytes;
        if (progress)
            progress(watch.done, watch.total);
        return !cancel.load();
    });
    return true;
}

// What the dialog shows of a read that did not end with the feed read.
template <typename Result>
bool ended(const GtfsLoader::Result &loaded, const std::atomic_bool &cancel, const QString &path, Result &result)
{
    if (cancel.load()) {
        result.outcome = GtfsFeedLoad::Outcome::Cancelled;
        return true;
    }
    if (loaded.outcome != GtfsLoader::Outcome::Loaded) {
        result.error = path + QStringLiteral(": ") + loaded.error;
        return true;
    }
    return false;
}

} // namespace

GtfsFeedLoad::ListResult GtfsFeedLoad::list(const QString &path, const std::atomic_bool &cancel, const Progress &progress)
{
    ListResult result;
    GtfsFeed feed;
    Watch watch;
    // The list reads the stops a second time for the names of the patterns'
    // ends (and fare_rules.txt again for the rules behind conflicts, where
    // there are any).
    if (!openWatched(feed, path,
                     {"stops.txt", "agency.txt", "routes.txt", "trips.txt", "frequencies.txt", "stop_times.txt",
                      "fare_attributes.txt", "fare_rules.txt", "stops.txt"},
                     watch, cancel, progress, result.error))
        return result;

    GtfsLoader::Options what;
    what.fares = true; // for the conflicts of each pattern
    what.faresOptional = true;
    auto list = std::make_shared<GtfsFeedList>();
    GtfsLoader::Result loaded = GtfsLoader::list(feed, what, *list);
    // Older Japanese feeds are Shift_JIS, and the dialog has no flag to say
    // so: a feed whose text is not UTF-8 is read again as code page 932.
    QString encodingNote;
    if (loaded.notUtf8 && !cancel.load()) {
        const QString why = loaded.error;
        watch.done = 0;
        what.encoding = GtfsTable::Encoding::Cp932;
        list = std::make_shared<GtfsFeedList>();
        loaded = GtfsLoader::list(feed, what, *list);
        if (loaded.outcome == GtfsLoader::Outcome::Loaded)
            encodingNote = QStringLiteral("文字コード: UTF-8 ではないので（%1）、Shift_JIS（コードページ 932）として読みました")
                               .arg(why.left(why.indexOf(QStringLiteral(" is not UTF-8"))));
        else
            loaded.error = why.left(why.indexOf(u';')) + QStringLiteral(", and as Shift_JIS: ") + loaded.error;
    }
    if (ended(loaded, cancel, path, result))
        return result;
    list->encoding = what.encoding;
    list->encodingNote = encodingNote;
    result.outcome = Outcome::Loaded;
    result.list = std::move(list);
    return result;
}

GtfsFeedLoad::RouteResult GtfsFeedLoad::route(const QString &path, const QByteArray &trip, GtfsTable::Encoding encoding,
                                              const std::atomic_bool &cancel, const Progress &progress)
{
    RouteResult result;
    GtfsFeed feed;
    Watch watch;
    // A read of one route first goes through its trips, their stop times and
    // the stops, and the stops again for the stations above them (in GTFS-JP
    // a stop is most often a pole under its station; a feed of none reads
    // them once, one of stations under stations once more a level).
    if (!openWatched(feed, path,
                     {"trips.txt", "stop_times.txt", "stops.txt", "stops.txt", "agency.txt", "stops.txt", "routes.txt", "trips.txt",
                      "frequencies.txt", "stop_times.txt", "fare_attributes.txt", "fare_rules.txt", "translations.txt"},
                     watch, cancel, progress, result.error))
        return result;

    GtfsLoader::Options what;
    what.fares = true;
    what.readings = true;
    what.faresOptional = true;
    what.encoding = encoding;
    what.trip = trip;
    auto index = std::make_shared<GtfsIndex>();
    const GtfsLoader::Result loaded = GtfsLoader::load(feed, what, *index);
    if (ended(loaded, cancel, path, result))
        return result;
    result.outcome = Outcome::Loaded;
    result.index = std::move(index);
    return result;
}
