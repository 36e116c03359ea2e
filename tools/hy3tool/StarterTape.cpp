/*
 * Turns the bytes of a fare file into those of an announcement file: the stop names are decoded
 * from code page 932, worded by StarterWording and encoded by TapeFile. One unusable name refuses
 * the whole route, with an error and no bytes.
 */
#include "tools/hy3tool/StarterTape.h"

#include "platform/Cp932.h"
#include "sound/TapeFile.h"
#include "tools/hy3tool/FareFileCheck.h"
#include "sound/StarterWording.h"

StarterTapeResult StarterTape::fromFareFile(const QByteArray &fareFile)
{
    const FareFileReport report = FareFileCheck::inspect(fareFile);
    if (report.records.isEmpty())
        return {{}, QStringLiteral("the fare file holds no stop")};
    QStringList names;
    for (const FareRecord &record : report.records) {
        const QString name = Cp932::decode(record.StopName);
        // names holds the stops accepted so far, so its size plus 1 is this stop's number.
        if (!TapeFile::canHold(name))
            return {{}, QStringLiteral("stop %1: the name \"%2\" cannot be carried by an announcement (double "
                                       "quotation mark or line break)")
                            .arg(names.size() + 1)
                            .arg(name)};
        names << name;
    }
    return {TapeFile::encode(StarterWording::starterEntries(names)), {}};
}
