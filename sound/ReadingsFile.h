#pragma once

#include "sound/ReadingTable.h"

#include <QByteArray>
#include <QList>
#include <QString>

// How reading a reading table file ("readings.csv") ended.
enum class ReadingsFileOutcome {
    Read,
    Missing,    // nothing of that name: no readings, which is no fault
    NotRead,    // not a regular file, unreadable or too large
};

struct ReadingsFileResult
{
    ReadingsFileOutcome outcome = ReadingsFileOutcome::Missing;
    ReadingTable table;
    QList<int> badLines; // 1-based numbers of lines that are no row
};

// What adding rows to a reading table file gives.
struct ReadingsUpdate
{
    QByteArray bytes;
    int added = 0;    // names new to the file, appended
    int replaced = 0; // names whose reading changed (only when replacing)
    int kept = 0;     // names already there with another reading, left alone
    int refused = 0;  // rows the file cannot carry (see canHold)
};

// The reading table file of a route folder: code page 932 text, one row a
// line, the name, a comma and its reading in kana (a further comma ends the
// reading; what follows is ignored). Blanks around both are dropped; a line
// whose first character other than a blank is '#' is a comment; blank lines
// are allowed; a later row for the same name wins. A line without a comma or
// without a name is no row and is skipped (and listed in badLines).
class ReadingsFile
{
public:
    // Files beyond this are refused unread, like the announcement files.
    static constexpr qint64 MaxBytes = 4 * 1024 * 1024;

    // The folder the table is looked for in: the announcement folder, or the
    // fare folder when that is empty (both already end in their separator
    // unless empty); both empty is the working folder.
    static QString folderFor(const QString &announcementFolder, const QString &fareFolder);
    static QString fileName(const QString &folder);

    static ReadingsFileResult read(const QString &path);
    static ReadingsFileResult parse(const QByteArray &bytes);

    // A row the file can carry: a name and a reading in code page 932, on one
    // line, without a comma, and a name that does not start a comment.
    static bool canHold(const QString &name, const QString &reading);
    static QByteArray encodeRow(const ReadingTable::Row &row);

    // The file with these rows added: what it held stays byte for byte
    // (comments included), names new to it are appended in the order given,
    // and a name it has keeps its reading unless `replace`, which rewrites
    // its lines. A name given twice counts once, its last reading.
    static ReadingsUpdate update(const QByteArray &existing, const QList<ReadingTable::Row> &rows, bool replace);
};
