/*
 * Finds a stop's reading by its id, then by its name, else gives the name.
 */
#include "tools/hy3tool/gtfs/GtfsIndex.h"

QString GtfsIndex::reading(int stop) const
{
    const GtfsStop &s = stops[stop];
    const auto own = readingOfStop.constFind(s.id);
    if (own != readingOfStop.constEnd())
        return *own;
    return readingOfText.value(s.name, s.name);
}
