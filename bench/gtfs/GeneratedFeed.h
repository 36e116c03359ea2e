/*
 * Writes a GTFS feed as plain text files into a folder and packs that folder into one zip archive.
 * writeFeed streams each table through a buffered writer, and zipFolder adds whatever files the
 * folder then holds. The tables agree because the ids are built from a prefix and a number, and a
 * route's stops come from a generator seeded by the route. Call zipFolder after writeFeed has
 * returned, since the last rows reach the disk only when the writers are destroyed.
 */
#pragma once

// A large made-up feed for the import benchmarks: 300 stops, 100 routes of
// 40 stops, 100,000 fare rules; the trips per route set the size of
// stop_times.txt (640 give about 100 MB of feed).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <zip.h>

#include <algorithm>
#include <random>
#include <vector>

namespace GeneratedFeed {

constexpr int Stops = 300;
constexpr int Routes = 100;
constexpr int StopsPerRoute = 40;
constexpr int TripsPerRoute = 10;
constexpr int FareRules = 100000;

inline QByteArray id(const char *prefix, int n)
{
    return prefix + QByteArray::number(n);
}

// The stops a route runs: an ordered pick from the 300, the same for a seed.
inline std::vector<int> routeStops(int route)
{
    // A fixed seed per route matters because writeFeed calls this twice for a route, for its stop
    // times and for its fare rules, and both must see the same stops in the same order. The order
    // std::shuffle gives may differ between standard libraries.
    std::mt19937 random(route + 1);
    std::vector<int> all(Stops);
    for (int k = 0; k < Stops; ++k)
        all[k] = k;
    std::shuffle(all.begin(), all.end(), random);
    all.resize(StopsPerRoute);
    return all;
}

// Gathers rows in memory and writes them in blocks of a little over 1 MiB. The destructor writes
// the rest before m_file is destroyed and closed.
class FileWriter
{
public:
    explicit FileWriter(const QString &path) : m_file(path) { m_file.open(QIODevice::WriteOnly); }
    ~FileWriter() { flush(); }
    FileWriter &operator<<(const QByteArray &text)
    {
        m_buffer += text;
        if (m_buffer.size() > (1 << 20))
            flush();
        return *this;
    }
    FileWriter &operator<<(char c)
    {
        // No size check here: the next QByteArray appended makes it.
        m_buffer += c;
        return *this;
    }

private:
    void flush()
    {
        m_file.write(m_buffer);
        m_buffer.clear();
    }
    QFile m_file;
    QByteArray m_buffer;
};

// tripsPerRoute sets the size of stop_times.txt, the file that grows with a
// real operator's timetable.
inline void writeFeed(const QString &folder, int tripsPerRoute)
{
    QDir().mkpath(folder);
    {
        FileWriter stops(folder + "/stops.txt");
        stops << "stop_id,stop_name,stop_lat,stop_lon,zone_id\n";
        for (int s = 0; s < Stops; ++s)
            stops << id("S", s) << ",中央通り" << QByteArray::number(s) << "丁目,35.0,139.0," << id("Z", s) << "\n";
    }
    FileWriter routes(folder + "/routes.txt");
    FileWriter trips(folder + "/trips.txt");
    FileWriter times(folder + "/stop_times.txt");
    routes << "route_id,agency_id,route_short_name,route_long_name,route_type\n";
    trips << "route_id,service_id,trip_id,trip_headsign\n";
    times << "trip_id,arrival_time,departure_time,stop_id,stop_sequence,shape_dist_traveled\n";
    for (int r = 0; r < Routes; ++r) {
        routes << id("R", r) << ",1," << QByteArray::number(r) << ",中央線" << QByteArray::number(r) << ",3\n";
        const std::vector<int> stops = routeStops(r);
        for (int t = 0; t < tripsPerRoute; ++t) {
            const QByteArray trip = id("R", r) + "_" + QByteArray::number(t);
            trips << id("R", r) << ",weekday," << trip << ",終点\n";
            for (int k = 0; k < StopsPerRoute; ++k) {
                // Trips start at 05:00, 7 minutes apart, with 2 minutes between stops: t = 10, k =
                // 5 gives 380, written 06:20:00. Hours run past 24 for late trips, as GTFS allows.
                const int minute = 300 + t * 7 + k * 2;
                const QByteArray clock = QByteArray::number(minute / 60).rightJustified(2, '0') + ':'
                                         + QByteArray::number(minute % 60).rightJustified(2, '0') + ":00";
                times << trip << ',' << clock << ',' << clock << ',' << id("S", stops[k]) << ','
                      << QByteArray::number(k + 1) << ',' << QByteArray::number(k * 400) << '\n';
            }
        }
    }
    FileWriter attributes(folder + "/fare_attributes.txt");
    attributes << "fare_id,price,currency_type,payment_method,transfers\n";
    for (int yen = 150; yen <= 1500; yen += 10)
        attributes << id("F", yen) << ',' << QByteArray::number(yen) << ",JPY,0,0\n";
    FileWriter rules(folder + "/fare_rules.txt");
    rules << "fare_id,route_id,origin_id,destination_id,contains_id\n";
    int written = 0;
    for (int r = 0; r < Routes && written < FareRules; ++r) {
        const std::vector<int> stops = routeStops(r);
        for (int i = 0; i < StopsPerRoute && written < FareRules; ++i) {
            // Forward pairs only: 40 stops give 780 a route, 78,000 in all. The longest ride, 39
            // stops, costs 540, so each fare id used exists in fare_attributes.txt.
            for (int j = i + 1; j < StopsPerRoute && written < FareRules; ++j, ++written)
                rules << id("F", std::min(1500, 150 + 10 * (j - i))) << ',' << id("R", r) << ',' << id("Z", stops[i])
                      << ',' << id("Z", stops[j]) << ",\n";
        }
    }
    // The remaining 22,000 rules name no route and take zone pairs in order, ending within origin
    // Z73. Only the rule count stops the outer loop, so a larger FareRules could run past the last
    // zone.
    for (int o = 0; written < FareRules; ++o) {
        for (int d = 0; d < Stops && written < FareRules; ++d, ++written)
            rules << "F500,," << id("Z", o) << ',' << id("Z", d) << ",\n";
    }
}

inline bool zipFolder(const QString &folder, const QString &path)
{
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return false;
    for (const QString &name : QDir(folder).entryList(QDir::Files)) {
        // libzip reads the file's contents during zip_close, so the folder must stay in place
        // until then.
        zip_source_t *source = zip_source_file(archive, QFile::encodeName(folder + u'/' + name).constData(), 0, -1);
        if (!source || zip_file_add(archive, name.toUtf8().constData(), source, 0) < 0)
            return false;
    }
    return zip_close(archive) == 0;
}

} // namespace GeneratedFeed
