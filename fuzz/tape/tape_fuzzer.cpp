// Reads any bytes as an announcement file and checks what the reader
// promises: a table as long as the file's lines, the outcome telling the
// truth about it, entries that write back and read the same, and, through
// the tape, a missing file leaving everything as it was.
#include "fuzz/FuzzPromise.h"
#include "platform/Cp932.h"
#include "settings/OptionValues.h"
#include "sound/TapeFile.h"
#include "sound/mdlM_Tape.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <cstdio>

namespace {

// Lets the tape run without a window. Only the group's enabled state is kept, since checkTape
// compares it with the outcome; the other calls are dropped or answered with fixed values.
class QuietHost : public TapeHost
{
public:
    bool groupEnabled = false;
    void setTapeGroupEnabled(bool enabled) override { groupEnabled = enabled; }
    void setTapeGroupCaption(const QString &) override {}
    void setTapeButtonsEnabled(bool) override {}
    void playSound(const QString &, const QString &, std::int16_t, std::int16_t) override {}
    void stepFareData(int) override {}
    QString osName() const override { return QStringLiteral("Linux"); }
    QObject *panelWindow() const override { return nullptr; }
};

// Every call succeeds and the status is always 0, so no result depends on a speech engine being
// installed.
class SilentEngine : public SpeechEngine
{
public:
    SpeechResult speak(const QString &) override { return SpeechResult::Ok; }
    SpeechResult stop() override { return SpeechResult::Ok; }
    SpeechResult status(std::int32_t &value) override { value = 0; return SpeechResult::Ok; }
    SpeechResult settingsDialog(QObject *, const QString &, const SpokenForm &) override { return SpeechResult::Ok; }
};

void checkResult(const QByteArray &bytes, const TapeFileResult &result)
{
    require(result.replacesEntries(), "bytes in memory are always read");
    require(result.entries.size() == result.lineCount(), "one entry a line");
    require(result.lineCount() == TapeFile::countLines(Cp932::decode(bytes)), "the count is the file's lines");
    require((result.outcome == TapeFileOutcome::Empty) == (result.lineCount() == 0), "empty exactly without lines");
    require(result.entriesRead >= 0 && result.entriesRead <= result.lineCount(), "no more entries than lines");
    // The entry that fails is counted too: a file that breaks in its very first entry reports 1,
    // not 0.
    if (result.outcome != TapeFileOutcome::Empty && result.outcome != TapeFileOutcome::Loaded)
        require(result.entriesRead >= 1, "a failure inside the file is inside an entry");
    // With five lines and three entries read, the entries at 3 and 4 must still equal a default
    // TapeEntry.
    for (int i = result.entriesRead; i < result.lineCount(); ++i)
        require(result.entries.at(i) == TapeEntry{}, "entries not read stay empty");

    const TapeFileResult again = TapeFile::parse(bytes);
    require(again.outcome == result.outcome && again.entries == result.entries, "the same bytes read the same");

    if (result.outcome != TapeFileOutcome::Loaded)
        return;
    // Only the entries read are written back. The comparison below covers the list's length as
    // well, so encode may not add a line of its own.
    const QList<TapeEntry> read = result.entries.mid(0, result.entriesRead);
    for (const TapeEntry &entry : read) {
        // One text that a file cannot hold ends the round trip for the whole input, not just for
        // that entry.
        if (!TapeFile::canHold(entry.AnnounceText))
            return;
    }
    const TapeFileResult back = TapeFile::parse(TapeFile::encode(read));
    require(back.outcome == TapeFileOutcome::Loaded && back.entries == read, "written entries read back");
}

// Loads three files in a row into one tape: a good one, the fuzzed one and a missing one. Each
// load starts from the state the one before left, which shows what a load changes and what it
// leaves alone.
void checkTape(const QByteArray &bytes, const TapeFileResult &result)
{
    static QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    static bool seeded = false;
    // The good file is the same for every input, so it is written once; leaving this block closes
    // it before the tape reads it.
    if (!seeded) {
        QFile good(folder + QStringLiteral("1tp.csv"));
        good.open(QIODevice::WriteOnly);
        good.write(TapeFile::encode({{QStringLiteral("一"), 1, 1}, {QStringLiteral("二"), 0, 2}}));
        seeded = true;
    }
    QFile file(folder + QStringLiteral("2tp.csv"));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    // The file object lives to the end of the function, so it has to be closed here for LoadTape
    // to find all the bytes.
    file.close();

    // Host and options are declared before the tape and so are destroyed after it.
    QuietHost host;
    OptionValues options;
    mdlM_Tape tape(host, options, [] { return std::make_unique<SilentEngine>(); });
    tape.CreateSpeech();
    tape.LoadTape(folder, QStringLiteral("1"));
    // Moves the index to 1 before the fuzzed file is loaded. Without this step the index would be
    // 0 either way, and a reset by a loaded file could not be told from an empty file leaving it
    // alone.
    tape.cmdTapeNext_Click();
    tape.LoadTape(folder, QStringLiteral("2"));
    require(tape.TapeCount() == result.lineCount(), "the tape holds the file's count");
    require(host.groupEnabled == (result.outcome == TapeFileOutcome::Loaded), "the group opens exactly on success");
    if (result.outcome == TapeFileOutcome::Loaded)
        require(tape.TapeIndex() == 0, "a loaded tape starts before its first entry");
    if (result.outcome == TapeFileOutcome::Empty)
        require(tape.TapeIndex() == 1, "an empty file leaves the index");
    // The tape counts entries from 1 and the list from 0, so TapeEntries(1) is compared with
    // entries.at(0).
    for (int i = 1; i <= result.lineCount(); ++i)
        require(tape.TapeEntries(i) == result.entries.at(i - 1), "the tape holds what was read");

    const std::int32_t count = tape.TapeCount();
    const std::int32_t index = tape.TapeIndex();
    // Set by hand because a fuzzed file that failed has already left it false, and the check that
    // a missing file disables the group would then pass without LoadTape doing anything.
    host.groupEnabled = true;
    tape.LoadTape(folder, QStringLiteral("missing"));
    require(tape.TapeCount() == count && tape.TapeIndex() == index, "a missing file keeps count and index");
    require(!host.groupEnabled, "a missing file disables the group");
    for (int i = 1; i <= count; ++i)
        require(tape.TapeEntries(i) == result.entries.at(i - 1), "a missing file keeps the entries");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const TapeFileResult result = TapeFile::parse(bytes);
    checkResult(bytes, result);
    // The parser in memory is checked at any size, the way through a file only up to MaxBytes.
    if (bytes.size() <= TapeFile::MaxBytes)
        checkTape(bytes, result);
    return 0;
}
