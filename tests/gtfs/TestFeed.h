#pragma once

// Small feeds made in a test: files by name, written to a folder or zipped.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>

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
