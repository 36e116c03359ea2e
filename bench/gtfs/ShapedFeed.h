#pragma once

// A feed shaped like a real operator's, for the import's memory: many stops,
// each its own fare zone, and fare rules for every pair of stops along each
// route, as the large prefectural feeds carry them. At scale 1 it is about
// 6.5 MB (30,000 stops, 75 routes of 40 stops, 58,500 fare rules, 1,500
// trips); every count grows with the scale, as a bigger operator's does.
#include "bench/gtfs/GeneratedFeed.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <algorithm>
#include <random>
#include <vector>

namespace ShapedFeed {

using GeneratedFeed::FileWriter;
using GeneratedFeed::id;

struct Shape
{
    int stops, routes, tripsPerRoute;
};

constexpr int StopsPerRoute = 40;

inline Shape shapeAt(int scale)
{
    return {30000 * scale, 75 * scale, 20};
}

// An ordered pick of the route's stops out of all of them, the same for a seed.
inline std::vector<int> routeStops(int route, int stops)
{
    std::mt19937 random(route + 7);
    std::uniform_int_distribution<int> pick(0, stops - 1);
    std::vector<int> chosen;
    while (int(chosen.size()) < StopsPerRoute) {
        const int stop = pick(random);
        if (std::find(chosen.begin(), chosen.end(), stop) == chosen.end())
            chosen.push_back(stop);
    }
    return chosen;
}

inline void writeStops(const QString &folder, const Shape &shape)
{
    FileWriter stops(folder + "/stops.txt");
    stops << "stop_id,stop_name,stop_lat,stop_lon,zone_id\n";
    for (int s = 0; s < shape.stops; ++s) {
        const QByteArray n = QByteArray::number(s);
        stops << id("S", s) << ",停留所" << n << "番,35." << n << ",139." << n << ',' << id("Z", s) << '\n';
    }
}

inline void writeFeed(const QString &folder, const Shape &shape)
{
    QDir().mkpath(folder);
    writeStops(folder, shape);
    FileWriter agency(folder + "/agency.txt");
    agency << "agency_id,agency_name,agency_url,agency_timezone\n1,県営バス,https://example.jp,Asia/Tokyo\n";
    FileWriter routes(folder + "/routes.txt");
    FileWriter trips(folder + "/trips.txt");
    FileWriter times(folder + "/stop_times.txt");
    FileWriter rules(folder + "/fare_rules.txt");
    routes << "route_id,agency_id,route_short_name,route_long_name,route_type\n";
    trips << "route_id,service_id,trip_id,trip_headsign\n";
    times << "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
    rules << "fare_id,route_id,origin_id,destination_id\n";
    for (int r = 0; r < shape.routes; ++r) {
        const QByteArray route = id("R", r);
        routes << route << ",1," << QByteArray::number(r) << ",県道線" << QByteArray::number(r) << ",3\n";
        const std::vector<int> stops = routeStops(r, shape.stops);
        for (int t = 0; t < shape.tripsPerRoute; ++t) {
            const QByteArray trip = route + '_' + QByteArray::number(t);
            trips << route << ",weekday," << trip << ",終点\n";
            for (int k = 0; k < StopsPerRoute; ++k) {
                const int minute = 300 + t * 30 + k * 2;
                const QByteArray clock = QByteArray::number(minute / 60).rightJustified(2, '0') + ':'
                                         + QByteArray::number(minute % 60).rightJustified(2, '0') + ":00";
                times << trip << ',' << clock << ',' << clock << ',' << id("S", stops[k]) << ','
                      << QByteArray::number(k + 1) << '\n';
            }
        }
        for (int i = 0; i < StopsPerRoute; ++i) {
            for (int j = i + 1; j < StopsPerRoute; ++j)
                rules << id("F", std::min(1500, 150 + 10 * (j - i))) << ',' << route << ',' << id("Z", stops[i])
                      << ',' << id("Z", stops[j]) << '\n';
        }
    }
    FileWriter attributes(folder + "/fare_attributes.txt");
    attributes << "fare_id,price,currency_type,payment_method,transfers\n";
    for (int yen = 150; yen <= 1500; yen += 10)
        attributes << id("F", yen) << ',' << QByteArray::number(yen) << ",JPY,0,0\n";
}

} // namespace ShapedFeed
