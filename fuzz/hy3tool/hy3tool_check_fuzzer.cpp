// Reads any bytes as a fare file, as `hy3tool check` and `decode` do, and
// checks their promises:
//  - only the records the file holds are made, whatever count it declares;
//  - the report is bounded: at most 20 listed irregularities of a kind plus
//    one line with the count of the rest, at most 64 bytes of a name shown;
//  - a file that check finds regular comes back byte for byte from the CSV
//    that decode writes;
//  - the count, whole records and trailing bytes add up to the file's size
//    when every declared record is whole.
#include "fuzz/FuzzPromise.h"
#include "tools/hy3tool/FareFileCheck.h"
#include "tools/hy3tool/RouteCsv.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const FareFileReport report = FareFileCheck::inspect(bytes);

    require(report.records.size() <= std::max<qsizetype>(0, bytes.size() - 2) / 304 + 1,
            "no more records than the file holds");
    require(report.declaredCount <= 0 || report.records.size() <= report.declaredCount, "no more than declared");
    require(report.completeRecords <= report.records.size(), "whole records are records");

    // Per-record kinds: names that do not come back, names too long for the strip.
    const int kinds = 2;
    const int otherLines = 6;
    require(report.irregularities.size() <= kinds * (FareFileCheck::kListedPerKind + 1) + otherLines,
            "a bounded number of lines");
    for (const QString &line : report.irregularities)
        require(line.size() < 64 * 3 + 64 + 200, "a bounded line");

    if (report.declaredCount > 0 && report.completeRecords == report.declaredCount) {
        qsizetype sum = 2 + report.trailingBytes;
        for (const FareRecord &r : report.records)
            sum += FareFile::recordSize(r.StopName.size());
        require(sum == bytes.size(), "the parts add up to the file");
    }

    if (report.regular()) {
        const RouteCsvResult back = RouteCsv::parse(RouteCsv::write(report.records));
        require(back.error.isEmpty(), "decode's CSV is accepted by encode");
        require(FareFile::encode(back.records) == bytes, "a regular file comes back byte for byte");
    }
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}
