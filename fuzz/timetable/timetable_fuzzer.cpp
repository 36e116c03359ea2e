// Reads any bytes as a timetable file and checks what the reader promises:
// a loaded trip keeps its rules (two stops or more, positions growing within
// the route, no time going back, hours within the limit), a refusal names a
// line of the file and keeps no stop, the stops written back read the same,
// and a file on disk reads as its bytes do.
#include "fuzz/FuzzPromise.h"
#include "operation/TimetableFile.h"
#include "platform/Cp932.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {

void checkLoaded(const TimetableResult &result)
{
    require(result.stops.size() >= 2, "a trip has two stops or more");
    require(result.line == 0 && result.message.isEmpty(), "a loaded file names no line");
    const std::int32_t limit = (TimetableFile::MaxHour + 1) * 3600;
    for (qsizetype i = 0; i < result.stops.size(); ++i) {
        const TimetableStop &stop = result.stops[i];
        require(stop.position >= 1 && stop.position <= TimetableFile::MaxPosition, "positions within the route");
        require(stop.arrival >= 0 && stop.departure < limit, "times within the hours allowed");
        require(stop.arrival <= stop.departure, "no stop left before it is reached");
        if (i > 0) {
            require(stop.position > result.stops[i - 1].position, "positions grow");
            require(stop.arrival >= result.stops[i - 1].departure, "no stop reached before the one before is left");
        }
    }
    const QByteArray written = TimetableFile::encode(result.stops, QStringLiteral("見出し"));
    const TimetableResult back = TimetableFile::parse(written);
    require(back.outcome == TimetableOutcome::Loaded && back.stops == result.stops, "written stops read back");
    require(TimetableFile::encode(back.stops, QStringLiteral("見出し")) == written, "and write the same bytes");
}

void checkRefused(const QByteArray &bytes, const TimetableResult &result)
{
    require(result.stops.isEmpty(), "a refused file keeps no stop");
    require(!result.message.isEmpty(), "a refusal says why");
    const qsizetype lines = Cp932::decode(bytes).count(u'\n') + 1;
    require(result.line >= 0 && result.line <= lines, "the refused line is one of the file's");
}

void checkFile(const QByteArray &bytes, const TimetableResult &result)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1tt.csv"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    file.close();
    const TimetableResult read = TimetableFile::read(path);
    require(read.outcome == result.outcome && read.stops == result.stops && read.line == result.line,
            "a file reads as its bytes do");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const TimetableResult result = TimetableFile::parse(bytes);
    require(result.outcome != TimetableOutcome::NotRead, "bytes in memory are always read");
    if (result.outcome == TimetableOutcome::Loaded)
        checkLoaded(result);
    else
        checkRefused(bytes, result);
    const TimetableResult again = TimetableFile::parse(bytes);
    require(again.outcome == result.outcome && again.stops == result.stops && again.line == result.line,
            "the same bytes read the same");
    if (bytes.size() <= TimetableFile::MaxBytes)
        checkFile(bytes, result);
    return 0;
}
