#pragma once

#include "sound/TapeEntry.h"

#include <QByteArray>
#include <QList>
#include <QString>

// How reading an announcement file ("NNtp.csv") ended.
enum class TapeFileOutcome {
    Loaded,
    NotRead,        // missing, not a regular file, unreadable or too large
    Empty,          // no line at all
    BadNumber,      // a flag that is not a signed 16-bit whole number
    TooManyEntries, // more entries than the file has lines
    EndInsideEntry, // the fields ran out in the middle of an entry
};

// What was read. Once the file could be read (every outcome but NotRead) the
// entries replace the previous route's: a table of one entry a line, the
// first entriesRead of them (wholly or in part) from the file, the rest empty.
struct TapeFileResult
{
    TapeFileOutcome outcome = TapeFileOutcome::NotRead;
    int entriesRead = 0;
    QList<TapeEntry> entries;

    int lineCount() const { return static_cast<int>(entries.size()); }

    bool replacesEntries() const { return outcome != TapeFileOutcome::NotRead; }
};

// The announcement file: code page 932 text, lines ended by CR LF or LF, one
// announcement of three comma-separated fields a line: the text (in double
// quotes when it holds commas; leading blanks skipped), the step flag and the
// sound flag. The fields run on across line ends, three to an entry, so a
// line with more or fewer fields shifts the entries after it. Lines of
// nothing but blanks are no announcements: they are neither counted nor read.
class TapeFile
{
public:
    // Files beyond this are refused unread; a route has at most 301 stops.
    static constexpr qint64 MaxBytes = 4 * 1024 * 1024;

    static TapeFileResult read(const QString &path);
    static TapeFileResult parse(const QByteArray &bytes);
    static int countLines(const QString &text);

    // A text the file can carry: code page 932 characters, no double
    // quotation mark and no line break.
    static bool canHold(const QString &announceText);
    // The file for these entries: every text quoted, lines ended by CR LF.
    // Entries whose text canHold refuses must not be given.
    static QByteArray encode(const QList<TapeEntry> &entries);
};
