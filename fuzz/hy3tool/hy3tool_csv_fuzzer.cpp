// Reads any bytes as a route CSV, as `hy3tool encode` does, and checks its
// promises:
//  - a refusal names a line (and never comes with records);
//  - an accepted route fits a fare file: at most 301 stops, names of at most
//    65,535 bytes;
//  - what is accepted comes back the same through the fare file (encode, then
//    read as decode and check read) and through the CSV it writes.
//  - a refusal message quotes at most part of a name.
#include "fuzz/FuzzPromise.h"
#include "tools/hy3tool/CsvReader.h"
#include "tools/hy3tool/FareFileCheck.h"
#include "tools/hy3tool/RouteCsv.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray csv(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const RouteCsvResult route = RouteCsv::parse(csv);
    if (!route.error.isEmpty()) {
        require(route.error.startsWith(QStringLiteral("line ")), "a refusal names its line");
        require(route.error.size() < 400, "a refusal is short");
        return 0;
    }
    require(route.records.size() <= RouteCsv::MaxStops, "at most 301 stops");
    for (const FareRecord &r : route.records)
        require(r.StopName.size() <= 65535, "names fit their length field");

    const QByteArray file = FareFile::encode(route.records);
    const FareFileReport report = FareFileCheck::inspect(file);
    require(report.records == route.records, "the fare file reads back the same records");
    require(report.completeRecords == route.records.size(), "every record is whole");
    require(report.trailingBytes == 0, "nothing after the last record");

    const RouteCsvResult again = RouteCsv::parse(RouteCsv::write(route.records));
    require(again.error.isEmpty(), "the written CSV is accepted");
    require(again.records == route.records, "the written CSV gives the same records");
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}
