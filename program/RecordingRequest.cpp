/*
 * Turns the command line into a recording request, a text saying what is wrong, or nothing. parse
 * walks the arguments once and checks the speed, scale, rate and size as it meets them; what must
 * be given together is checked only after the walk, so the options may come in any order. isOption
 * and parse read the same list of options that take a value, so they agree on which arguments are
 * values.
 */
#include "program/RecordingRequest.h"

#include "board/BoardScale.h"
#include "operation/AutoRun.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace {

using Parsed = std::variant<std::monostate, RecordingRequest, QString>;

const QStringList &optionsWithValue()
{
    static const QStringList options{"--record", "--route", "--speed", "--scale", "--fps", "--size"};
    return options;
}

bool isSpeed(int speed)
{
    return std::find(AutoRun::Speeds.begin(), AutoRun::Speeds.end(), speed) != AutoRun::Speeds.end();
}

bool isScale(double scale)
{
    // A typed decimal need not equal a preset bit for bit, so a difference below 1e-9 counts as a
    // match. A NaN compares false with every preset and is refused.
    return std::any_of(std::begin(BoardScale::kPresets), std::end(BoardScale::kPresets),
                       [scale](double preset) { return std::abs(preset - scale) < 1e-9; });
}

std::optional<RecordingChoice::Size> sizeOf(const QString &text)
{
    if (text == QLatin1String("board"))
        return RecordingChoice::Size::Board;
    if (text == QLatin1String("1280x720"))
        return RecordingChoice::Size::Hd720;
    if (text == QLatin1String("1920x1080"))
        return RecordingChoice::Size::Hd1080;
    return std::nullopt;
}

} // namespace

const char *RecordingRequest::helpText()
{
    return "  --record FILE  record the automatic run of --route with no window on screen\n"
           "                 into FILE (.mp4 or .webm), ending when the trip ends\n"
           "  --route N      the route to run (its N.hy3 and NNtt.csv)\n"
           "  --autorun      run it by its timetable (needed with --record)\n"
           "  --speed S      1, 2, 5, 10 or 60 times the timetable's pace (default 1)\n"
           "  --scale X      the board at 1, 1.5, 2 or 3 times its size (default 1)\n"
           "  --fps N        30 or 60 pictures a second (default 30)\n"
           "  --size S       board, 1280x720 or 1920x1080 (default board)\n";
}

bool RecordingRequest::isOption(const QString &option, bool &takesValue)
{
    takesValue = optionsWithValue().contains(option);
    return takesValue || option == QLatin1String("--autorun");
}

Parsed RecordingRequest::parse(const QStringList &arguments)
{
    // Without --record nothing else is checked: a lone --speed 7 gives no error here.
    if (!arguments.contains(QLatin1String("--record")))
        return std::monostate{};
    RecordingRequest request;
    bool autorun = false;
    // An option given twice keeps its last value: --fps 30 --fps 60 records at 60.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &option = arguments[i];
        if (option == QLatin1String("--autorun")) {
            autorun = true;
            continue;
        }
        if (!optionsWithValue().contains(option))
            continue; // Qt's own, or the program's others
        if (i + 1 >= arguments.size())
            return QStringLiteral("%1 needs a value").arg(option);
        // The increment steps over the value, so the loop does not read it again as an option.
        const QString value = arguments[++i];
        bool number = true;
        if (option == QLatin1String("--record")) {
            request.choice.file = QDir::fromNativeSeparators(value);
        } else if (option == QLatin1String("--route")) {
            request.route = value;
        } else if (option == QLatin1String("--speed")) {
            request.speed = value.toInt(&number);
            // toInt gives 0 for text that is not a number; the flag is tested first, so the
            // message quotes what was typed.
            if (!number || !isSpeed(request.speed))
                return QStringLiteral("--speed takes 1, 2, 5, 10 or 60, not %1").arg(value);
        } else if (option == QLatin1String("--scale")) {
            request.scale = value.toDouble(&number);
            if (!number || !isScale(request.scale))
                return QStringLiteral("--scale takes 1, 1.5, 2 or 3, not %1").arg(value);
        } else if (option == QLatin1String("--fps")) {
            request.choice.framesPerSecond = value.toInt(&number);
            if (!number || std::find(std::begin(RecordingChoice::Rates), std::end(RecordingChoice::Rates),
                                     request.choice.framesPerSecond) == std::end(RecordingChoice::Rates))
                return QStringLiteral("--fps takes 30 or 60, not %1").arg(value);
        } else if (option == QLatin1String("--size")) {
            const std::optional<RecordingChoice::Size> size = sizeOf(value);
            if (!size)
                return QStringLiteral("--size takes board, 1280x720 or 1920x1080, not %1").arg(value);
            request.choice.size = *size;
        }
    }
    // Reached with an empty file when the value given to --record was itself empty.
    if (request.choice.file.isEmpty())
        return QStringLiteral("--record needs a file");
    if (request.route.isEmpty() || !autorun)
        return QStringLiteral("--record records an automatic run: give --route N --autorun");
    // all_of is true for an empty text, which is why the empty route is refused above. With the
    // length test, 00012 passes and 123456 does not.
    const bool routeIsNumber = std::all_of(request.route.begin(), request.route.end(), [](QChar c) { return c.isDigit(); });
    if (!routeIsNumber || request.route.size() > 5)
        return QStringLiteral("--route takes a route number of up to 5 digits, not %1").arg(request.route);
    return request;
}
