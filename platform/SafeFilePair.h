#pragma once

#include "platform/SafeFileWriter.h"
#include "platform/SystemError.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Writes two files that belong together (a fare file and its announcement
// file) so that both are new or both are old. Each is first written whole
// beside its target through SafeFileWriter; only when both are out do the
// two renames run, back to back, and a failure of the second puts the first
// target back as it was. A link is followed: the file it names is replaced.
class SafeFilePair
{
public:
    SafeFilePair() = default;
    explicit SafeFilePair(SafeFileWriter writer) : m_writer(std::move(writer)) {}

    struct Failure
    {
        QString path; // the file that could not be written
        SystemError error;
    };

    std::optional<Failure> write(const QString &first, const QByteArray &firstBytes, const QString &second,
                                 const QByteArray &secondBytes) const;

    // The names of the new bytes and of the old file while the pair is
    // committed; a pair that was killed leaves them, and the next write of
    // the same target replaces them.
    static QString stagedName(const QString &target);
    static QString keptName(const QString &target);

    // Test hook: the rename that puts a staged file in place.
    using Rename = bool (*)(const QString &from, const QString &to);
    void setRename(Rename rename) { m_rename = rename; }

private:
    static QString resolved(const QString &path);
    static bool plainRename(const QString &from, const QString &to);
    bool keepOld(const QString &target, bool &existed) const;

    SafeFileWriter m_writer;
    Rename m_rename = plainRename;
};
