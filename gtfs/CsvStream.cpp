/*
 * Splits CSV text into records while holding only a window of the source in m_buffer. next() skips
 * blank lines, then hands each field to readQuoted() or readPlain(), which on success leave m_pos
 * on the comma, line end or end of input that stopped them. Both look ahead through peek() and
 * atLineEnd(), and these may call fill(), which shifts the window and resets m_pos, so no pointer
 * or offset into m_buffer survives such a call.
 */
#include "gtfs/CsvStream.h"

namespace {

constexpr qint64 ChunkBytes = 1 << 16;

} // namespace

CsvStream::CsvStream(Source source) : m_source(std::move(source)) {}

bool CsvStream::fill()
{
    if (m_sourceDone)
        return false;
    // The consumed bytes go first, so the buffer holds the unread tail and one chunk: with a lone
    // CR left, kept is 1 and the next byte lands at index 1.
    m_buffer.remove(0, m_pos);
    m_pos = 0;
    const qsizetype kept = m_buffer.size();
    m_buffer.resize(kept + ChunkBytes);
    const qint64 got = m_source(m_buffer.data() + kept, ChunkBytes);
    m_buffer.resize(kept + (got > 0 ? got : 0));
    if (got < 0)
        m_sourceFailed = true;
    // End and failure both stop further calls to the source; m_sourceFailed tells them apart for
    // next().
    if (got <= 0)
        m_sourceDone = true;
    return got > 0;
}

void CsvStream::start()
{
    m_started = true;
    // A source may return one byte at a time, so this waits for three before testing for the mark.
    while (m_buffer.size() < 3 && fill()) {
    }
    if (m_buffer.startsWith("\xEF\xBB\xBF"))
        m_pos = 3;
}

bool CsvStream::atEnd()
{
    while (m_pos >= m_buffer.size()) {
        if (!fill())
            return true;
    }
    return false;
}

int CsvStream::peek()
{
    // Through unsigned char a byte 0xFF reads as 255 and stays distinct from the -1 of the end.
    return atEnd() ? -1 : static_cast<unsigned char>(m_buffer[m_pos]);
}

CsvStream::Next CsvStream::fail(const QString &text)
{
    m_error = QStringLiteral("line %1, column %2: %3").arg(m_line).arg(m_column).arg(text);
    return Next::Error;
}

// A CR counts as a line end only before an LF, as in CsvReader.
bool CsvStream::atLineEnd()
{
    const int c = peek();
    if (c == '\n')
        return true;
    if (c != '\r')
        return false;
    // One fill() is enough, since a successful read brings at least the one byte needed.
    if (m_pos + 1 >= m_buffer.size())
        fill();
    return m_pos + 1 < m_buffer.size() && m_buffer[m_pos + 1] == '\n';
}

bool CsvStream::takeLineEnd()
{
    if (!atLineEnd())
        return false;
    m_pos += m_buffer[m_pos] == '\r' ? 2 : 1;
    ++m_line;
    return true;
}

CsvStream::Next CsvStream::next()
{
    if (!m_started)
        start();
    m_count = 0;
    while (takeLineEnd()) {
    }
    if (atEnd())
        return m_sourceFailed ? fail(QStringLiteral("the file could not be read to its end")) : Next::End;
    m_recordLine = m_line;
    m_recordBytes = 0;
    m_column = 1;
    for (;;) {
        if (m_count == m_fields.size())
            m_fields.emplace_back();
        QByteArray &field = m_fields[m_count++];
        // resize(0) keeps the buffer's capacity for reuse, where clear() would release it.
        field.resize(0);
        const Next got = peek() == '"' ? readQuoted(field) : readPlain(field);
        if (got == Next::Error) {
            m_count = 0;
            return got;
        }
        if (atEnd())
            return m_sourceFailed ? fail(QStringLiteral("the file could not be read to its end")) : Next::Record;
        if (takeLineEnd())
            return Next::Record;
        ++m_pos; // only a comma can follow a field here
        ++m_column;
    }
}

bool CsvStream::grow(qsizetype bytes)
{
    m_recordBytes += bytes;
    return m_recordBytes <= MaxRecordBytes;
}

CsvStream::Next CsvStream::tooLong()
{
    return fail(QStringLiteral("a record longer than %1 bytes").arg(MaxRecordBytes));
}

CsvStream::Next CsvStream::readQuoted(QByteArray &field)
{
    const int startLine = m_line;
    ++m_pos;
    for (;;) {
        if (atEnd()) {
            // The error names the line where the quote opened, not the last line reached.
            m_line = startLine;
            return fail(QStringLiteral("the quoted field is never closed"));
        }
        if (!grow(1))
            return tooLong();
        const char c = m_buffer[m_pos++];
        if (c == '"') {
            if (peek() == '"') {
                field += '"';
                ++m_pos;
                continue;
            }
            break;
        }
        if (c == '\n')
            ++m_line;
        field += c;
    }
    if (peek() != -1 && peek() != ',' && !atLineEnd())
        return fail(QStringLiteral("text after the closing quote"));
    return Next::Record;
}

CsvStream::Next CsvStream::readPlain(QByteArray &field)
{
    for (;;) {
        const int c = peek();
        if (c == -1 || c == ',' || atLineEnd())
            return Next::Record;
        if (c == '"')
            return fail(QStringLiteral("a quote inside a field that does not begin with one"));
        if (c == '\r') { // a CR not before an LF is data
            field += '\r';
            ++m_pos;
            if (!grow(1))
                return tooLong();
            continue;
        }
        // No fill() runs during this scan, so start and data stay valid until the append.
        const qsizetype start = m_pos;
        const char *data = m_buffer.constData();
        while (m_pos < m_buffer.size()) {
            const char d = data[m_pos];
            if (d == ',' || d == '\n' || d == '\r' || d == '"')
                break;
            ++m_pos;
        }
        field.append(data + start, m_pos - start);
        if (!grow(m_pos - start))
            return tooLong();
    }
}
