// Reads any bytes as a fare file, as the reset does, and checks what the
// reader promises:
//  - the outcome follows from the record count and the start section alone;
//  - every refusal leaves the table as it was, and RowCount changes only once
//    the count has been read;
//  - a loaded table holds the records of the file, the missing ones empty;
//  - the strip's layout of every name cuts it into whole characters, at most
//    its canvas bound of them, which join up to the name;
//  - a record-by-record read never goes past the file's end, whatever the count.
#include "fuzz/FuzzPromise.h"
#include "operation/DataIo.h"
#include "operation/FareFile.h"
#include "platform/Cp932.h"
#include "scroller/ChimeiLayout.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

std::int16_t countOf(const QByteArray &bytes)
{
    if (bytes.size() < 2)
        return bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes[0]);
    return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8));
}

void checkLayout(const QByteArray &name)
{
    const QList<ChimeiLayout::PlacedGlyph> glyphs = ChimeiLayout::place(name, 0);
    const int count = ChimeiLayout::glyphCount(name);
    require(glyphs.size() <= ChimeiLayout::kMaxGlyphs, "at most the canvas bound of glyphs");
    require(ChimeiLayout::canvasHeightFor(count) <= 32 * ChimeiLayout::kMaxGlyphs, "bounded canvas");
    QByteArray joined;
    for (const ChimeiLayout::PlacedGlyph &glyph : glyphs) {
        require(glyph.bytes.size() == 1 || glyph.bytes.size() == 2, "a cell holds one or two bytes");
        const bool lead = Cp932::isLeadByte(static_cast<unsigned char>(glyph.bytes[0]));
        // A cell never starts with a trail byte cut from its lead byte, and two
        // single-byte characters never share a cell with a lead byte.
        if (glyph.bytes.size() == 2 && !lead)
            require(!Cp932::isLeadByte(static_cast<unsigned char>(glyph.bytes[1])), "no split character");
        joined += glyph.bytes;
    }
    require(name.startsWith(joined), "the cells join up to the name");
    if (glyphs.size() < ChimeiLayout::kMaxGlyphs)
        require(joined == name, "a name within the bound is drawn whole");
}

struct Sandbox
{
    QTemporaryDir dir;
    QString folder = dir.path() + u'/';
};

Sandbox &sandbox()
{
    static Sandbox box;
    return box;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    // The reader alone: stops at the end, never beyond it.
    FareFileReader reader(bytes);
    const std::int16_t count = reader.readCount();
    int records = 0;
    for (int k = 0; k < count && !reader.atEnd(); ++k) {
        const FareRecord record = reader.readRecord();
        require(reader.position() <= bytes.size(), "never past the end");
        checkLayout(record.StopName);
        ++records;
    }
    // Every record but the last read is whole, 304 bytes at least.
    require(records <= std::max<qsizetype>(0, bytes.size() - 2) / 304 + 1, "records bounded by the file's size");

    // The whole load, over a table that holds a previous route.
    QFile file(sandbox().folder + QStringLiteral("1.hy3"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(bytes);
    file.close();
    FareTable table;
    table.SetFareCell(1, FareTable::StopNameCode, QStringLiteral("旧"));
    table.SetFareCell(301, 3, 99);
    OperationState state;
    state.RowCount = 7;
    state.CurrentRow = 5;
    const std::int16_t section = static_cast<std::int16_t>(1 + (size == 0 ? 0 : data[size - 1] % 300));
    const FareFileResult result = LoadFareFile(sandbox().folder, QStringLiteral("1"), section, table, state);

    const bool kept = table(1).StopName == QStringLiteral("旧") && table(301).Column(1) == 99 && state.CurrentRow == 5;
    const std::int16_t expectedCount = countOf(bytes);
    require(state.RowCount == expectedCount, "RowCount is the count read");
    if (expectedCount == 0) {
        require(result.outcome == FareFileOutcome::EmptyRoute && kept, "count 0: empty route, nothing changed");
    } else if (expectedCount == std::numeric_limits<std::int16_t>::min()) {
        require(result.outcome == FareFileOutcome::Failure && kept, "lowest count: failure, nothing changed");
    } else if (expectedCount - 1 < section) {
        require(result.outcome == FareFileOutcome::SectionBeyondData && kept, "section beyond: nothing changed");
    } else if (expectedCount > FareFile::kTableRows) {
        require(result.outcome == FareFileOutcome::Failure, "above the table: failure");
        require(state.CurrentRow == section - 1 && !kept, "the table is filled before the failure");
    } else {
        require(result.outcome == FareFileOutcome::Loaded, "a count within the table loads");
        require(state.CurrentRow == section - 1, "CurrentRow is the section's row");
        require(table(301).Column(1) == 0 || expectedCount == 301, "rows after the route are empty");
        FareFileReader again(bytes);
        again.readCount();
        for (int k = 1; k <= expectedCount; ++k) {
            const FareRecord r = again.readRecord();
            require(table(k).StopName == Cp932::decode(r.StopName), "names as read");
            require(table(k).TicketNumber == r.TicketNumber, "ticket numbers as read");
            require(table(k).Column(150) == r.columns[149], "columns as read");
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}
