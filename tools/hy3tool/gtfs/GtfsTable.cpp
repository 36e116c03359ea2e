/*
 * Reads a CSV stream as a named table. open() takes the header row and maps column names to
 * positions, then next() steps through the records, and field() and text() read from the current
 * one. open() must come first, or next() would hand out the header as data.
 */
#include "tools/hy3tool/gtfs/GtfsTable.h"

GtfsTable::GtfsTable(const QString &name, CsvStream::Source source)
    : m_name(name), m_stream(std::move(source))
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
    const QList<QByteArray> &header = m_stream.fields();
    for (int i = 0; i < header.size(); ++i) {
        const QString name = QString::fromUtf8(header[i]).trimmed();
        // Where two columns share a name, the first one counts.
        if (!m_columns.contains(name))
            m_columns.insert(name, i);
    }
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

// False means the end or an error. Only an error sets m_error, so a caller must look at it to tell
// the two apart.
bool GtfsTable::next()
{
    const CsvStream::Next got = m_stream.next();
    if (got == CsvStream::Next::Error)
        m_error = m_name + QStringLiteral(" ") + m_stream.error();
    return got == CsvStream::Next::Record;
}

QByteArray GtfsTable::field(int column) const
{
    const QList<QByteArray> &fields = m_stream.fields();
    // A negative column, or one past the end of a short row, reads as empty, just like a blank
    // field.
    if (column < 0 || column >= fields.size())
        return {};
    return fields[column].trimmed();
}

QString GtfsTable::text(int column) const
{
    return QString::fromUtf8(field(column));
}

QString GtfsTable::where() const
{
    return m_name + QStringLiteral(" line %1").arg(line());
}
