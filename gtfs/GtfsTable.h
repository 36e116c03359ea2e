#pragma once

#include "gtfs/CsvStream.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// One file of a feed read row by row, its columns found by their header
// names (feeds add columns of their own and put them in any order).
class GtfsTable
{
public:
    // Feeds are UTF-8; older Japanese ones are Shift_JIS (code page 932).
    enum class Encoding { Utf8, Cp932 };

    GtfsTable(const QString &name, CsvStream::Source source, Encoding encoding = Encoding::Utf8);

    // Reads the header; false, with error(), when the file has none or lacks
    // one of the required columns.
    bool open(const QStringList &required);

    // -1 when the header has no such column.
    int column(const QString &name) const { return m_columns.value(name, -1); }

    // The next row; false at the end or on a fault (then error() is set).
    bool next();

    // The field of the current row; empty for a column the header lacks or a
    // row that ends early.
    QByteArray field(int column) const;
    // The field as text, trimmed. A field that is not text of the encoding
    // is decoded with stand-ins and its line kept in badTextLine().
    QString text(int column) const;
    int badTextLine() const { return m_badTextLine; } // 0 while every text was of the encoding
    Encoding encoding() const { return m_encoding; }
    // The field as text with the blanks around it, as the feed wrote it.
    QString untrimmedText(int column) const;

    int line() const { return m_stream.line(); }
    QString name() const { return m_name; }
    QString error() const { return m_error; }
    bool unreadable() const { return m_stream.sourceFailed(); }
    QString where() const; // "stops.txt line 12" for messages about the row

private:
    QString decoded(const QByteArray &bytes) const;

    QString m_name;
    CsvStream m_stream;
    QHash<QString, int> m_columns;
    QString m_error;
    Encoding m_encoding;
    mutable int m_badTextLine = 0;
};
