#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// Reads CSV records one at a time from a byte source, by the same rules as
// CsvReader (RFC 4180 quoting, CR LF or LF, blank lines skipped), so that a
// feed far larger than memory can be read: only the record being read is held.
// Fields stay UTF-8 bytes; a byte order mark at the start is dropped.
class CsvStream
{
public:
    // Fills the buffer with up to size bytes; returns how many, 0 at the end,
    // -1 when the source cannot be read.
    using Source = std::function<qint64(char *buffer, qint64 size)>;

    enum class Next { Record, End, Error };

    // A record longer than this is refused rather than buffered: no real
    // table has one, and a stray quote must not swallow a whole file.
    static constexpr qsizetype MaxRecordBytes = 1 << 20;

    explicit CsvStream(Source source);

    Next next();
    // The fields of the record last read. Their buffers are reused for the
    // next record, which spares an allocation per field of a large file.
    qsizetype fieldCount() const { return m_count; }
    const QByteArray &field(qsizetype k) const { return m_fields[k]; }
    QList<QByteArray> fields() const { return m_fields.first(m_count); }
    int line() const { return m_recordLine; } // where the last record began, 1-based
    QString error() const { return m_error; }
    bool sourceFailed() const { return m_sourceFailed; } // the fault is the source's, not the text's

private:
    bool fill();
    void start();
    bool atEnd();
    int peek();
    bool atLineEnd();
    bool takeLineEnd();
    bool grow(qsizetype bytes);
    Next fail(const QString &text);
    Next tooLong();
    Next readQuoted(QByteArray &field);
    Next readPlain(QByteArray &field);

    Source m_source;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_sourceDone = false;
    bool m_sourceFailed = false;
    bool m_started = false;
    qsizetype m_recordBytes = 0;
    int m_line = 1;
    int m_recordLine = 0;
    int m_column = 1;
    QList<QByteArray> m_fields;
    qsizetype m_count = 0;
    QString m_error;
};
