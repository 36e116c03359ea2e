/*
 * Runs the commands that convert, check and derive files from bus fare files. run() picks a
 * command by the first argument and hands it the rest; the command answers a request for help,
 * counts its arguments, loads its input and returns an ExitCode. Printed text gathers in out and
 * complaints in err, both only ever appended to here. The helpers report their own failures
 * through error() and give back a code or false, so callers pass the result on without a second
 * message. encode and tape build all their bytes in memory and write them last, through
 * writeOutput().
 */
#include "tools/hy3tool/Hy3Tool.h"

#include "tools/hy3tool/FareFileCheck.h"
#include "tools/hy3tool/OutputFile.h"
#include "tools/hy3tool/ReadingsCheck.h"
#include "sound/ReadingsOutput.h"
#include "tools/hy3tool/RouteCsv.h"
#include "tools/hy3tool/StarterTape.h"
#include "tools/hy3tool/gtfs/GtfsCommand.h"
#include "platform/Cp932.h"
#include "platform/OpenJTalkAnalysis.h"
#include "platform/RegularFile.h"
#include "platform/SafeFileGroup.h"
#include "sound/ReadingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The longest fare file the program reads whole: its count and the table's
// rows, each with the longest name a 16-bit length allows.
constexpr qint64 MaxFareFileBytes = 2 + qint64(FareFile::kTableRows) * FareFile::recordSize(0xFFFF);

const char *const GeneralHelp =
    "Usage: hy3tool COMMAND ARGUMENTS\n"
    "Makes, reads and checks the \".hy3\" fare files of the fare board simulator.\n"
    "\n"
    "  encode ROUTE.csv OUT.hy3   make a fare file from a CSV route\n"
    "  decode IN.hy3              write a fare file as CSV to standard output\n"
    "  check IN.hy3               report the record count, the start sections\n"
    "                             that load and every irregularity\n"
    "  tape ROUTE.hy3 OUT.csv     write a starter announcement file (NNtp.csv)\n"
    "                             from the fare file's stop names\n"
    "  gtfs list|import FEED ...  routes from a GTFS-JP feed (gtfs --help)\n"
    "  readings check FARE.hy3 [readings.csv]\n"
    "                             list the stop names whose reading aloud\n"
    "                             the reading table does not settle\n"
    "\n"
    "hy3tool COMMAND --help tells more about one command; hy3tool --version\n"
    "prints the version.\n"
    "Exit codes: 0 done, 1 check found irregularities, 2 wrong usage,\n"
    "3 the input was refused, 4 a file could not be read or written.\n";

// encode() keeps the promise about an existing OUT.hy3 by returning on every refusal before it
// reaches writeOutput().
const char *const EncodeHelp =
    "Usage: hy3tool encode ROUTE.csv OUT.hy3\n"
    "Reads a route in UTF-8 CSV (RFC 4180 quoting, a byte order mark allowed):\n"
    "a header row, then one row per stop in the order the bus passes them:\n"
    "  StopName,TicketNumber,Column1,...,ColumnN      (N up to 150)\n"
    "Columns 1 to 60 are the fares for numbered tickets 1 to 60 (0: no fare).\n"
    "Missing trailing columns and empty number fields are 0. At most 301 stops.\n"
    "Numbers are whole, -32768 to 32767; names must fit code page 932.\n"
    "Any fault is reported with its line and column, exit code 3, and no\n"
    "output file is written (an existing OUT.hy3 stays as it was); so is a CSV\n"
    "without a stop, whose fare file the program would refuse.\n";

const char *const DecodeHelp =
    "Usage: hy3tool decode IN.hy3\n"
    "Writes the fare file as CSV (UTF-8, LF line ends) to standard output, in the\n"
    "form encode reads: encoding the output again gives the same file for any\n"
    "file that check finds regular. The records are those the program would\n"
    "read, as far as the file holds them; the count it declares and every\n"
    "irregularity are reported on standard error.\n";

// The numbers are written out by hand: 301 is TableRows in FareFileCheck.cpp and 20 is
// FareFileCheck::kListedPerKind, so a change there needs one here.
const char *const CheckHelp =
    "Usage: hy3tool check IN.hy3\n"
    "Prints the record count, the start sections that would load, and every\n"
    "irregularity: a count of 0 or below, more than 301 records, fewer records\n"
    "than declared, bytes after the last record, names that would not come back\n"
    "the same, names longer than the strip can show. At most 20 of each kind\n"
    "are listed, with a count of the rest. Exit code 0 when there is none,\n"
    "1 otherwise.\n"
    "A save of the file's folder that was cut short (an import killed part way)\n"
    "is first finished, or undone, and said so; exit code 4 when it can be\n"
    "neither, every copy then kept.\n";

const char *const TapeHelp =
    "Usage: hy3tool tape ROUTE.hy3 OUT.csv\n"
    "Writes an announcement file for the route, in code page 932 with CR LF line\n"
    "ends, one announcement a line: \"text\",step flag,sound flag. The first is\n"
    "an opening announcement naming the last stop; then one \"次は、NAMEです。\"\n"
    "per stop from the second on, with step flag 1 (announcing it also steps the\n"
    "board) and sound flag 1, the last stop's 3. The names stay as the board\n"
    "shows them: the program speaks them by the reading table readings.csv\n"
    "beside the announcements. When the fare file lies in another folder with a\n"
    "readings.csv of its own, the rows for the route's names are added to the\n"
    "one beside OUT.csv (a name it has keeps its reading); both files change\n"
    "together or not at all. A stop name that an\n"
    "announcement cannot hold (a double quotation mark or a line break in it)\n"
    "is reported with its stop number, exit code 3, and no file is written.\n";

// The three kinds of result come from ReadingsCheck::describe(), whose labels "differs:" and "no
// row:" this text repeats; a name without an analysis is listed under a label of its own and also
// gives exit code 1.
const char *const ReadingsHelp =
    "usage: hy3tool readings check FARE.hy3 [readings.csv]\n"
    "Reads every stop name of the fare file through Open JTalk's text analysis\n"
    "as the program speaks it, in the announcement \"次は、NAMEです。\" with the\n"
    "readings of the table put in (default: readings.csv beside FARE.hy3), and\n"
    "lists, once a name:\n"
    "  differs:  a name whose row gives a reading Open JTalk does not say (one it\n"
    "            speaks as another sound: かわへ as カワエ)\n"
    "  no row:   a name no row reaches, with the reading Open JTalk gives it\n"
    "Write a listed name into readings.csv as NAME,READING (in kana), or as\n"
    "NAME, with no reading when Open JTalk reads it right. A name a shorter\n"
    "name's row reaches (東町 for 東町五丁目) is taken as the table says.\n"
    "Exit codes: 0 nothing listed, 1 names listed, 2 wrong usage, 4 a file could\n"
    "not be read or Open JTalk is not installed.\n";


} // namespace

// The option counts at any position, so "encode a.csv --help" prints the help and writes nothing.
bool Hy3Tool::wantsHelp(const QStringList &arguments)
{
    return arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"));
}

// The commands get the arguments without their own name, so arguments[0] in them is the first
// file, or for readings its subcommand. A second run on the same object adds to the text the first
// one left in out and err.
int Hy3Tool::run(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return usage(QStringLiteral("no command given"));
    const QString command = arguments.first();
    const QStringList rest = arguments.mid(1);
    if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help")) {
        out += GeneralHelp;
        return Success;
    }
    if (command == QLatin1String("--version")) {
        // The literals and the two macros join at compile time, so both macros must expand to
        // string literals.
        out += "hy3tool (" LUMICA_SHARE_NAME ") " LUMICA_VERSION "\n";
        return Success;
    }
    if (command == QLatin1String("encode"))
        return encode(rest);
    if (command == QLatin1String("decode"))
        return decode(rest);
    if (command == QLatin1String("check"))
        return check(rest);
    if (command == QLatin1String("tape"))
        return tape(rest);
    if (command == QLatin1String("readings"))
        return readings(rest);
    // The arguments after gtfs go on unexamined, a --help among them included.
    if (command == QLatin1String("gtfs"))
        return GtfsCommand(out, err).run(rest);
    return usage(QStringLiteral("unknown command \"%1\"").arg(command));
}

int Hy3Tool::encode(const QStringList &arguments)
{
    // Asked before the arguments are counted; otherwise "encode --help", with its single argument,
    // would end as wrong usage.
    if (wantsHelp(arguments)) {
        out += EncodeHelp;
        return Success;
    }
    if (arguments.size() != 2)
        return usage(QStringLiteral("encode takes ROUTE.csv and OUT.hy3"));
    QByteArray csv;
    // The code is passed on as it is: InputRefused for a CSV above the limit, FileError for one
    // that cannot be read.
    if (const int read = readFile(arguments[0], RouteCsv::MaxFileBytes, csv); read != Success)
        return read;
    const RouteCsvResult route = RouteCsv::parse(csv);
    // A parse error is looked at before the empty list, so a faulty CSV is reported with its own
    // fault and not as one without a stop.
    if (!route.error.isEmpty()) {
        error(arguments[0] + QStringLiteral(": ") + route.error);
        return InputRefused;
    }
    // a fare file without a stop is one the program and check refuse: the
    // old one is worth more
    if (route.records.isEmpty()) {
        error(arguments[0] + QStringLiteral(": the CSV holds no stop; nothing was written"));
        return InputRefused;
    }
    return writeOutput({{arguments[1], FareFile::encode(route.records)}});
}

// Works on the open device instead of going through readFile(), so MaxFareFileBytes does not
// apply: inspect() takes the records one by one and stops at the count or the end of the file.
// Irregularities do not change the exit code here; only check turns them into Irregular.
int Hy3Tool::decode(const QStringList &arguments)
{
    if (wantsHelp(arguments)) {
        out += DecodeHelp;
        return Success;
    }
    if (arguments.size() != 1)
        return usage(QStringLiteral("decode takes one IN.hy3"));
    QFile file(arguments[0]);
    if (!openFile(file))
        return FileError;
    const FareFileReport report = FareFileCheck::inspect(file);
    // These lines go to err and the CSV to out, so output sent to a file holds nothing but CSV.
    for (const QString &line : report.irregularities)
        error(arguments[0] + QStringLiteral(": ") + line);
    out += RouteCsv::write(report.records);
    return Success;
}

int Hy3Tool::check(const QStringList &arguments)
{
    if (wantsHelp(arguments)) {
        out += CheckHelp;
        return Success;
    }
    if (arguments.size() != 1)
        return usage(QStringLiteral("check takes one IN.hy3"));
    // a save of the route's folder that was cut short is finished or undone
    // first, so the file checked is the one the program will read
    const SafeFileGroup::Recovery recovery = SafeFileGroup::recoverBeside(arguments[0]);
    // After a failed recovery the messages are errors; after a finished or undone save they are
    // plain news and go to out ahead of the report.
    for (const QString &line : recovery.messages) {
        if (recovery.failed())
            error(line);
        else
            out += line.toUtf8() + '\n';
    }
    QFile file(arguments[0]);
    if (!openFile(file))
        return FileError;
    const FareFileReport report = FareFileCheck::inspect(file);
    out += FareFileCheck::describe(report).toUtf8();
    // The report is printed even after a failed recovery, but FileError then takes the place of
    // Success or Irregular: the file examined may not be the one a completed save would leave.
    if (recovery.failed())
        return FileError;
    return report.regular() ? Success : Irregular;
}

// The fare file is read once, and the same bytes serve both the announcements and the search for
// readings. The announcement file opens the list, carryReadings() may add a table to it, and one
// writeOutput() call commits the list as a group.
int Hy3Tool::tape(const QStringList &arguments)
{
    if (wantsHelp(arguments)) {
        out += TapeHelp;
        return Success;
    }
    if (arguments.size() != 2)
        return usage(QStringLiteral("tape takes ROUTE.hy3 and OUT.csv"));
    QByteArray bytes;
    if (const int read = readFile(arguments[0], MaxFareFileBytes, bytes); read != Success)
        return read;
    const StarterTapeResult starter = StarterTape::fromFareFile(bytes);
    if (!starter.error.isEmpty()) {
        error(arguments[0] + QStringLiteral(": ") + starter.error);
        return InputRefused;
    }
    QList<OutputFile> files{{arguments[1], starter.bytes}};
    QString readingsLine;
    // Success is 0, so any other code ends the command here, before a file has been written.
    if (const int code = carryReadings(arguments[0], arguments[1], bytes, files, readingsLine))
        return code;
    if (const int code = writeOutput(files))
        return code;
    // carryReadings() fills this line before the write takes place, so it is printed only once the
    // write has succeeded.
    if (!readingsLine.isEmpty())
        out += readingsLine.toUtf8() + '\n';
    return Success;
}

namespace {

// Gives the names in file order with repeats kept, as Unicode text, the form the reading table is
// searched with. A last record cut off by the end of the file is among them.
QStringList stopNamesOf(const QByteArray &fareFile)
{
    QStringList names;
    // The loop's reference to the records member keeps the whole temporary report alive until the
    // loop ends.
    for (const FareRecord &record : FareFileCheck::inspect(fareFile).records)
        names << Cp932::decode(record.StopName);
    return names;
}

// Builds the path without looking whether the file exists. A bare file name has "." as its folder,
// so the table is then sought in the current directory.
QString readingsBeside(const QString &file)
{
    return QFileInfo(file).dir().filePath(ReadingsFile::fileName({}));
}

} // namespace

// The rows a table beside the fare file holds for the route's names (their
// own, and those of names inside them) go to the table beside the
// announcements, where the program looks: a file added to the group.
int Hy3Tool::carryReadings(const QString &fareFile, const QString &tapeFile, const QByteArray &fareBytes,
                           QList<OutputFile> &files, QString &line)
{
    const QString from = readingsBeside(fareFile);
    const QString to = readingsBeside(tapeFile);
    // Canonical paths see through links and differing spellings of one folder. The canonical path
    // of a missing file is empty: with both tables missing the two are equal and there is nothing
    // to carry, while with only the target missing they differ and the work goes on.
    if (QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath())
        return Success;
    const ReadingsFileResult known = ReadingsFile::read(from);
    // A source table that is missing or cannot be read is no error: the announcements are written
    // without readings.
    if (known.outcome != ReadingsFileOutcome::Read)
        return Success;
    QList<ReadingTable::Row> rows;
    // A row can be collected more than once: the row for 東町 may be found for the stop 東町 and again
    // for 東町五丁目.
    for (const QString &name : stopNamesOf(fareBytes)) {
        for (const ReadingTable::Match &match : known.table.matches(name))
            rows << known.table.rows().at(match.row);
    }
    if (rows.isEmpty())
        return Success;
    ReadingsUpdate update;
    QString problem;
    // The target table's new content comes back in update.bytes, to be written with the
    // announcements. A failure here makes tape() stop, so the announcement file is not written
    // either.
    if (!updatedReadings(to, rows, false, update, problem)) {
        error(problem);
        return FileError;
    }
    // With 0 added and 0 replaced the table stays out of the group and is not rewritten; the line
    // below is still set, so the user hears the result.
    if (update.added + update.replaced > 0)
        files << OutputFile{to, update.bytes};
    line = describeReadings(to, update);
    return Success;
}

int Hy3Tool::readings(const QStringList &arguments)
{
    if (wantsHelp(arguments)) {
        out += ReadingsHelp;
        return Success;
    }
    // The empty list is tested first because first() needs an element.
    if (arguments.isEmpty() || arguments.first() != QLatin1String("check"))
        return usage(QStringLiteral("readings takes the command check"));
    // The word check is itself counted, so a size of 2 means the fare file alone and 3 the fare
    // file with a table.
    if (arguments.size() != 2 && arguments.size() != 3)
        return usage(QStringLiteral("readings check takes FARE.hy3 and, if you like, readings.csv"));
    return checkReadings(arguments[1], arguments.size() == 3 ? arguments[2] : readingsBeside(arguments[1]));
}

// Loads both files before looking for Open JTalk, so a bad path is reported even where it is not
// installed. The result is Irregular as soon as one name is listed.
int Hy3Tool::checkReadings(const QString &fareFile, const QString &tableFile)
{
    QByteArray bytes;
    if (const int read = readFile(fareFile, MaxFareFileBytes, bytes); read != Success)
        return read;
    const ReadingsFileResult table = ReadingsFile::read(tableFile);
    // Only NotRead ends the command. A Missing table goes on as one without rows, and the heading
    // then says "no such file" in place of the number of rows.
    if (table.outcome == ReadingsFileOutcome::NotRead) {
        error(tableFile + QStringLiteral(": not a regular file of at most 4 MB that can be read"));
        return FileError;
    }
    const OpenJTalkInstall install = OpenJTalkInstall::system();
    if (!install.isComplete()) {
        error(QStringLiteral("Open JTalk is not installed (open-jtalk, open-jtalk-mecab-naist-jdic, "
                             "hts-voice-nitech-jp-atr503-m001)"));
        return FileError;
    }
    // Bad lines are reported on err and leave the exit code alone; the remaining rows are used.
    for (int line : table.badLines)
        error(QStringLiteral("%1: line %2 is no row (NAME,READING): skipped").arg(tableFile).arg(line));

    const QStringList names = stopNamesOf(bytes);
    const OpenJTalkAnalysis analysis(install);
    // The lambda holds analysis by reference, which is enough because run() calls it only while it
    // is working through the names.
    const QList<ReadingsCheck::Entry> found =
        ReadingsCheck::run(names, table.table, [&](const QString &text) { return analysis.read(text); });
    QStringList lines;
    // The number of stop names counts repeats and empty names, whereas run() takes a name once and
    // skips empty ones: for A, A, B the heading says 3, and at most 2 are listed.
    lines << QStringLiteral("%1: %2 stop names; readings from %3 (%4)")
                 .arg(fareFile)
                 .arg(names.size())
                 .arg(tableFile,
                      table.outcome == ReadingsFileOutcome::Missing ? QStringLiteral("no such file")
                                                                    : QStringLiteral("%1 rows").arg(table.table.size()));
    for (const ReadingsCheck::Entry &entry : found)
        lines << ReadingsCheck::describe(entry);
    lines << (found.isEmpty() ? QStringLiteral("every name is read as the table says")
                              : QStringLiteral("%1 names listed").arg(found.size()));
    out += lines.join(u'\n').toUtf8() + '\n';
    return found.isEmpty() ? Success : Irregular;
}

int Hy3Tool::writeOutput(const QList<OutputFile> &files)
{
    QString problem;
    QStringList notes;
    const bool written = writeOutputFiles(files, problem, notes);
    // Notes are printed before success is tested, since an earlier save may have been recovered
    // even when this write then fails.
    for (const QString &note : notes)
        out += note.toUtf8() + '\n';
    if (written)
        return Success;
    error(problem);
    return FileError;
}

// Returns the code so that a command can report wrong usage and leave in one statement.
int Hy3Tool::usage(const QString &problem)
{
    error(problem);
    err += "Try: hy3tool --help\n";
    return UsageError;
}

// On true the file is left open for the caller; on false the reason is already in err, and the
// caller only has to return FileError.
bool Hy3Tool::openFile(QFile &file)
{
    switch (RegularFile::openForReading(file)) {
    case RegularFile::Outcome::Opened:
        return true;
    case RegularFile::Outcome::Missing:
        error(file.fileName() + QStringLiteral(": no such file"));
        return false;
    case RegularFile::Outcome::NotRegular:
        error(file.fileName() + QStringLiteral(": not a regular file"));
        return false;
    case RegularFile::Outcome::Refused:
        // Refused leaves the switch for the general message below it.
        break;
    }
    error(file.fileName() + QStringLiteral(": cannot be opened for reading"));
    return false;
}

// Opens the file once just to learn why it might fail, since openFile() tells a missing file from
// one that is not regular, while readWhole() has only NotReadable for both. The probe is closed
// because readWhole() takes the path, not the open file. bytes is changed only on Success.
int Hy3Tool::readFile(const QString &path, qint64 limit, QByteArray &bytes)
{
    QFile probe(path);
    if (!openFile(probe))
        return FileError;
    probe.close();
    RegularFile::WholeFile read = RegularFile::readWhole(path, limit);
    switch (read.outcome) {
    case RegularFile::WholeFile::Outcome::Read:
        bytes = std::move(read.bytes);
        return Success;
    case RegularFile::WholeFile::Outcome::TooLarge:
        error(path + QStringLiteral(": larger than a fare file can hold (%1 bytes at most)").arg(limit));
        return InputRefused;
    case RegularFile::WholeFile::Outcome::NotReadable:
        break;
    }
    error(path + QStringLiteral(": cannot be read"));
    return FileError;
}

// Gives every complaint the program's name, as UTF-8 with a line end, so callers pass text without
// either.
void Hy3Tool::error(const QString &text)
{
    err += "hy3tool: " + text.toUtf8() + '\n';
}
