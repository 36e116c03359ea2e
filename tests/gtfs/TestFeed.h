#pragma once

// Small feeds made in a test: files by name, written to a folder or zipped.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>

#include "gtfs/GtfsFeed.h"
#include "gtfs/GtfsLoader.h"

#include <zip.h>

using FeedFiles = QMap<QString, QByteArray>;

inline bool writeFeedFolder(const QString &folder, const FeedFiles &files)
{
    QDir().mkpath(folder);
    for (auto it = files.begin(); it != files.end(); ++it) {
        QDir().mkpath(QFileInfo(folder + u'/' + it.key()).path());
        QFile file(folder + u'/' + it.key());
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            return false;
    }
    return true;
}

// Each name may carry a folder ("feed/stops.txt"), as some operators pack them.
inline bool writeFeedZip(const QString &path, const FeedFiles &files)
{
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return false;
    for (auto it = files.begin(); it != files.end(); ++it) {
        zip_source_t *source = zip_source_buffer(archive, it.value().constData(),
                                                 static_cast<zip_uint64_t>(it.value().size()), 0);
        if (!source || zip_file_add(archive, it.key().toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

// A three-stop route R1 (stops A, B, C in zones ZA, ZB, ZC) with zone fares,
// shaped like the sample feed; tests change one file to show one fault.
inline FeedFiles smallFeed()
{
    FeedFiles f;
    f["stops.txt"] = "stop_id,stop_name,zone_id\nA,駅前,ZA\nB,本町,ZB\nC,終点,ZC\n";
    f["routes.txt"] = "route_id,route_short_name,route_long_name\nR1,1,駅前→終点\n";
    f["trips.txt"] = "route_id,service_id,trip_id,trip_headsign\nR1,daily,T1,終点\n";
    f["stop_times.txt"] = "trip_id,arrival_time,departure_time,stop_id,stop_sequence,shape_dist_traveled\n"
                          "T1,08:00:00,08:00:00,A,1,0\nT1,08:05:00,08:05:00,B,2,450\nT1,08:10:00,08:10:00,C,3,1200\n";
    f["fare_attributes.txt"] = "fare_id,price,currency_type,payment_method,transfers\nF1,210,JPY,0,0\nF2,250,JPY,0,0\n";
    f["fare_rules.txt"] = "fare_id,route_id,origin_id,destination_id\nF1,R1,ZA,ZB\nF2,R1,ZA,ZC\nF1,R1,ZB,ZC\n";
    return f;
}

// A trip of frequencies.txt is a template run at each of its departures:
// its stop times give the intervals only, here from 00:00:00.
inline FeedFiles frequencyFeed(const QByteArray &frequencies)
{
    FeedFiles files = smallFeed();
    files["stop_times.txt"] = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                              "T1,00:00:00,00:00:00,A,1\nT1,00:05:00,00:06:00,B,2\nT1,00:10:00,00:10:00,C,3\n";
    files["frequencies.txt"] = "trip_id,start_time,end_time,headway_secs,exact_times\n" + frequencies;
    return files;
}

// A loop that passes 本町 twice, priced per boarding position as real feeds
// do: the zone pairs ZA -> ZB and ZB -> ZD each carry two prices.
inline FeedFiles loopFeed()
{
    FeedFiles f = smallFeed();
    f["stops.txt"] = "stop_id,stop_name,zone_id\nA,駅前,ZA\nB,本町,ZB\nC,市役所,ZC\nD,終点,ZD\n";
    f["stop_times.txt"] = "trip_id,departure_time,stop_id,stop_sequence\n"
                          "T1,08:00:00,A,1\nT1,08:04:00,B,2\nT1,08:08:00,C,3\nT1,08:12:00,B,4\nT1,08:16:00,D,5\n";
    f["fare_attributes.txt"] = "fare_id,price,currency_type\nF210,210,JPY\nF260,260,JPY\nF300,300,JPY\n"
                               "F320,320,JPY\nF350,350,JPY\n";
    // the second visit's rule comes first, so that "first" and "lowest" each go wrong somewhere
    f["fare_rules.txt"] = "fare_id,route_id,origin_id,destination_id\n"
                          "F320,R1,ZA,ZB\nF210,R1,ZA,ZB\nF260,R1,ZA,ZC\nF350,R1,ZA,ZD\n"
                          "F210,R1,ZB,ZC\nF260,R1,ZB,ZB\nF300,R1,ZB,ZD\nF210,R1,ZB,ZD\n"
                          "F210,R1,ZC,ZB\nF260,R1,ZC,ZD\n";
    return f;
}

// Two routes sharing stop B. R1 passes a platform under a station and one
// under a station under a station (names and zones come from above); R2's
// fare rules price R1's zones too, rules for any route reach both, and the
// translations name stops of both.
inline FeedFiles twoRouteFeed()
{
    FeedFiles f;
    f["stops.txt"] = "stop_id,stop_name,zone_id,parent_station\n"
                     "A,駅前,ZA,\nX,川向,ZX,\nP,中央駅,ZP,\nP1,,,P\nQ3,港,ZQ,\nQ2,,,Q3\nQ1,,,Q2\n"
                     "B,本町,ZB,\nY,山手,ZY,\n";
    f["routes.txt"] = "route_id,route_short_name,route_long_name\nR1,1,駅前→本町\nR2,2,川向→山手\n";
    f["trips.txt"] = "route_id,service_id,trip_id,trip_headsign\n"
                     "R1,daily,T1,本町\nR2,daily,U1,山手\nR1,daily,T2,中央駅\n";
    f["frequencies.txt"] = "trip_id,start_time,end_time,headway_secs\nT1,07:00:00,08:00:00,1200\n";
    f["stop_times.txt"] = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                          "T1,07:00:00,07:00:00,A,1\nT1,07:04:00,07:04:00,P1,2\nT1,07:08:00,07:08:00,Q1,3\n"
                          "T1,07:12:00,07:12:00,B,4\n"
                          "U1,09:00:00,09:00:00,X,1\nU1,09:05:00,09:05:00,B,2\nU1,09:09:00,09:09:00,Y,3\n"
                          "T2,10:00:00,10:00:00,A,1\nT2,10:04:00,10:04:00,P1,2\n";
    f["fare_attributes.txt"] = "fare_id,price,currency_type,payment_method,transfers\n"
                               "F1,200,JPY,0,0\nF2,300,JPY,0,0\nF3,400,JPY,0,0\nF9,990,JPY,0,0\n";
    f["fare_rules.txt"] = "fare_id,route_id,origin_id,destination_id\n"
                          "F1,R1,ZA,ZP\nF2,R1,ZA,ZQ\nF3,R1,ZA,ZB\nF2,R1,ZA,ZB\nF1,R1,ZP,ZQ\n"
                          "F9,R2,ZA,ZB\nF9,R2,ZP,ZQ\nF1,R2,ZX,ZB\nF2,R2,ZX,ZY\n"
                          "F2,,ZQ,ZB\nF3,,ZP,\nF9,,ZX,ZY\nF9,R9,ZA,ZP\n";
    f["translations.txt"] = "table_name,field_name,language,translation,record_id,field_value\n"
                            "stops,stop_name,ja-Hrkt,えきまえ,A,\nstops,stop_name,ja-Hrkt,かわむこう,X,\n"
                            "stops,stop_name,en,Station Square,A,\nstops,stop_name,en,Kawamuko,X,\n"
                            "stops,stop_name,ja-Hrkt,ちゅうおうえき,,中央駅\nstops,stop_name,en,Honmachi,,本町\n"
                            "stops,stop_name,ja-Hrkt,みなと,Q3,\ntrips,trip_headsign,ja-Hrkt,ほんまち,,本町\n";
    return f;
}

// The feed held in memory, as GtfsFeed::openFiles takes it.
inline void openFeed(GtfsFeed &feed, const FeedFiles &files)
{
    QHash<QString, QByteArray> held;
    for (auto it = files.begin(); it != files.end(); ++it)
        held.insert(it.key(), it.value());
    feed.openFiles(held);
}
