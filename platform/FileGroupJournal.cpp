/*
 * Turns a journal into lines of text and back, accepting only what encode() could have written.
 * encode() puts out a head line, the folders, the files and a closing count. parse() looks for
 * that closing line first, which separates a torn text from a malformed one, and then checks
 * record by record.
 */
#include "platform/FileGroupJournal.h"

#include <QCryptographicHash>

#include <algorithm>

namespace {

constexpr char Head[] = "482 file group 1";
constexpr qsizetype DigestLength = 64;

QByteArray encoded(const QByteArray &path)
{
    // Spaces and line breaks become %20 and %0A, so a path can't upset the splitting into lines
    // and fields.
    return path.toPercentEncoding("/");
}

bool isDigest(const QByteArray &text)
{
    // Capital hex digits are refused, as toHex() writes small ones.
    return text.size() == DigestLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

bool parseEntry(const QList<QByteArray> &fields, FileGroupJournal::Entry &entry)
{
    entry.target = QByteArray::fromPercentEncoding(fields[1]);
    entry.staged = QByteArray::fromPercentEncoding(fields[2]);
    entry.kept = fields[3] == "-" ? QByteArray() : QByteArray::fromPercentEncoding(fields[3]);
    entry.newDigest = fields[4];
    entry.oldDigest = fields[5] == "-" ? QByteArray() : fields[5];
    // The kept name and the old digest must both be there or both be missing.
    return !entry.target.isEmpty() && !entry.staged.isEmpty() && entry.kept.isEmpty() == entry.oldDigest.isEmpty()
           && isDigest(entry.newDigest) && (entry.oldDigest.isEmpty() || isDigest(entry.oldDigest));
}

} // namespace

QByteArray FileGroupJournal::digestOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QByteArray FileGroupJournal::encode() const
{
    QByteArray text = QByteArray(Head) + '\n';
    for (const QByteArray &folder : folders)
        text += "folder " + encoded(folder) + '\n';
    for (const Entry &e : entries) {
        text += "file " + encoded(e.target) + ' ' + encoded(e.staged) + ' ' + (e.kept.isEmpty() ? "-" : encoded(e.kept))
                + ' ' + e.newDigest + ' ' + (e.oldDigest.isEmpty() ? "-" : e.oldDigest) + '\n';
    }
    return text + "end " + QByteArray::number(entries.size()) + ' ' + QByteArray::number(folders.size()) + '\n';
}

FileGroupJournal::Parsed FileGroupJournal::parse(const QByteArray &text, FileGroupJournal &journal)
{
    // Records read before a bad line stay in the journal, so its contents count only after Whole.
    journal = {};
    QList<QByteArray> lines = text.split('\n');
    // A whole text ends in a line break, so the split leaves an empty last item, with the end line
    // before it.
    if (lines.size() < 2 || !lines.takeLast().isEmpty() || !lines.last().startsWith("end "))
        return Parsed::Torn;
    const QList<QByteArray> end = lines.takeLast().split(' ');
    if (lines.isEmpty() || lines.first() != Head)
        return Parsed::Malformed;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split(' ');
        Entry entry;
        if (fields.size() == 2 && fields[0] == "folder" && !fields[1].isEmpty())
            journal.folders << QByteArray::fromPercentEncoding(fields[1]);
        else if (fields.size() == 6 && fields[0] == "file" && parseEntry(fields, entry))
            journal.entries << entry;
        else
            return Parsed::Malformed;
    }
    const QByteArray entries = QByteArray::number(journal.entries.size());
    const QByteArray folders = QByteArray::number(journal.folders.size());
    // The counts are compared as text: one file and two folders must read "end 1 2".
    if (end.size() != 3 || end[1] != entries || end[2] != folders || journal.entries.isEmpty()
        || journal.folders.isEmpty())
        return Parsed::Malformed;
    return Parsed::Whole;
}
