/*
 * Answers lookups on an index already filled. reading() and names() both walk the chain that
 * namesakes() builds, from the stop upwards, and at each step try the id before the name. A stop
 * or route number passed in must be a valid index, as it is not checked.
 */
#include "gtfs/GtfsIndex.h"

QVarLengthArray<int, 4> GtfsIndex::namesakes(int stop) const
{
    QVarLengthArray<int, 4> chain;
    // a platform under its station, a station under nothing: the chain is short,
    // but a feed may make it a circle
    for (int s = stop, depth = 0; s >= 0 && depth < 4; s = stops[s].parent, ++depth) {
        // Each name is compared with the first stop's: a pole "A" under a station "A" under a
        // station "B" gives the pole and the first station only.
        if (s != stop && stops[s].name != stops[stop].name)
            break;
        chain << s;
    }
    return chain;
}

QString GtfsIndex::reading(int stop) const
{
    for (const int s : namesakes(stop)) {
        const GtfsStop &at = stops[s];
        const auto own = readingOfStop.constFind(at.id);
        if (own != readingOfStop.constEnd())
            return *own;
        // The whole chain shares one name, so a station's own reading is reached only when that
        // name has none.
        const auto byName = readingOfText.constFind(at.name);
        if (byName != readingOfText.constEnd())
            return *byName;
    }
    return stops[stop].name;
}

StopTranslations::Names GtfsIndex::names(int stop) const
{
    StopTranslations::Names found;
    const auto fill = [&found](const StopTranslations::Names &more) {
        for (auto [to, from] : {std::pair{&found.english, &more.english},
                                std::pair{&found.simplifiedChinese, &more.simplifiedChinese},
                                std::pair{&found.traditionalChinese, &more.traditionalChinese},
                                std::pair{&found.korean, &more.korean}})
            if (to->isEmpty())
                *to = *from;
    };
    for (const int s : namesakes(stop)) {
        const GtfsStop &at = stops[s];
        fill(namesOfStop.value(at.id));
        fill(namesOfText.value(at.name));
    }
    return found;
}

const GtfsUnusableTrip *GtfsIndex::unusableTrip(const QByteArray &id) const
{
    for (const GtfsUnusableTrip &trip : unusableTrips) {
        // The pointer leads into unusableTrips and holds only until that list changes.
        if (trip.id == id)
            return &trip;
    }
    return nullptr;
}

QString GtfsIndex::agencyOf(int route) const
{
    return agencyOf(agencyNames, routes[route].agency);
}

QString GtfsIndex::agencyOf(const QHash<QByteArray, QString> &agencyNames, const QByteArray &agency)
{
    if (agencyNames.size() < 2)
        return {};
    // An agency without a name on record shows as its id.
    return agencyNames.value(agency, QString::fromUtf8(agency));
}
