#pragma once

#include "platform/SystemError.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Writes files that belong together (a route's fare file, announcements,
// reading table and timetable; a board's companion files) so that every one
// of them is new or every one is as it was: after the commit, or at the
// latest after the recovery that the next save, import or check of the
// folder runs.
//
//     SafeFileGroup group;
//     group.add(folder.filePath("12.hy3"), fareBytes);
//     group.add(folder.filePath("12tp.csv"), tapeBytes);
//     const SafeFileGroup::Outcome done = group.commit();
//     if (!done.written())
//         show(done.message); // names the file, the cause and the files' state
//
// The steps, as a database commits across files:
//  1. Every target is looked up first, each link followed to its end (a loop
//     of links, a FIFO, a device, a folder, two names of one file are
//     refused): a refusal comes before anything is written.
//  2. Each new file is written whole beside its target and synced
//     (".NAME.ID.new"); a second name is made for each old file
//     (".NAME.ID.old": a hard link, or a copy where the disk has no links).
//  3. A journal (".482group-ID.journal") naming each target, its new file,
//     its old copy and a digest of both contents is written and synced in
//     every folder involved.
//  4. The renames run, back to back; a failed one puts back those before it.
//  5. The journal is removed, then the old copies.
// A failure before 4 changes nothing. A failure in 4 whose undo fails too (a
// disk that keeps failing) leaves the journal and every copy: no old file
// loses its last name, and the message says which files are new and which
// old and what the recovery will do.
//
// SafeFileGroup::recover(folder) looks for journals there and finishes each
// group it finds (every new file still whole) or undoes it (a new file was
// already put back), and removes the leftovers of saves that died before
// their journal was written. commit() runs it first on the folders it writes
// (its outcome's `recovered` says what it did); a reader of a route calls it
// before it reads. Groups and recoveries of one folder take turns through a
// lock on the folder.
class SafeFileGroup
{
public:
    struct Outcome
    {
        enum class State {
            Written,   // every target holds its new bytes
            Unchanged, // every target is as it was, nothing of the group is left
            Pending,   // part new, part old: the journal is kept for the next recovery
        };
        State state = State::Unchanged;
        QString path;                     // the file a failure is about (as added)
        std::optional<SystemError> error; // why, when not written
        QString message;                  // one line: file, cause and what state the files are in
        QStringList recovered;            // what the recovery of earlier groups did first

        bool written() const { return state == State::Written; }
    };

    // Adds a target and its new bytes; commit() writes them in the order added.
    void add(const QString &target, const QByteArray &bytes);
    qsizetype size() const { return m_files.size(); }

    Outcome commit() const;

    struct Recovery
    {
        enum class Outcome {
            NothingToDo, // no journal and no leftover was found (or only leftovers, removed)
            Finished,    // a group found was completed: all its files are new
            Undone,      // a group found was put back: all its files are as they were
            Failed,      // a group found could not be completed nor undone; all is kept
        };
        Outcome outcome = Outcome::NothingToDo;
        QStringList messages; // one line for each group found and for leftovers removed

        bool failed() const { return outcome == Outcome::Failed; }
    };

    // Finishes or undoes the groups whose journal is in `folder`.
    static Recovery recover(const QString &folder);
    // The same for the folder a file is in.
    static Recovery recoverBeside(const QString &file);

private:
    struct File
    {
        QString target;
        QByteArray bytes;
    };
    QList<File> m_files;
};
