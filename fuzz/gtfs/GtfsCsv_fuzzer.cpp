// Promises of the feed reader on any bytes:
// - it ends, with records or with a fault that names a line and column;
// - how the source cuts the bytes changes nothing;
// - on UTF-8 text it reads the records CsvReader reads, and faults where it does;
// - records written back in CSV read back equal;
// - a table finds each header name's column and gives its trimmed field.
#include "tools/hy3tool/CsvReader.h"
#include "tools/hy3tool/gtfs/CsvStream.h"
#include "tools/hy3tool/gtfs/GtfsTable.h"

#include <QStringDecoder>

#include <cstdlib>
#include <cstring>

namespace {

struct Read
{
    QList<QList<QByteArray>> records;
    QList<int> lines;
    bool failed = false;
    QString error;
};

CsvStream::Source sourceOf(const QByteArray &bytes, qint64 piece)
{
    auto pos = std::make_shared<qsizetype>(0);
    return [bytes, piece, pos](char *buffer, qint64 size) -> qint64 {
        const qint64 n = std::min<qint64>({size, piece, bytes.size() - *pos});
        std::memcpy(buffer, bytes.constData() + *pos, static_cast<size_t>(n));
        *pos += n;
        return n;
    };
}

Read readAll(const QByteArray &bytes, qint64 piece)
{
    CsvStream stream(sourceOf(bytes, piece));
    Read read;
    for (;;) {
        const CsvStream::Next got = stream.next();
        if (got == CsvStream::Next::End)
            return read;
        if (got == CsvStream::Next::Error) {
            read.failed = true;
            read.error = stream.error();
            if (!read.error.startsWith(QStringLiteral("line ")))
                std::abort();
            return read;
        }
        read.records << stream.fields();
        read.lines << stream.line();
    }
}

// A field that begins with a byte order mark is quoted too: unquoted at the
// start of the text, the mark would be taken for the file's.
QByteArray quoteField(const QByteArray &field)
{
    if (!field.contains(',') && !field.contains('"') && !field.contains('\n') && !field.contains('\r')
        && !field.startsWith("\xEF\xBB\xBF"))
        return field;
    QByteArray out = field;
    out.replace("\"", "\"\"");
    return '"' + out + '"';
}

// An empty record would write a blank line, which the reader skips; a record of
// one empty field is written as "" to keep it.
QByteArray write(const QList<QList<QByteArray>> &records)
{
    QByteArray out;
    for (const QList<QByteArray> &record : records) {
        QList<QByteArray> fields;
        for (const QByteArray &f : record)
            fields << quoteField(f);
        QByteArray line = fields.join(',');
        if (line.isEmpty())
            line = "\"\"";
        out += line + "\r\n";
    }
    return out;
}

bool isUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(decoder(bytes));
    return !decoder.hasError();
}

void checkAgainstWholeReader(const QByteArray &bytes, const Read &streamed)
{
    QByteArray text = bytes;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    if (!isUtf8(text))
        return;
    // The stream drops one mark, as above; a second is data. fromUtf8 would
    // drop it too, so the text is decoded keeping it.
    QStringDecoder keepingMarks(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const CsvReadResult whole = CsvReader::read(QString(keepingMarks(text)));
    if (whole.error.isEmpty() == streamed.failed)
        std::abort();
    if (streamed.failed) {
        if (whole.error != streamed.error)
            std::abort();
        return;
    }
    if (whole.rows.size() != streamed.records.size())
        std::abort();
    for (qsizetype r = 0; r < whole.rows.size(); ++r) {
        QStringList fields;
        for (const QByteArray &f : streamed.records[r])
            fields << QString::fromUtf8(f);
        // fromUtf8 drops a byte order mark at the start of a field; compare
        // the same way on both sides
        QStringList wholeFields;
        for (const QString &f : whole.rows[r].fields)
            wholeFields << QString::fromUtf8(f.toUtf8());
        if (fields != wholeFields || whole.rows[r].line != streamed.lines[r])
            std::abort();
    }
}

void checkTable(const QByteArray &bytes, const Read &whole)
{
    if (whole.failed || whole.records.isEmpty())
        return;
    const QList<QByteArray> &header = whole.records.first();
    GtfsTable table(QStringLiteral("x.txt"), sourceOf(bytes, 1 << 16));
    if (!table.open({}))
        std::abort();
    for (qsizetype row = 1; row < whole.records.size(); ++row) {
        if (!table.next())
            std::abort();
        for (qsizetype c = 0; c < header.size(); ++c) {
            const int column = table.column(QString::fromUtf8(header[c]).trimmed());
            if (column < 0 || column > c)
                std::abort();
            const QByteArray expected = column < whole.records[row].size() ? whole.records[row][column].trimmed() : QByteArray();
            if (table.field(column) != expected)
                std::abort();
        }
    }
    if (table.next())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qint64 piece = 1 + data[0] % 17;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, static_cast<qsizetype>(size - 1));
    const Read whole = readAll(bytes, 1 << 20);
    const Read cut = readAll(bytes, piece);
    if (whole.records != cut.records || whole.lines != cut.lines || whole.error != cut.error)
        std::abort();
    checkAgainstWholeReader(bytes, whole);
    checkTable(bytes, whole);
    if (!whole.failed) {
        const Read again = readAll(write(whole.records), piece);
        if (again.failed || again.records != whole.records)
            std::abort();
    }
    return 0;
}
