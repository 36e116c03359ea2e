#pragma once

#include <QByteArray>
#include <QList>

// The journal a group of files keeps while its renames run (SafeFileGroup):
// which target gets which new file, where its old bytes are kept, and a
// digest of both contents. Text, one record a line, each path
// percent-encoded; its last line counts the records, so a journal cut short
// while it was written is told from a whole one.
struct FileGroupJournal
{
    struct Entry
    {
        QByteArray target;
        QByteArray staged;    // the new bytes, beside the target
        QByteArray kept;      // the old bytes' second name; empty: there was no old file
        QByteArray newDigest; // SHA-256, hex
        QByteArray oldDigest; // empty when there was no old file

        bool operator==(const Entry &) const = default;
    };

    QList<QByteArray> folders; // a copy of the journal is in each
    QList<Entry> entries;

    bool operator==(const FileGroupJournal &) const = default;

    enum class Parsed {
        Whole,
        Torn,      // its last line is missing: its writer died before any rename
        Malformed, // whole, but not a journal this program writes
    };

    QByteArray encode() const;
    static Parsed parse(const QByteArray &text, FileGroupJournal &journal);

    static QByteArray digestOf(const QByteArray &bytes);
};
