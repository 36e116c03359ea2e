#pragma once

#include "operation/FareFile.h"

#include <QByteArray>
#include <QIODevice>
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
    // The records the file holds, as the program reads them: those that
    // begin in the file, a cut-off last one filled with zeros; none for a
    // count of 0 or below.
    QList<FareRecord> records;

    bool regular() const { return irregularities.isEmpty(); }
};

// Reads a fare file the way the program does and notes everything about it
// that the program would refuse, fail on or silently make up for.
class FareFileCheck
{
public:
    // At most this many irregularities of one kind are listed, with a count
    // of the rest, and at most this many bytes of an irregular name shown.
    static constexpr int kListedPerKind = 20;
    static constexpr int kShownNameBytes = 64;

    // Reads the device record by record, never more than the file holds.
    static FareFileReport inspect(QIODevice &device);
    static FareFileReport inspect(const QByteArray &bytes);
    static QString describe(const FareFileReport &report);

private:
    static void noteCount(FareFileReport &report, qsizetype fileSize);
    static void noteSections(FareFileReport &report);
    static void noteNames(FareFileReport &report);
    static void noteNulNames(FareFileReport &report);
    static void noteLongNames(FareFileReport &report);
};
