#include "gtfs/GtfsFeedLoad.h"

#include "gtfs/GtfsFeed.h"
#include "gtfs/GtfsLoader.h"

#include <QStringList>

GtfsFeedLoad::Result GtfsFeedLoad::run(const QString &path, const std::atomic_bool &cancel, const Progress &progress)
{
    Result result;
    GtfsFeed feed;
    if (feed.open(path) != GtfsFeed::Outcome::Opened) {
        result.error = feed.error();
        return result;
    }
    qint64 total = 0;
    for (const char *name : {"agency.txt", "stops.txt", "routes.txt", "trips.txt", "frequencies.txt", "stop_times.txt", "fare_attributes.txt",
                             "fare_rules.txt", "translations.txt"})
        total += feed.size(QLatin1String(name));
    qint64 done = 0;
    feed.setWatch([&](qint64 bytes) {
        done += bytes;
        if (progress)
            progress(done, total);
        return !cancel.load();
    });

    GtfsLoader::Options what;
    what.fares = true;
    what.readings = true;
    what.faresOptional = true;
    auto index = std::make_shared<GtfsIndex>();
    GtfsLoader::Result loaded = GtfsLoader::load(feed, what, *index);
    // Older Japanese feeds are Shift_JIS, and the dialog has no flag to say
    // so: a feed whose text is not UTF-8 is read again as code page 932.
    if (loaded.notUtf8 && !cancel.load()) {
        const QString why = loaded.error;
        done = 0;
        what.encoding = GtfsTable::Encoding::Cp932;
        index = std::make_shared<GtfsIndex>();
        loaded = GtfsLoader::load(feed, what, *index);
        if (loaded.outcome == GtfsLoader::Outcome::Loaded)
            index->encodingNote = QStringLiteral("文字コード: UTF-8 ではないので（%1）、Shift_JIS（コードページ 932）として読みました")
                                      .arg(why.left(why.indexOf(QStringLiteral(" is not UTF-8"))));
        else
            loaded.error = why.left(why.indexOf(u';')) + QStringLiteral(", and as Shift_JIS: ") + loaded.error;
    }
    if (cancel.load()) {
        result.outcome = Outcome::Cancelled;
        return result;
    }
    if (loaded.outcome != GtfsLoader::Outcome::Loaded) {
        result.error = path + QStringLiteral(": ") + loaded.error;
        return result;
    }
    result.outcome = Outcome::Loaded;
    result.index = std::move(index);
    return result;
}
