#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One record of a CSV text, with the line of the text it begins on (1-based).
struct CsvRow
{
    int line = 0;
    QStringList fields;
};

struct CsvReadResult
{
    QList<CsvRow> rows;
    QString error; // empty when the whole text was read
};

// Reads CSV text as RFC 4180 writes it: fields separated by commas, records by
// CR LF or LF, a field in double quotes may hold commas, line breaks and
// doubled quotes. Lines with nothing on them are skipped, so a trailing line
// break or a blank line between records adds no record.
class CsvReader
{
public:
    static CsvReadResult read(const QString &text);

private:
    explicit CsvReader(const QString &text) : m_text(text) {}

    bool readRow(CsvRow &row);
    bool readQuotedField(QString &field);
    bool readPlainField(QString &field);
    bool atLineEnd() const;
    void skipLineEnd();
    QString where(int line) const;

    const QString &m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
    int m_column = 1; // field number within the record being read
    QString m_error;
};
