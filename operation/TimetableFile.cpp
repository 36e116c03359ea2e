/*
 * Turns the text of a timetable into a list of timed stops and back. read() fetches the bytes
 * under a size limit and passes them to parse(), which checks each line by itself and against the
 * stop before it, and gives up at the first that breaks a rule; a caller so gets a whole trip or
 * no stops. encode() writes the stops in the form parse() reads, with timeText() for the times.
 */
#include "operation/TimetableFile.h"

#include "platform/Cp932.h"
#include "platform/RegularFile.h"

#include <optional>

namespace {

// A whole number of at most `digits` digits, nothing else.
std::optional<int> digitsValue(QStringView text, int minDigits, int maxDigits)
{
    // The length limit also keeps the sum below from overflowing; callers here ask for three
    // digits at most. Signs, inner spaces and digits other than ASCII ones are refused.
    if (text.size() < minDigits || text.size() > maxDigits)
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// H:MM or H:MM:SS as seconds; nothing for an empty field, an error otherwise.
struct TimeField
{
    // With `empty` false and no seconds the field is malformed, which is what a plain {} returns;
    // callers must test both members to tell it from an empty field.
    bool empty = false;
    std::optional<std::int32_t> seconds;
};

TimeField timeOf(QStringView field)
{
    field = field.trimmed();
    if (field.isEmpty())
        return {true, std::nullopt};
    const auto parts = field.split(u':');
    if (parts.size() != 2 && parts.size() != 3)
        return {};
    // "7:05" is 7 * 3600 + 5 * 60 = 25500. Minutes and seconds need both digits, so "7:5" is
    // malformed. The latest time, 47:59:59, is 172799.
    const auto hours = digitsValue(parts[0], 1, 2);
    const auto minutes = digitsValue(parts[1], 2, 2);
    const auto seconds = parts.size() == 3 ? digitsValue(parts[2], 2, 2) : std::optional<int>(0);
    if (!hours || !minutes || !seconds || *hours > TimetableFile::MaxHour || *minutes > 59 || *seconds > 59)
        return {};
    return {false, *hours * 3600 + *minutes * 60 + *seconds};
}

TimetableResult refused(int line, const QString &message)
{
    TimetableResult result;
    result.outcome = TimetableOutcome::Refused;
    result.line = line;
    result.message = message;
    return result;
}

} // namespace

TimetableResult TimetableFile::read(const QString &path)
{
    const RegularFile::WholeFile file = RegularFile::readWhole(path, MaxBytes);
    if (file.outcome == RegularFile::WholeFile::Outcome::Read)
        return parse(file.bytes);
    // The outcome stays at its default, NotRead, on every path from here; only the message
    // differs.
    TimetableResult result;
    if (file.outcome == RegularFile::WholeFile::Outcome::TooLarge) {
        result.message = QStringLiteral("%1 KB を超えています").arg(MaxBytes / 1024);
        return result;
    }
    // The failed read is looked at again to find its reason. A missing file leaves the message
    // empty, which is how the caller tells it from one that is there but cannot be read.
    switch (RegularFile::check(path)) {
    case RegularFile::Outcome::Missing:
        break;
    case RegularFile::Outcome::NotRegular:
        result.message = QStringLiteral("通常のファイルではありません（フォルダ、FIFO、デバイスなど）");
        break;
    case RegularFile::Outcome::Refused:
    case RegularFile::Outcome::Opened: // gone unreadable since
        result.message = QStringLiteral("読めません");
        break;
    }
    return result;
}

TimetableResult TimetableFile::parse(const QByteArray &bytes)
{
    // as other readers of our files do, a UTF-8 editor's byte order mark is skipped
    const QString text = Cp932::decode(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    // The two lists grow together: lines[i] is where stops[i] stands in the file, with skipped
    // lines counted.
    QList<TimetableStop> stops;
    QList<int> lines;
    int lineNumber = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        ++lineNumber;
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringView content = line.trimmed();
        if (content.isEmpty() || content.startsWith(u'#'))
            continue;
        const auto fields = content.split(u',');
        if (fields.size() != 3)
            return refused(lineNumber, QStringLiteral("項目が3つ（停留所の位置,着,発）ではありません"));
        const auto position = digitsValue(fields[0].trimmed(), 1, 3);
        if (!position || *position < 1 || *position > MaxPosition)
            return refused(lineNumber, QStringLiteral("停留所の位置が 1 から %1 の数ではありません").arg(MaxPosition));
        // Equal positions are refused too, so a stop can have only one line.
        if (!stops.isEmpty() && *position <= stops.last().position)
            return refused(lineNumber, QStringLiteral("停留所の位置が前の行より後ではありません"));
        const TimeField arrival = timeOf(fields[1]);
        const TimeField departure = timeOf(fields[2]);
        if ((!arrival.empty && !arrival.seconds) || (!departure.empty && !departure.seconds))
            return refused(lineNumber, QStringLiteral("時刻が H:MM か H:MM:SS（時は 0 から %1）ではありません").arg(MaxHour));
        if (arrival.empty && departure.empty)
            return refused(lineNumber, QStringLiteral("着も発も空です"));
        TimetableStop stop;
        stop.position = static_cast<std::int16_t>(*position);
        // An empty time takes the other one: "5,,8:10" gives 29400 for both. The inner 0 is not
        // reached, since a line with both fields empty was refused above.
        stop.arrival = arrival.seconds.value_or(departure.seconds.value_or(0));
        stop.departure = departure.seconds.value_or(stop.arrival);
        if (stop.departure < stop.arrival)
            return refused(lineNumber, QStringLiteral("発が着より前です"));
        // Arriving in the very second the bus left the last stop is allowed. Times do not wrap at
        // midnight: after 23:50 the next stop is written 24:10, as 0:10 would be refused here.
        if (!stops.isEmpty() && stop.arrival < stops.last().departure)
            return refused(lineNumber, QStringLiteral("着が前の停留所の発より前です"));
        stops << stop;
        lines << lineNumber;
    }
    if (stops.size() < 2)
        return refused(0, QStringLiteral("時刻のある停留所が2つ以上ありません"));
    TimetableResult result;
    result.outcome = TimetableOutcome::Loaded;
    result.stops = stops;
    result.lines = lines;
    return result;
}

QString TimetableFile::timeText(std::int32_t seconds)
{
    // 87000 seconds give 87000 / 3600 = 24, 1450 % 60 = 10 and 0, so "24:10:00".
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QByteArray TimetableFile::encode(const QList<TimetableStop> &stops, const QString &heading)
{
    QString text;
    // Line breaks in the heading become spaces; otherwise its second line would lack the # and be
    // read as a stop.
    if (!heading.isEmpty())
        text += QStringLiteral("# ") + QString(heading).replace(u'\r', u' ').replace(u'\n', u' ') + QStringLiteral("\r\n");
    text += QStringLiteral("# 停留所の位置,着,発\r\n");
    // Both times are written even where they are equal, so a field left empty in a file that was
    // read comes out filled. The order of the stops is not checked here.
    for (const TimetableStop &stop : stops)
        text += QString::number(stop.position) + u',' + timeText(stop.arrival) + u',' + timeText(stop.departure) +
                QStringLiteral("\r\n");
    return Cp932::encode(text);
}

QString TimetableFile::fileName(const QString &folder, const QString &routeFileNumber)
{
    return folder + routeFileNumber + QStringLiteral("tt.csv");
}
