// Reads any bytes as a group's journal and checks what the reader promises:
// a journal without its closing line is torn, never whole; a whole one names
// at least one folder and one file, each file with a new file, a digest of
// its new bytes and, exactly when it had an old file, a second name and a
// digest of the old bytes; written back it reads back equal and writes the
// same bytes again.
#include "fuzz/FuzzPromise.h"
#include "platform/FileGroupJournal.h"

#include <algorithm>
#include <cstdint>

namespace {

bool isDigest(const QByteArray &text)
{
    return text.size() == 64
           && std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

void checkWhole(const FileGroupJournal &journal)
{
    require(!journal.folders.isEmpty() && !journal.entries.isEmpty(), "a whole journal names folders and files");
    for (const FileGroupJournal::Entry &e : journal.entries) {
        require(!e.target.isEmpty() && !e.staged.isEmpty(), "every file has a target and a new file");
        require(isDigest(e.newDigest), "the new bytes' digest is a digest");
        require(e.kept.isEmpty() == e.oldDigest.isEmpty(), "an old copy exactly when there was an old file");
        require(e.oldDigest.isEmpty() || isDigest(e.oldDigest), "the old bytes' digest is a digest");
    }
    const QByteArray written = journal.encode();
    FileGroupJournal back;
    require(FileGroupJournal::parse(written, back) == FileGroupJournal::Parsed::Whole && back == journal,
            "a journal written back reads back equal");
    require(back.encode() == written, "and writes the same bytes");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    FileGroupJournal journal;
    const FileGroupJournal::Parsed parsed = FileGroupJournal::parse(text, journal);
    const qsizetype last = text.lastIndexOf('\n', text.size() - 2);
    const bool closed = text.endsWith('\n') && text.mid(last + 1).startsWith("end ");
    require((parsed == FileGroupJournal::Parsed::Torn) == !closed, "torn exactly when the closing line is missing");
    if (parsed == FileGroupJournal::Parsed::Whole)
        checkWhole(journal);
    return 0;
}
