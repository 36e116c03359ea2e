/*
 * Reads a reading table file into a ReadingTable and works out the bytes of a file with rows
 * added. Both ways share linesOf(), which splits the decoded text, and rowOf(), which judges one
 * line, so update() sees the same rows as parse(). update() works on bytes in memory only; saving
 * them is left to its caller.
 */
#include "sound/ReadingsFile.h"

#include "platform/Cp932.h"
#include "platform/RegularFile.h"

#include <optional>

namespace {

const QString kFileName = QStringLiteral("readings.csv");

// One line of the file, without its end.
struct Line
{
    QString text;
    QString end; // "\r\n", "\n", "\r" or nothing for a last line
};

// Each line keeps its own end, so joining text and end of all lines gives the input back. "a\r\nb"
// becomes "a" with "\r\n" and "b" with no end; a text that finishes with a line end yields no
// extra blank line.
QList<Line> linesOf(const QString &text)
{
    QList<Line> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n' && text[i] != u'\r')
            continue;
        const bool crlf = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
        lines.append({text.mid(start, i - start), crlf ? QStringLiteral("\r\n") : QString(text[i])});
        // Steps over the "\n" of the pair, which would otherwise count as a blank line and shift
        // the numbers in badLines.
        if (crlf)
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append({text.mid(start), {}});
    return lines;
}

enum class LineKind { Nothing, Row, Bad };

// A comment or a blank line is nothing; a row gives its name and reading.
LineKind rowOf(const QString &line, ReadingTable::Row &row)
{
    const QString text = line.trimmed();
    if (text.isEmpty() || text.startsWith(u'#'))
        return LineKind::Nothing;
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0)
        return LineKind::Bad;
    row.name = text.left(comma).trimmed();
    const qsizetype next = text.indexOf(u',', comma + 1);
    // In "A,b,c" the commas are at 1 and 3, so the length is 3 - 1 - 1 = 1 and the reading is "b".
    // Without a second comma, -1 takes the rest of the line.
    row.reading = text.mid(comma + 1, next < 0 ? -1 : next - comma - 1).trimmed();
    return row.name.isEmpty() ? LineKind::Bad : LineKind::Row;
}

bool onOneLine(const QString &text)
{
    return !text.contains(u'\n') && !text.contains(u'\r') && !text.contains(u',');
}

} // namespace

QString ReadingsFile::folderFor(const QString &announcementFolder, const QString &fareFolder)
{
    return announcementFolder.isEmpty() ? fareFolder : announcementFolder;
}

QString ReadingsFile::fileName(const QString &folder)
{
    return folder + kFileName;
}

ReadingsFileResult ReadingsFile::read(const QString &path)
{
    // A missing file returns the default result, whose outcome is Missing, and so stays distinct
    // from one that is there but cannot be read.
    if (RegularFile::check(path) == RegularFile::Outcome::Missing)
        return {};
    // A FIFO or a device is refused before a byte is read.
    const RegularFile::WholeFile file = RegularFile::readWhole(path, MaxBytes);
    if (file.outcome != RegularFile::WholeFile::Outcome::Read)
        return {ReadingsFileOutcome::NotRead, {}, {}};
    return parse(file.bytes);
}

ReadingsFileResult ReadingsFile::parse(const QByteArray &bytes)
{
    ReadingsFileResult result;
    result.outcome = ReadingsFileOutcome::Read;
    const QList<Line> lines = linesOf(Cp932::decode(bytes));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        ReadingTable::Row row;
        switch (rowOf(lines.at(i).text, row)) {
        case LineKind::Nothing:
            break;
        case LineKind::Bad:
            result.badLines.append(int(i + 1));
            break;
        case LineKind::Row:
            result.table.set(row.name, row.reading);
            break;
        }
    }
    return result;
}

// Accepts only what rowOf() would give back unchanged. Blanks around either part would be trimmed
// away on reading, so they are refused here; an empty reading is allowed.
bool ReadingsFile::canHold(const QString &name, const QString &reading)
{
    const QString trimmedName = name.trimmed();
    return !trimmedName.isEmpty() && trimmedName == name && reading.trimmed() == reading &&
           !name.startsWith(u'#') && onOneLine(name) && onOneLine(reading) && Cp932::canEncode(name) &&
           Cp932::canEncode(reading);
}

QByteArray ReadingsFile::encodeRow(const ReadingTable::Row &row)
{
    return Cp932::encode(row.name + u',' + row.reading + QStringLiteral("\r\n"));
}

// Works in two passes over the rows given: first the names the file already has, then the new
// ones, which go at the end. Names are compared width-folded throughout, through ReadingTable.
ReadingsUpdate ReadingsFile::update(const QByteArray &existing, const QList<ReadingTable::Row> &rows, bool replace)
{
    ReadingsUpdate out;
    // The rows given, once a name, in the order first given.
    ReadingTable given;
    for (const ReadingTable::Row &row : rows) {
        if (canHold(row.name, row.reading))
            given.set(row.name, row.reading);
        else
            ++out.refused;
    }
    const ReadingTable had = parse(existing).table;

    QList<Line> lines = linesOf(Cp932::decode(existing));
    bool rewritten = false;
    for (const ReadingTable::Row &row : given.rows()) {
        const int old = had.find(row.name);
        // A name with the same reading already in the file is counted nowhere and leaves its lines
        // alone.
        if (old < 0 || had.rows().at(old).reading == row.reading)
            continue;
        if (!replace) {
            ++out.kept;
            continue;
        }
        ++out.replaced;
        // A name may stand on several lines, of which parse() uses the last, so all of them are
        // rewritten. Each counts towards the one replaced name, keeps its line end and loses
        // anything after a second comma.
        for (Line &line : lines) {
            ReadingTable::Row there;
            if (rowOf(line.text, there) == LineKind::Row && ReadingTable::folded(there.name) == ReadingTable::folded(row.name)) {
                line.text = row.name + u',' + row.reading;
                rewritten = true;
            }
        }
    }

    if (rewritten) {
        QString text;
        for (const Line &line : lines)
            text += line.text + line.end;
        out.bytes = Cp932::encode(text);
    } else {
        // With no line rewritten the bytes pass through without being decoded and encoded again.
        out.bytes = existing;
    }
    for (const ReadingTable::Row &row : given.rows()) {
        if (had.find(row.name) >= 0)
            continue;
        // Appended rows start on a line of their own.
        if (!out.bytes.isEmpty() && !out.bytes.endsWith('\n') && !out.bytes.endsWith('\r'))
            out.bytes += "\r\n";
        out.bytes += encodeRow(row);
        ++out.added;
    }
    return out;
}
