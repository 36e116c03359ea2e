/*
 * Splits CSV text into rows of fields, stopping at the first malformed one. read() skips blank
 * lines and calls readRow(), which picks the quoted or plain field reader by the first character.
 * All of them advance the shared position and line number, and an error message travels back
 * through m_error.
 */
#include "tools/hy3tool/CsvReader.h"

CsvReadResult CsvReader::read(const QString &text)
{
    CsvReader reader(text);
    CsvReadResult result;
    while (reader.m_pos < text.size()) {
        if (reader.atLineEnd()) {
            reader.skipLineEnd();
            continue;
        }
        CsvRow row;
        // Rows read before the error stay in the result beside it.
        if (!reader.readRow(row)) {
            result.error = reader.m_error;
            return result;
        }
        result.rows << row;
    }
    return result;
}

bool CsvReader::readRow(CsvRow &row)
{
    // Taken at the start, since a quoted field may run over several lines.
    row.line = m_line;
    // Counts fields, not characters.
    m_column = 1;
    for (;;) {
        QString field;
        const bool quoted = m_pos < m_text.size() && m_text[m_pos] == u'"';
        if (!(quoted ? readQuotedField(field) : readPlainField(field)))
            return false;
        row.fields << field;
        // Tested after a field is read, so a text ending in a comma still yields an empty last
        // field.
        if (m_pos >= m_text.size())
            return true;
        if (atLineEnd()) {
            skipLineEnd();
            return true;
        }
        // Only a comma can follow a field here.
        ++m_pos;
        ++m_column;
    }
}

bool CsvReader::readQuotedField(QString &field)
{
    // An unclosed quote is noticed at the end of the text, so the message names the line where it
    // opened.
    const int startLine = m_line;
    ++m_pos; // the opening quote
    for (;;) {
        if (m_pos >= m_text.size()) {
            m_error = where(startLine) + QStringLiteral(": the quoted field is never closed");
            return false;
        }
        const QChar c = m_text[m_pos++];
        if (c == u'"') {
            // A doubled quote stands for one: "a""b" reads as a"b.
            if (m_pos < m_text.size() && m_text[m_pos] == u'"') {
                field += u'"';
                ++m_pos;
                continue;
            }
            break;
        }
        // Line breaks inside quotes belong to the field but still count for later messages.
        if (c == u'\n')
            ++m_line;
        field += c;
    }
    if (m_pos < m_text.size() && m_text[m_pos] != u',' && !atLineEnd()) {
        m_error = where(m_line) + QStringLiteral(": text after the closing quote");
        return false;
    }
    return true;
}

bool CsvReader::readPlainField(QString &field)
{
    const qsizetype start = m_pos;
    while (m_pos < m_text.size() && m_text[m_pos] != u',' && !atLineEnd()) {
        if (m_text[m_pos] == u'"') {
            m_error = where(m_line) + QStringLiteral(": a quote inside a field that does not begin with one");
            return false;
        }
        ++m_pos;
    }
    field = m_text.mid(start, m_pos - start);
    return true;
}

// The position must lie inside the text. A carriage return without a line feed is ordinary text.
bool CsvReader::atLineEnd() const
{
    const QChar c = m_text[m_pos];
    return c == u'\n' || (c == u'\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'\n');
}

void CsvReader::skipLineEnd()
{
    m_pos += m_text[m_pos] == u'\r' ? 2 : 1;
    ++m_line;
}

QString CsvReader::where(int line) const
{
    return QStringLiteral("line %1, column %2").arg(line).arg(m_column);
}
