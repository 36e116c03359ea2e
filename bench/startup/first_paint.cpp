// Start-up of the unmodified 482 against a bare Qt window showing one line of
// Japanese text in the same face, both run as separate programs, alternately,
// with the same preloaded shim reporting when their windows have painted.
//
//   first_paint [RUNS]            time from starting the program to its first
//                                 painted windows (default 20 runs each)
//   first_paint --memory [RUNS]   peak and resident memory 1.5 s after that
//                                 (default 10 runs each)
//   first_paint --windows         each program's windows and buttons once
//
// The platform is the caller's: QT_QPA_PLATFORM=offscreen, or xcb with a
// DISPLAY (xvfb-run -a -s '-screen 0 1280x1024x24' first_paint).
//
// 482 runs among the demo routes, as a copy in a fresh folder with HOME and
// XDG_CONFIG_HOME there too, so no settings file of the user's or of the build
// tree is read, and the shim ends it before it could write one.
#include "bench/Spread.h"

#include <QGuiApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>

namespace {

// The longest one run may take from its start to its end; a memory run gets kSettleMs on top.
constexpr int kPaintDeadlineMs = 30000;
// Handed to the shim in memory mode, added to the deadline and printed in the heading, so the
// three stay in step.
constexpr int kSettleMs = 1500;
// A short rest between runs, so one program's exit is not in the next's start.
constexpr int kGapMs = 100;
// Serves as the label, as the file name of the copy and as the stem of the .in4 file that
// reportStrayFiles looks for.
const char *const kBoardName = "482";

// CLOCK_MONOTONIC is one clock for the whole system, so a time stamp taken in the child can be
// subtracted from one taken here. It also does not jump when the wall clock is set.
long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void say(const QString &text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    // Flushed line by line, so that results appear at once even when the output is a pipe.
    std::fflush(stdout);
}

void complain(const QString &text)
{
    std::fputs(("first_paint: " + text + '\n').toUtf8().constData(), stderr);
}

// One of the two programs compared: the name it is printed under, the file to start and the folder
// it starts in.
struct Subject
{
    QString label;
    QString program;
    QString workFolder;
};

// What one run reported. A figure stays empty if its line never came, and the run counts only
// while failure is empty. Lines that parseLine does not know are kept in otherLines, which
// windows() prints.
struct RunResult
{
    std::optional<double> paintMs;
    std::optional<double> constructedMs;
    std::optional<double> peakKb;
    std::optional<double> residentKb;
    QStringList otherLines;
    QString failure;
};

// Owns the fresh folder and the environment that the children of both programs get. prepare() must
// have succeeded before run() is called, and the folder goes with the session.
class Session
{
public:
    bool prepare(bool memory, bool geometry);
    QString platform() const { return m_platform; }
    const Subject &bare() const { return m_bare; }
    const Subject &board() const { return m_board; }
    RunResult run(const Subject &subject) const;
    void reportStrayFiles() const;

private:
    QTemporaryDir m_folder;
    QString m_platform;
    QProcessEnvironment m_environment;
    Subject m_bare;
    Subject m_board;
    bool m_memory = false;
};

bool Session::prepare(bool memory, bool geometry)
{
    m_memory = memory;
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    const QString fullPlatform = platform.isEmpty() ? QStringLiteral("xcb") : platform;
    // A platform may carry options after a colon, as in xcb:name=value. The children get the whole
    // text; the part before the colon picks the aim and is printed.
    m_platform = fullPlatform.section(u':', 0, 0);
    if (!m_folder.isValid()) {
        complain("cannot make a temporary folder: " + m_folder.errorString());
        return false;
    }
    const QString home = m_folder.filePath(QStringLiteral("home"));
    const QString appFolder = m_folder.filePath(QStringLiteral("app"));
    const QString boardCopy = QDir(appFolder).filePath(QLatin1String(kBoardName));
    // The order counts: the app folder must exist before the program is copied into it.
    // QFile::copy does not overwrite, which a fresh folder never asks of it.
    if (!QDir().mkpath(home + QStringLiteral("/.config")) || !QDir().mkpath(appFolder) ||
        !QFile::copy(QStringLiteral(LUMICA_BENCH_BOARD), boardCopy)) {
        complain("cannot prepare " + m_folder.path());
        return false;
    }
    m_bare = {QStringLiteral("bare window"), QStringLiteral(LUMICA_BENCH_BARE), home};
    m_board = {QLatin1String(kBoardName), boardCopy, QStringLiteral(LUMICA_BENCH_ROUTES)};

    m_environment = QProcessEnvironment::systemEnvironment();
    const QString preload = m_environment.value(QStringLiteral("LD_PRELOAD"));
    // The shim goes in front and a caller's own preloads stay behind it, separated by a colon; the
    // loader looks through them in that order.
    m_environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(LUMICA_BENCH_SHIM_FILE) +
                                                           (preload.isEmpty() ? QString() : u':' + preload));
    m_environment.insert(QStringLiteral("LUMICA_BENCH_SHIM"), QStringLiteral("1"));
    m_environment.insert(QStringLiteral("LUMICA_BENCH_EXIT"), QStringLiteral("1"));
    m_environment.insert(QStringLiteral("LUMICA_BENCH_PHASES"), QStringLiteral("1"));
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), fullPlatform);
    m_environment.insert(QStringLiteral("HOME"), home);
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    if (!m_environment.contains(QStringLiteral("SDL_AUDIODRIVER")))
        m_environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    // The environment starts as a copy of the caller's, so a value left there would switch on a
    // mode that was not asked for. Both are removed first and set again only for their mode.
    m_environment.remove(QStringLiteral("LUMICA_BENCH_SETTLE_MS"));
    m_environment.remove(QStringLiteral("LUMICA_BENCH_GEOMETRY"));
    if (memory)
        m_environment.insert(QStringLiteral("LUMICA_BENCH_SETTLE_MS"), QString::number(kSettleMs));
    if (geometry)
        m_environment.insert(QStringLiteral("LUMICA_BENCH_GEOMETRY"), QStringLiteral("1"));
    return true;
}

// Sorts one line of the child's output into the result. Time stamps become milliseconds since the
// start: with startNs at 5,000,000,000, "painted 5120000000" gives 120 ms. A known word with the
// wrong number of fields is kept as an ordinary line.
void parseLine(const QByteArray &line, long long startNs, RunResult &result)
{
    const QList<QByteArray> words = line.split(' ');
    if (words.value(0) == "painted" && words.size() == 2)
        result.paintMs = static_cast<double>(words[1].toLongLong() - startNs) / 1e6;
    else if (words.value(0) == "constructed" && words.size() == 2)
        result.constructedMs = static_cast<double>(words[1].toLongLong() - startNs) / 1e6;
    else if (words.value(0) == "memory" && words.size() == 3) {
        result.peakKb = words[1].toDouble();
        result.residentKb = words[2].toDouble();
    } else
        result.otherLines << QString::fromUtf8(line);
}

RunResult Session::run(const Subject &subject) const
{
    RunResult result;
    QProcess child;
    child.setProgram(subject.program);
    child.setWorkingDirectory(subject.workFolder);
    child.setProcessEnvironment(m_environment);
    const QString errors = m_folder.filePath(QStringLiteral("stderr.txt"));
    // Messages go to a file, so they do not mix with the report lines on standard output and
    // cannot fill a pipe that nobody reads. The file is emptied at each start, so it holds this
    // run's messages.
    child.setStandardErrorFile(errors);
    // The shim ends the child right after its last line: read until then.
    const long long deadlineNs = monotonicNs() + (kPaintDeadlineMs + (m_memory ? kSettleMs : 0)) * 1000000LL;
    // Taken right before start(), so creating the process and loading its libraries are part of
    // the measured time.
    const long long startNs = monotonicNs();
    child.start();
    for (;;) {
        // Takes whole lines only; half a line stays in the buffer until the rest has come.
        while (child.canReadLine())
            parseLine(child.readLine().trimmed(), startNs, result);
        const long long leftNs = deadlineNs - monotonicNs();
        if (child.state() == QProcess::NotRunning || leftNs <= 0)
            break;
        // Returns early when output arrives or the child ends, and the loop then looks again. The
        // added millisecond rounds up, so a remainder below 1 ms is not a wait of zero.
        child.waitForReadyRead(static_cast<int>(leftNs / 1000000 + 1));
    }
    // A last piece without a line end is never seen by canReadLine and is picked up here.
    if (const QByteArray rest = child.readAll().trimmed(); !rest.isEmpty())
        parseLine(rest, startNs, result);
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished(5000);
        result.failure = subject.label + " did not end in time";
    }
    // Testing residentKb is enough for the memory figures, since parseLine sets it together with
    // peakKb. measure() relies on this when it reads the optionals without a test of its own.
    auto complete = [&] { return result.paintMs && (!m_memory || result.residentKb); };
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        result.failure = subject.label + " ended with status " + QString::number(child.exitCode());
    if (!complete())
        result.failure = subject.label + " did not report " + (result.paintMs ? "its memory" : "a first paint");
    if (!result.failure.isEmpty()) {
        QFile log(errors);
        // The end of the log is kept, at most 2,000 bytes, so a talkative program does not flood
        // the terminal.
        if (log.open(QIODevice::ReadOnly))
            result.failure += "; its messages:\n" + QString::fromUtf8(log.readAll().right(2000));
    }
    return result;
}

// Anything 482 leaves in its fresh folders, a settings file above all, would
// mean a run was not as clean as it should be.
void Session::reportStrayFiles() const
{
    QStringList stray;
    // Hidden is needed to see names that begin with a dot. The program's copy and stderr.txt are
    // put there by the session itself and are left out below.
    QDirIterator it(m_folder.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path != m_board.program && QFileInfo(path).fileName() != QLatin1String("stderr.txt"))
            stray << QDir(m_folder.path()).relativeFilePath(path);
    }
    if (!stray.isEmpty())
        say("  note: the programs wrote into their fresh folders: " + stray.join(QStringLiteral(", ")));
    // This is the folder of the program that was copied, not of the copy, so a file found here
    // gets a note and does not spoil the runs.
    const QString beside = QFileInfo(QStringLiteral(LUMICA_BENCH_BOARD)).absolutePath() + u'/' +
                           QLatin1String(kBoardName) + QStringLiteral(".in4");
    if (QFileInfo::exists(beside))
        say("  note: " + beside + " exists; these runs did not read it (482 ran as a copy in a fresh folder)");
}

double median(const QList<double> &values)
{
    return spreadOf(values).median;
}

// The list is taken by value, so scaling it leaves the caller's figures as they were.
QString spread(QList<double> values, double scale, const char *unit)
{
    for (double &value : values)
        value *= scale;
    return describe(spreadOf(values), unit, 1);
}

QString padded(const QString &label)
{
    // "bare window:" has 12 characters, so 13 leaves one space after it. memory() indents its
    // second line by the same 13.
    return (label + u':').leftJustified(13);
}

// The figures of one program over the counted runs. constructed can be shorter than paint, as that
// line is optional; peak and resident grow together.
struct Figures
{
    QList<double> paint;
    QList<double> constructed;
    QList<double> peak;
    QList<double> resident;
};

// One warm-up run of each, then the two alternately.
bool measure(const Session &session, int runs, Figures &bare, Figures &board)
{
    // Round -1 is the warm-up: 20 runs start each program 21 times. Its figures are dropped, but a
    // failure in it still ends the measurement.
    for (int i = -1; i < runs; ++i) {
        // Taking turns within a round spreads a slow change in the machine's load over both
        // programs instead of putting it on one.
        for (const Subject *subject : {&session.bare(), &session.board()}) {
            QThread::msleep(kGapMs);
            const RunResult result = session.run(*subject);
            // One failed run gives up the whole measurement, so no median is printed from part of
            // the runs. Past this test paintMs is known to be set.
            if (!result.failure.isEmpty()) {
                complain(result.failure);
                return false;
            }
            if (i < 0)
                continue;
            // Comparing addresses works because bare() and board() return references to the
            // session's members; returned by value, they would never match.
            Figures &figures = subject == &session.bare() ? bare : board;
            figures.paint << *result.paintMs;
            if (result.constructedMs)
                figures.constructed << *result.constructedMs;
            if (result.residentKb) {
                figures.peak << *result.peakKb;
                figures.resident << *result.residentKb;
            }
        }
    }
    return true;
}

int firstPaint(Session &session, int runs)
{
    Figures bare, board;
    if (!measure(session, runs, bare, board))
        return 1;
    // Medians keep a single slow run from moving the result: 180 ms against 150 ms gives 1.20. The
    // ratio is printed beside the aim and does not change the exit status.
    const double ratio = median(board.paint) / median(bare.paint);
    say(QStringLiteral("first paint, %1 runs each after a warm-up, alternated, platform %2")
            .arg(runs)
            .arg(session.platform()));
    say("  " + padded(session.bare().label) + spread(bare.paint, 1.0, "ms"));
    say("  " + padded(session.board().label) + spread(board.paint, 1.0, "ms"));
    QString aim = QStringLiteral("no aim for this platform");
    if (session.platform() == QLatin1String("offscreen"))
        aim = QStringLiteral("aim: at most 1.4 offscreen");
    else if (session.platform() == QLatin1String("xcb"))
        aim = QStringLiteral("aim: at most 1.25 under Xvfb");
    say(QStringLiteral("  ratio of medians: %1 (%2)").arg(ratio, 0, 'f', 2).arg(aim));
    // Printed only if both programs reported this phase, since the median of an empty list would
    // mean nothing.
    if (!bare.constructed.isEmpty() && !board.constructed.isEmpty())
        say(QStringLiteral("  of which to the application object (libraries loaded, Qt set up): "
                           "bare window %1 ms, 482 %2 ms (medians)")
                .arg(median(bare.constructed), 0, 'f', 1)
                .arg(median(board.constructed), 0, 'f', 1));
    session.reportStrayFiles();
    return 0;
}

int memory(Session &session, int runs)
{
    Figures bare, board;
    if (!measure(session, runs, bare, board))
        return 1;
    // The kernel gives VmHWM and VmRSS in units of 1,024 bytes, so 51,200 become 50 MiB. The
    // ratios below use the unscaled figures, as the unit cancels out.
    constexpr double kMiB = 1.0 / 1024.0;
    say(QStringLiteral("memory %1 ms after the first paint, %2 runs each after a warm-up, platform %3")
            .arg(kSettleMs)
            .arg(runs)
            .arg(session.platform()));
    for (const auto &[label, figures] : {std::pair{session.bare().label, &bare}, {session.board().label, &board}}) {
        say("  " + padded(label) + "peak (VmHWM) " + spread(figures->peak, kMiB, "MiB"));
        say("  " + QString(13, u' ') + "resident (VmRSS) " + spread(figures->resident, kMiB, "MiB"));
    }
    say(QStringLiteral("  ratio of medians: resident %1 (aim: at most 1.2), peak %2")
            .arg(median(board.resident) / median(bare.resident), 0, 'f', 2)
            .arg(median(board.peak) / median(bare.peak), 0, 'f', 2));
    session.reportStrayFiles();
    return 0;
}

// Starts each program once with no warm-up, so the paint time shown can include a cold start and
// is not comparable with that of firstPaint().
int windows(Session &session)
{
    for (const Subject *subject : {&session.bare(), &session.board()}) {
        const RunResult result = session.run(*subject);
        if (!result.failure.isEmpty()) {
            complain(result.failure);
            return 1;
        }
        say(subject->label + QStringLiteral(", painted after %1 ms:").arg(*result.paintMs, 0, 'f', 1));
        for (const QString &line : result.otherLines)
            say("  " + line);
    }
    session.reportStrayFiles();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // The options are taken out first, so they may stand before or after the number; what remains
    // should be RUNS alone.
    const bool memoryMode = args.removeAll(QStringLiteral("--memory")) > 0;
    const bool windowsMode = args.removeAll(QStringLiteral("--windows")) > 0;
    bool numeric = true;
    // numeric stays true when no number is given, and toInt clears it for text such as "abc".
    const int runs = args.isEmpty() ? (memoryMode ? 10 : 20) : args.first().toInt(&numeric);
    if (args.size() > 1 || !numeric || runs < 1 || (memoryMode && windowsMode)) {
        complain("usage: first_paint [--memory] [RUNS] | first_paint --windows");
        // Status 2 means the call or its surroundings were wrong; 1 means that preparing or a run
        // failed.
        return 2;
    }
    // Checked before QGuiApplication is constructed, because Qt ends the process there if it
    // cannot load a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        complain("no platform: set QT_QPA_PLATFORM=offscreen, or run under "
                 "xvfb-run -a -s '-screen 0 1280x1024x24'");
        return 2;
    }
    // An X server resets when its last client leaves, and a program started
    // meanwhile waits for that; a desktop always has clients. Holding a
    // connection here keeps the display as a user's is.
    QGuiApplication app(argc, argv);
    // Lives on main's stack, so the temporary folder is removed on each return below, after the
    // mode has printed its notes on stray files.
    Session session;
    if (!session.prepare(memoryMode, windowsMode))
        return 1;
    if (windowsMode)
        return windows(session);
    return memoryMode ? memory(session, runs) : firstPaint(session, runs);
}
