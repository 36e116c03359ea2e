// Reads any bytes as a reading table file and checks what the reader and the
// table promise:
//  - every row has a name of its own (trimmed, no comma, no line break, not a
//    comment) and a reading without comma or line break; skipped lines are
//    real lines, listed once, in order;
//  - the rows written back read back as the same table (later rows won);
//  - adding the table's own rows changes nothing; adding new ones keeps the
//    file's bytes as the start of the new file, appends the new names with
//    their readings and leaves every old name's reading;
//  - the names found in a text do not overlap, lie inside it, in order, and
//    are longest first: no longer name of the table covers a found one;
//  - a table whose readings are its names speaks every text unchanged (but
//    for the width of letters and digits, which names match either way).
#include "fuzz/FuzzPromise.h"
#include "platform/Cp932.h"
#include "sound/ReadingsFile.h"

#include <cstdint>

namespace {

bool oneLine(const QString &text)
{
    return !text.contains(u'\n') && !text.contains(u'\r') && !text.contains(u',');
}

void checkRows(const QByteArray &bytes, const ReadingsFileResult &result)
{
    require(result.outcome == ReadingsFileOutcome::Read, "bytes in memory are always read");
    require(result.table.size() <= bytes.size(), "no more rows than bytes");
    for (const ReadingTable::Row &row : result.table.rows()) {
        require(!row.name.isEmpty() && row.name == row.name.trimmed(), "a name of its own, trimmed");
        require(!row.name.startsWith(u'#'), "a comment is no row");
        require(oneLine(row.name) && oneLine(row.reading), "no comma or line break inside a row");
        require(row.reading == row.reading.trimmed(), "a trimmed reading");
        require(result.table.find(row.name) >= 0, "every row is found by its name");
    }
    int previous = 0;
    for (int line : result.badLines) {
        require(line > previous, "skipped lines listed once, in order");
        previous = line;
    }
    require(previous <= bytes.count('\n') + bytes.count('\r') + 1, "a skipped line is a line of the file");
}

void checkRoundTrip(const ReadingsFileResult &result)
{
    QByteArray written;
    for (const ReadingTable::Row &row : result.table.rows()) {
        if (ReadingsFile::canHold(row.name, row.reading))
            written += ReadingsFile::encodeRow(row);
    }
    const ReadingsFileResult again = ReadingsFile::parse(written);
    for (const ReadingTable::Row &row : again.table.rows()) {
        const int there = result.table.find(row.name);
        require(there >= 0 && result.table.rows().at(there).reading == row.reading, "rows read back the same");
    }
}

void checkUpdate(const QByteArray &bytes, const ReadingsFileResult &result)
{
    const ReadingsUpdate same = ReadingsFile::update(bytes, result.table.rows(), false);
    require(same.added == 0 && same.replaced == 0, "the file's own rows add nothing");
    require(same.bytes == bytes, "the file's own rows change no byte");

    const QList<ReadingTable::Row> extra{{QStringLiteral("新しい停留所"), QStringLiteral("あたらしいていりゅうじょ")},
                                         {QStringLiteral("港南町"), QStringLiteral("こうなんちょう")}};
    const ReadingsUpdate grown = ReadingsFile::update(bytes, extra, false);
    require(grown.bytes.startsWith(bytes), "what the file held stays");
    const ReadingTable after = ReadingsFile::parse(grown.bytes).table;
    for (const ReadingTable::Row &row : result.table.rows()) {
        const int there = after.find(row.name);
        require(there >= 0 && after.rows().at(there).reading == row.reading, "old names keep their readings");
    }
    for (const ReadingTable::Row &row : extra) {
        const int there = after.find(row.name);
        require(there >= 0, "every name given is there afterwards");
        if (result.table.find(row.name) < 0)
            require(after.rows().at(there).reading == row.reading, "a new name has its reading");
    }
}

void checkMatches(const ReadingTable &table, const QString &text)
{
    const QList<ReadingTable::Match> found = table.matches(text);
    qsizetype end = 0;
    for (const ReadingTable::Match &m : found) {
        require(m.start >= end && m.length > 0 && m.start + m.length <= text.size(), "in order, inside, apart");
        end = m.start + m.length;
        const QString name = ReadingTable::folded(table.rows().at(m.row).name);
        require(ReadingTable::folded(text).mid(m.start, m.length) == name, "a match is its name");
        for (const ReadingTable::Row &row : table.rows()) {
            const QString longer = ReadingTable::folded(row.name);
            if (longer.size() <= name.size())
                continue;
            // A longer name placed over this spot would have won it.
            const QString folded = ReadingTable::folded(text);
            for (qsizetype at = folded.indexOf(longer); at >= 0; at = folded.indexOf(longer, at + 1)) {
                const bool covers = at <= m.start && m.start + m.length <= at + longer.size();
                if (!covers)
                    continue;
                bool placedOverlapping = false;
                for (const ReadingTable::Match &other : found)
                    placedOverlapping |= other.start < at + longer.size() && at < other.start + other.length &&
                                         table.rows().at(other.row).name.size() >= longer.size();
                require(placedOverlapping, "never inside a longer name of the table");
            }
        }
    }
    ReadingTable identity;
    for (const ReadingTable::Row &row : table.rows())
        identity.set(row.name, row.name);
    // A name matches its full-width form too, and a reading goes in as
    // katakana, so only the width and the kana may change.
    const auto form = [](const QString &t) { return ReadingTable::katakana(ReadingTable::folded(t)); };
    require(form(identity.spoken(text)) == form(text), "readings that are the names change nothing but width and kana");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const ReadingsFileResult result = ReadingsFile::parse(bytes);
    checkRows(bytes, result);
    checkRoundTrip(result);
    checkUpdate(bytes, result);
    // The file's own text as an announcement: every name of it is in there.
    if (result.table.size() <= 64)
        checkMatches(result.table, Cp932::decode(bytes).left(512));
    return 0;
}
