#pragma once

#include <QString>
#include <QStringList>

// Writes CSV records the way CsvReader reads them back: a field is quoted only
// when it holds a comma, a quote or a line break, and records end in LF.
class CsvWriter
{
public:
    static QString record(const QStringList &fields);
    static QString field(const QString &text);
};
