#pragma once

#include "operation/FareFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

struct FareFileReport
{
    std::int16_t declaredCount = 0;
    int completeRecords = 0;      // records whose bytes are all in the file
    qsizetype trailingBytes = 0;  // bytes after the last declared record
    int firstLoadingSection = 0;  // 0 when no start section loads
    int lastLoadingSection = 0;
    QStringList irregularities;
    // The records as the program reads them: as many as the count declares,
    // missing ones as empty stops; none for a count of 0 or below.
    QList<FareRecord> records;

    bool regular() const { return irregularities.isEmpty(); }
};

// Reads a fare file the way the program does and notes everything about it
// that the program would refuse, fail on or silently make up for.
class FareFileCheck
{
public:
    static FareFileReport inspect(const QByteArray &bytes);
    static QString describe(const FareFileReport &report);

private:
    static void noteCount(FareFileReport &report, qsizetype fileSize);
    static void noteSections(FareFileReport &report);
    static void noteNames(FareFileReport &report);
};
