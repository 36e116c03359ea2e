/*
 * Converts a route between UTF-8 CSV text and a list of FareRecord. Parsing drops a byte order
 * mark, refuses text that is not UTF-8, lets CsvReader split the rows, skips the first and turns
 * each later one into a record until the first fault. Records read before a fault stay in the
 * result, so a caller has to look at the error text first. Writing takes the opposite path and
 * picks the number of columns from the data. Both directions name fields through columnName, so
 * messages and header agree.
 */
#include "tools/hy3tool/RouteCsv.h"

#include "platform/Cp932.h"
#include "tools/hy3tool/CsvReader.h"
#include "tools/hy3tool/CsvWriter.h"

#include <QStringDecoder>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr qsizetype kMaxNameBytes = std::numeric_limits<std::uint16_t>::max();

// Counts a surrogate pair once by leaving out its second half: a name of one character beyond
// U+FFFF has size() 2 but counts as 1.
qsizetype characterCount(const QString &text)
{
    return std::count_if(text.begin(), text.end(), [](QChar c) { return !c.isLowSurrogate(); });
}

// A name or field quoted in a message: its first 64 characters.
QString shown(const QString &name)
{
    constexpr qsizetype kShown = 64;
    return name.size() > kShown ? name.left(kShown) + QStringLiteral("...") : name;
}

// Field numbers are 1-based, as messages show them, so field f of a row is fields[f - 1].
constexpr int NameField = 1;
constexpr int TicketField = 2;
constexpr int FirstColumnField = 3;

QString at(int line, int field)
{
    return QStringLiteral("line %1, column %2 (%3)").arg(line).arg(field).arg(RouteCsv::columnName(field));
}

// Whole numbers only, in ASCII digits with an optional sign; spaces around
// them are allowed because spreadsheets pad. Empty means 0.
std::optional<long long> parseWholeNumber(const QString &field)
{
    const QString text = field.trimmed();
    if (text.isEmpty())
        return 0;
    // i is the index of the first digit. A sign alone leaves no digits and is refused, and the
    // limit of 12 digits keeps the sum below from overflowing a long long.
    qsizetype i = (text[0] == u'-' || text[0] == u'+') ? 1 : 0;
    if (i == text.size() || text.size() - i > 12)
        return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return text[0] == u'-' ? -value : value;
}

// On failure out keeps its value and error names the place; an empty field succeeds with 0.
bool parseInt16(const QString &field, int line, int fieldNumber, std::int16_t &out, QString &error)
{
    const std::optional<long long> value = parseWholeNumber(field);
    if (!value) {
        error = at(line, fieldNumber) + QStringLiteral(": \"%1\" is not a whole number").arg(shown(field));
        return false;
    }
    // The range is tested on the wide value, because the cast below would silently wrap 40000 to a
    // negative number.
    if (*value < std::numeric_limits<std::int16_t>::min() || *value > std::numeric_limits<std::int16_t>::max()) {
        error = at(line, fieldNumber) + QStringLiteral(": %1 is outside -32768 to 32767").arg(shown(field.trimmed()));
        return false;
    }
    out = static_cast<std::int16_t>(*value);
    return true;
}

// The line (1-based) of the first byte that is not UTF-8, or 0 when all are.
int firstLineNotUtf8(const QByteArray &bytes)
{
    int line = 1;
    // Splitting bytes at the line feed cannot cut a character in two, since UTF-8 never uses that
    // byte inside a longer sequence. The stateless decoder reports a sequence broken off at the
    // end of a piece as an error of that line.
    for (const QByteArray &piece : bytes.split('\n')) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        (void)QString(decoder(piece));
        if (decoder.hasError())
            return line;
        ++line;
    }
    return 0;
}

} // namespace

QString RouteCsv::columnName(int field)
{
    if (field == NameField)
        return QStringLiteral("StopName");
    if (field == TicketField)
        return QStringLiteral("TicketNumber");
    // Field 3 is Column1, so field 64 is Column62.
    return QStringLiteral("Column%1").arg(field - FirstColumnField + 1);
}

RouteCsvResult RouteCsv::parse(const QByteArray &utf8)
{
    RouteCsvResult result;
    QByteArray bytes = utf8;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // This has to come before fromUtf8, which would replace bad bytes with a substitute character
    // and report nothing.
    if (const int line = firstLineNotUtf8(bytes)) {
        result.error = QStringLiteral("line %1: the text is not UTF-8").arg(line);
        return result;
    }
    const CsvReadResult csv = CsvReader::read(QString::fromUtf8(bytes));
    if (!csv.error.isEmpty()) {
        result.error = csv.error;
        return result;
    }
    if (csv.rows.isEmpty()) {
        result.error = QStringLiteral("line 1: the header row is missing");
        return result;
    }
    // Row 0 is the header, so r is also the 1-based number of the stop: 301 passes and 302 is
    // refused.
    for (qsizetype r = 1; r < csv.rows.size(); ++r) {
        const CsvRow &row = csv.rows[r];
        if (r > MaxStops) {
            result.error = QStringLiteral("line %1: more than %2 stops").arg(row.line).arg(MaxStops);
            return result;
        }
        FareRecord record;
        if (!parseStop(row.fields, row.line, record, result.error))
            return result;
        result.records << record;
    }
    return result;
}

bool RouteCsv::parseStop(const QStringList &fields, int line, FareRecord &record, QString &error)
{
    // 3 + 150 - 1 = 152 is the last field a row may have; a 153rd is refused even when it is
    // empty.
    const int lastField = FirstColumnField + MaxColumns - 1;
    if (fields.size() > lastField) {
        error = QStringLiteral("line %1, column %2: more than %3 data columns").arg(line).arg(lastField + 1).arg(MaxColumns);
        return false;
    }
    // The row must have at least one field; the number fields after it may be missing.
    const QString &name = fields[0];
    // Every character takes at least one byte: a name of more characters is
    // refused before it is converted at all.
    if (characterCount(name) > kMaxNameBytes) {
        error = at(line, NameField) + QStringLiteral(": the name is longer than 65535 bytes");
        return false;
    }
    if (!Cp932::canEncode(name)) {
        error = at(line, NameField) + QStringLiteral(": \"%1\" has characters that code page 932 cannot hold").arg(shown(name));
        return false;
    }
    record.StopName = Cp932::encode(name);
    // Characters can take two bytes: 40000 of them pass the count above but make 80000 bytes and
    // are refused here.
    if (record.StopName.size() > kMaxNameBytes) {
        error = at(line, NameField) + QStringLiteral(": the name is longer than 65535 bytes");
        return false;
    }
    if (fields.size() > 1 && !parseInt16(fields[1], line, TicketField, record.TicketNumber, error))
        return false;
    // f is the field number, so f = 3 reads fields[2] into columns[0]. Columns the row does not
    // reach are left as the record came in.
    for (int f = FirstColumnField; f <= fields.size(); ++f) {
        if (!parseInt16(fields[f - 1], line, f, record.columns[f - FirstColumnField], error))
            return false;
    }
    return true;
}

QByteArray RouteCsv::write(const QList<FareRecord> &records)
{
    int columns = FareColumns;
    for (const FareRecord &r : records) {
        // Looks from the right for a value that is not 0, and only beyond the width found so far,
        // so the width can only grow. If one record ends at Column62, later ones are searched from
        // 150 down to 63.
        for (int c = MaxColumns; c > columns; --c) {
            if (r.columns[c - 1] != 0) {
                columns = c;
                break;
            }
        }
    }
    QStringList header;
    for (int f = NameField; f < FirstColumnField + columns; ++f)
        header << columnName(f);
    QString out = CsvWriter::record(header);
    for (const FareRecord &r : records) {
        QStringList fields{Cp932::decode(r.StopName), QString::number(r.TicketNumber)};
        for (int c = 0; c < columns; ++c)
            fields << QString::number(r.columns[c]);
        out += CsvWriter::record(fields);
    }
    return out.toUtf8();
}
