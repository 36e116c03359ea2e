/*
 * Turns a list of fields into one line of CSV, passing each field through the quoting step before
 * the commas go between them.
 */
#include "tools/hy3tool/CsvWriter.h"

QString CsvWriter::record(const QStringList &fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString &f : fields)
        quoted << field(f);
    return quoted.join(u',') + u'\n';
}

QString CsvWriter::field(const QString &text)
{
    const bool needsQuotes = text.contains(u',') || text.contains(u'"') || text.contains(u'\n')
                             || text.contains(u'\r');
    if (!needsQuotes)
        return text;
    QString out = text;
    // Inner quotes are doubled before the outer pair goes on: a"b becomes "a""b".
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}
