#include "tools/hy3tool/FareFileCheck.h"

#include "platform/Cp932.h"
#include "scroller/ChimeiLayout.h"

#include <QBuffer>

#include <algorithm>
#include <limits>

namespace {

constexpr int TableRows = 301;
constexpr int HighestStartSection = 300;

// Lists the first irregularities of one kind and counts the rest, so that a
// large file with many faults gives a report of bounded size.
class Listing
{
public:
    Listing(QStringList &lines, QString kind) : m_lines(lines), m_kind(std::move(kind)) {}
    ~Listing()
    {
        if (m_count > FareFileCheck::kListedPerKind)
            m_lines << QStringLiteral("... and %1 more %2").arg(m_count - FareFileCheck::kListedPerKind).arg(m_kind);
    }
    Listing(const Listing &) = delete;
    Listing &operator=(const Listing &) = delete;

    template<typename Line>
    void note(Line line)
    {
        if (++m_count <= FareFileCheck::kListedPerKind)
            m_lines << line();
    }

private:
    QStringList &m_lines;
    QString m_kind;
    int m_count = 0;
};

} // namespace

FareFileReport FareFileCheck::inspect(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return inspect(buffer);
}

FareFileReport FareFileCheck::inspect(QIODevice &device)
{
    FareFileReport report;
    const qint64 fileSize = device.size();
    FareFileReader reader(device);
    report.declaredCount = reader.readCount();
    const bool countComplete = reader.complete();
    // Records beyond the file's end would all be empty: they are counted, not made.
    for (int k = 0; k < report.declaredCount && !reader.atEnd(); ++k) {
        report.records << reader.readRecord();
        if (reader.complete())
            report.completeRecords = k + 1;
    }
    if (reader.complete())
        report.trailingBytes = reader.bytesLeft();

    if (!countComplete)
        report.irregularities << QStringLiteral("the file is %1 bytes long, too short to hold a record count").arg(fileSize);
    noteCount(report, fileSize);
    noteSections(report);
    noteNames(report);
    noteNulNames(report);
    noteLongNames(report);
    return report;
}

void FareFileCheck::noteCount(FareFileReport &report, qsizetype fileSize)
{
    const int count = report.declaredCount;
    if (count == 0)
        report.irregularities << QStringLiteral("the record count is 0: the program refuses the route as unregistered");
    else if (count == std::numeric_limits<std::int16_t>::min())
        report.irregularities << QStringLiteral("the record count is -32768: the program fails with an overflow");
    else if (count < 0)
        report.irregularities << QStringLiteral("the record count is negative (%1): the program refuses every start section").arg(count);
    else if (count > TableRows)
        report.irregularities << QStringLiteral("the record count %1 is above %2: the program loads rows 1 to %2 and then fails")
                                     .arg(count).arg(TableRows);
    if (count > 0 && report.completeRecords < count)
        report.irregularities << QStringLiteral("only %1 of the %2 declared records are in the file (%3 bytes): "
                                                "the program reads the rest as empty stops")
                                     .arg(report.completeRecords).arg(count).arg(fileSize);
    if (report.trailingBytes > 0)
        report.irregularities << QStringLiteral("%1 bytes after the last record, which the program never reads")
                                     .arg(report.trailingBytes);
}

// A start section s loads when it is below the count, and only a count the
// table can hold loads at all.
void FareFileCheck::noteSections(FareFileReport &report)
{
    const int count = report.declaredCount;
    if (count >= 2 && count <= TableRows) {
        report.firstLoadingSection = 1;
        report.lastLoadingSection = std::min(count - 1, HighestStartSection);
    } else if (count == 1) {
        report.irregularities << QStringLiteral("a single record: the last record can never be the start, so no start section loads");
    }
}

// Names whose bytes do not come back from a decode and encode (invalid bytes,
// or one of the characters that code page 932 holds twice) would change when
// the file is remade from its CSV.
void FareFileCheck::noteNames(FareFileReport &report)
{
    Listing listing(report.irregularities, QStringLiteral("names that would not come back the same"));
    for (int k = 0; k < report.completeRecords; ++k) {
        const QByteArray &name = report.records[k].StopName;
        const QString text = Cp932::decode(name);
        if (Cp932::encode(text) == name)
            continue;
        const bool cut = name.size() > kShownNameBytes;
        listing.note([&] {
            return QStringLiteral("record %1: the name bytes %2%3 do not come back the same from \"%4%3\"")
                .arg(k + 1)
                .arg(QString::fromLatin1(name.left(kShownNameBytes).toHex(' ')), cut ? QStringLiteral("...") : QString(),
                     Cp932::decode(name.left(kShownNameBytes)));
        });
    }
}

// No stop name holds a NUL: it is a fault of the tool that made the file, and
// any text function that stops at a NUL loses the rest of the name.
void FareFileCheck::noteNulNames(FareFileReport &report)
{
    Listing listing(report.irregularities, QStringLiteral("names with a NUL byte"));
    for (int k = 0; k < report.completeRecords; ++k) {
        const QByteArray &name = report.records[k].StopName;
        const qsizetype at = name.indexOf('\0');
        if (at < 0)
            continue;
        listing.note([&] {
            return QStringLiteral("record %1: the name has a NUL byte (byte %2 of %3)")
                .arg(k + 1).arg(at + 1).arg(name.size());
        });
    }
}

// The strip draws a name up to its canvas's bound and no further.
void FareFileCheck::noteLongNames(FareFileReport &report)
{
    Listing listing(report.irregularities, QStringLiteral("names longer than the strip can show"));
    for (int k = 0; k < report.completeRecords; ++k) {
        const int glyphs = ChimeiLayout::glyphCount(report.records[k].StopName);
        if (glyphs <= ChimeiLayout::kMaxGlyphs)
            continue;
        listing.note([&] {
            return QStringLiteral("record %1: the name is %2 glyphs long; the strip shows only the first %3")
                .arg(k + 1).arg(glyphs).arg(ChimeiLayout::kMaxGlyphs);
        });
    }
}

QString FareFileCheck::describe(const FareFileReport &report)
{
    QString out = QStringLiteral("records: %1\n").arg(report.declaredCount);
    if (report.firstLoadingSection == 0)
        out += QStringLiteral("start sections that load: none\n");
    else
        out += QStringLiteral("start sections that load: %1 to %2\n").arg(report.firstLoadingSection).arg(report.lastLoadingSection);
    if (report.regular())
        return out + QStringLiteral("irregularities: none\n");
    out += QStringLiteral("irregularities:\n");
    for (const QString &line : report.irregularities)
        out += QStringLiteral("  ") + line + u'\n';
    return out;
}
