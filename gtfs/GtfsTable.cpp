/*
 * Reads one CSV file of a feed record by record and hands out its fields by column number, as
 * bytes or as decoded text. open() has to come first: it takes the header record from the stream
 * and fills the map from which column() answers. next() then moves the stream on, and the field
 * readers look at whatever record the stream holds at that moment. All text passes through
 * decoded(), which notes the first line with bytes foreign to the encoding.
 */
#include "gtfs/GtfsTable.h"

#include "platform/Cp932.h"

#include <QStringDecoder>

GtfsTable::GtfsTable(const QString &name, CsvStream::Source source, Encoding encoding)
    : m_name(name), m_stream(std::move(source)), m_encoding(encoding)
{
}

bool GtfsTable::open(const QStringList &required)
{
    const CsvStream::Next got = m_stream.next();
    if (got == CsvStream::Next::Error) {
        m_error = m_name + QStringLiteral(" ") + m_stream.error();
        return false;
    }
    if (got == CsvStream::Next::End) {
        m_error = m_name + QStringLiteral(" has no header row");
        return false;
    }
    const QList<QByteArray> header = m_stream.fields();
    for (int i = 0; i < header.size(); ++i) {
        const QString name = QString::fromUtf8(header[i]).trimmed();
        // Of two columns with one name the first counts; insert() alone would let the later one
        // replace it.
        if (!m_columns.contains(name))
            m_columns.insert(name, i);
    }
    // All absent columns are gathered first, so that one message names them together.
    QStringList missing;
    for (const QString &name : required) {
        if (!m_columns.contains(name))
            missing << name;
    }
    if (!missing.isEmpty()) {
        m_error = m_name + QStringLiteral(" lacks the column%1 %2")
                               .arg(missing.size() > 1 ? QStringLiteral("s") : QString(), missing.join(QStringLiteral(", ")));
        return false;
    }
    return true;
}

bool GtfsTable::next()
{
    const CsvStream::Next got = m_stream.next();
    if (got == CsvStream::Next::Error)
        m_error = m_name + QStringLiteral(" ") + m_stream.error();
    // The end and a fault both give false; only the fault sets m_error.
    return got == CsvStream::Next::Record;
}

QByteArray GtfsTable::field(int column) const
{
    if (column < 0 || column >= m_stream.fieldCount())
        return {};
    const QByteArray &f = m_stream.field(column);
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    // Most fields have no blanks at their ends and are returned as a shared copy, without new
    // memory.
    if (!f.isEmpty() && (blank(f.front()) || blank(f.back())))
        return f.trimmed();
    return f;
}

QString GtfsTable::text(int column) const
{
    return decoded(field(column));
}

QString GtfsTable::untrimmedText(int column) const
{
    if (column < 0 || column >= m_stream.fieldCount())
        return {};
    return decoded(m_stream.field(column));
}

QString GtfsTable::decoded(const QByteArray &bytes) const
{
    bool valid = true;
    QString text;
    if (m_encoding == Encoding::Cp932) {
        text = Cp932::decode(bytes, valid);
    } else {
        // Stateless makes a character cut off at the field's end an error instead of holding it
        // back for the next call.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = decoder(bytes);
        valid = !decoder.hasError();
    }
    if (!valid && m_badTextLine == 0)
        m_badTextLine = line();
    return text;
}

QString GtfsTable::where() const
{
    return m_name + QStringLiteral(" line %1").arg(line());
}
