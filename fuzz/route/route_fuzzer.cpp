// Opens any bytes as a route's fare file and checks what the editor
// promises: a file is opened or refused with its name in the reason; an
// opened route derives the very records the file holds (so saving it back
// changes nothing), within the route's bounds, and its checks end.
#include "fuzz/FuzzPromise.h"
#include "route/RouteCheck.h"
#include "route/RouteFiles.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1.hy3"));
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(), "the seed is written");
    }
    const RouteFiles::Opened opened = RouteFiles::open(path);
    if (!opened.error.isEmpty()) {
        require(opened.doc.stops.isEmpty(), "a refused file gives no stops");
        require(opened.error.contains(path), "a refusal names the file");
        return 0;
    }
    FareFileReader reader(bytes);
    const int count = reader.readCount();
    require(count >= 1 && count <= RouteDocument::MaxStops, "an opened route has 1 to 301 stops");
    QList<FareRecord> records;
    for (int i = 0; i < count; ++i)
        records << reader.readRecord();
    const QList<FareRecord> derived = opened.doc.records();
    require(derived.size() == records.size(), "every stop is kept");
    for (qsizetype i = 0; i < records.size(); ++i) {
        require(derived[i].TicketNumber == records[i].TicketNumber && derived[i].columns == records[i].columns,
                "the derived fares are the file's");
    }
    require(opened.doc.zoneCount() >= 1 && opened.doc.zoneCount() <= count, "a zone has a stop");
    RouteCheck::check(opened.doc);
    return 0;
}
