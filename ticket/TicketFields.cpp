/*
 * Parses templates such as "R{route:3}-{date:yy}" and fills them with a ticket's values. One
 * walker reads every template and hands literal characters and checked placeholders to callbacks;
 * checking, listing and filling differ only in those callbacks, so they agree on what is valid.
 * The walk stops at the first fault and returns its message, which is empty when the template is
 * good.
 */
#include "ticket/TicketFields.h"

#include <QDate>
#include <QTime>

#include <optional>

namespace {

// One parsed placeholder. A padding of 0 means none was given; only the numeric names can carry
// one.
struct Placeholder
{
    QString name;
    int padding = 0;
    QString format; // of {date:...} and {time:...}; empty: the text as given
};

const QString kEra = QStringLiteral("era");

// Only ASCII letters count, so 年 or / in a format is literal text.
bool isFormatLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The runs of one format letter, in order; other characters stand alone.
QStringList runsOf(const QString &format)
{
    QStringList runs;
    // "yyyy/MM/dd" gives yyyy, /, MM, /, dd, while "//" gives two runs, as only letters are
    // joined.
    for (const QChar c : format) {
        if (!runs.isEmpty() && isFormatLetter(c) && runs.last().back() == c)
            runs.last() += c;
        else
            runs << QString(c);
    }
    return runs;
}

// Case matters: MM is the month and belongs to dates, mm is the minute and belongs to times.
QStringList formatRuns(const QString &name)
{
    return name == QLatin1String("date")
               ? QStringList{QStringLiteral("yyyy"), QStringLiteral("yy"), QStringLiteral("MM"), QStringLiteral("M"),
                             QStringLiteral("dd"), QStringLiteral("d")}
               : QStringList{QStringLiteral("HH"), QStringLiteral("H"), QStringLiteral("mm"), QStringLiteral("m"),
                             QStringLiteral("ss"), QStringLiteral("s")};
}

// Each run of letters must match a listed one in full, so "yyy" is refused. The era form works
// only as the whole format: in "era yyyy" the e is already a fault.
QString formatError(const QString &name, const QString &format)
{
    if (format.isEmpty())
        return QStringLiteral("empty format");
    if (name == QLatin1String("date") && format == kEra)
        return {};
    for (const QString &run : runsOf(format))
        if (isFormatLetter(run.front()) && !formatRuns(name).contains(run))
            return QStringLiteral("'%1' is no part of a %2").arg(run, name);
    return {};
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// A run's value; a character that is no run is itself.
QString runValue(const QString &run, const QDate &date, const QTime &time)
{
    if (run == QLatin1String("yyyy")) return QString::number(date.year());
    // The remainder is padded again, so 2009 gives 09.
    if (run == QLatin1String("yy")) return twoDigits(date.year() % 100);
    if (run == QLatin1String("MM")) return twoDigits(date.month());
    if (run == QLatin1String("M")) return QString::number(date.month());
    if (run == QLatin1String("dd")) return twoDigits(date.day());
    if (run == QLatin1String("d")) return QString::number(date.day());
    if (run == QLatin1String("HH")) return twoDigits(time.hour());
    if (run == QLatin1String("H")) return QString::number(time.hour());
    if (run == QLatin1String("mm")) return twoDigits(time.minute());
    if (run == QLatin1String("m")) return QString::number(time.minute());
    if (run == QLatin1String("ss")) return twoDigits(time.second());
    if (run == QLatin1String("s")) return QString::number(time.second());
    return run;
}

// 令和 from 1 May 2019, 平成 from 8 January 1989; the first year of an era
// is 元年. Earlier dates keep the western year.
QString eraDate(const QDate &date)
{
    const QString monthDay = QStringLiteral("%1月%2日").arg(date.month()).arg(date.day());
    struct Era { QDate start; const char16_t *name; };
    // The newest era comes first, as the first start not after the date wins. 30 April 2019 is
    // before 令和 and gives 2019 - 1989 + 1 = 31, 平成31年4月30日; the next day gives 令和元年5月1日.
    for (const Era &era : {Era{QDate(2019, 5, 1), u"令和"}, Era{QDate(1989, 1, 8), u"平成"}}) {
        if (date < era.start)
            continue;
        // Era years change with the calendar year, not on the anniversary of the start.
        const int year = date.year() - era.start.year() + 1;
        return QString::fromUtf16(era.name) + (year == 1 ? QStringLiteral("元") : QString::number(year)) + u'年' +
               monthDay;
    }
    return QStringLiteral("%1年").arg(date.year()) + monthDay;
}

// The date text as the options page hands it: 12-31-2026 (the system's) or
// 2026/12/31 (the fixed one).
QDate dateOf(const QString &text)
{
    // The separators differ, so a text can match only one of the two patterns.
    const QDate monthFirst = QDate::fromString(text, QStringLiteral("MM-dd-yyyy"));
    return monthFirst.isValid() ? monthFirst : QDate::fromString(text, QStringLiteral("yyyy/MM/dd"));
}

// A text that is no date or time the program hands over prints as it is.
QString formatted(const Placeholder &p, const QString &text)
{
    if (p.format.isEmpty())
        return text;
    const bool isDate = p.name == QLatin1String("date");
    const QDate date = isDate ? dateOf(text) : QDate();
    const QTime time = isDate ? QTime() : QTime::fromString(text, QStringLiteral("HH:mm:ss"));
    // Only the kind asked for is tested; the other value is left null on purpose, and
    // formatError() has kept its letters out of the format.
    if (isDate ? !date.isValid() : !time.isValid())
        return text;
    if (isDate && p.format == kEra)
        return eraDate(date);
    QString out;
    // "2026/04/09" with the format yy-M comes out as 26-4.
    for (const QString &run : runsOf(p.format))
        out += runValue(run, date, time);
    return out;
}

// These names take a padding and are filled as numbers; the other known names are text.
bool isNumeric(const QString &name)
{
    return name == QLatin1String("route") || name == QLatin1String("ticket") || name == QLatin1String("row");
}

// A name added here needs its own branch in fill(), where whatever is not matched earlier is
// printed as the row.
bool isKnown(const QString &name)
{
    return isNumeric(name) || name == QLatin1String("stop") || name == QLatin1String("date") ||
           name == QLatin1String("time") || name == QLatin1String("company");
}

// Reads the placeholder whose "{" is at `open`; sets `end` past its "}".
std::optional<Placeholder> placeholderAt(const QString &templ, qsizetype open, qsizetype &end, QString &error)
{
    // The first "}" closes the placeholder, so a format cannot contain one.
    const qsizetype close = templ.indexOf(QLatin1Char('}'), open + 1);
    if (close < 0) {
        error = QStringLiteral("unclosed {");
        return std::nullopt;
    }
    const QString inside = templ.mid(open + 1, close - open - 1);
    Placeholder placeholder;
    placeholder.name = inside.section(QLatin1Char(':'), 0, 0);
    if (!isKnown(placeholder.name)) {
        error = QStringLiteral("unknown placeholder {%1}").arg(inside);
        return std::nullopt;
    }
    const bool dateOrTime = placeholder.name == QLatin1String("date") || placeholder.name == QLatin1String("time");
    if (dateOrTime && inside.contains(QLatin1Char(':'))) {
        // Cuts at the first colon only, so {time:HH:mm} keeps HH:mm as its format. {date:} has an
        // empty format and is refused.
        placeholder.format = inside.mid(inside.indexOf(QLatin1Char(':')) + 1);
        const QString fault = formatError(placeholder.name, placeholder.format);
        if (!fault.isEmpty()) {
            error = QStringLiteral("bad format in {%1}: %2").arg(inside, fault);
            return std::nullopt;
        }
    } else if (inside.contains(QLatin1Char(':'))) {
        bool ok = false;
        // Takes everything after the first colon, so {route:3:4} is no number and fails. A padding
        // on a text name, as in {stop:3}, fails too, as does one outside 1 to MaxPadding.
        placeholder.padding = inside.section(QLatin1Char(':'), 1).toInt(&ok);
        if (!ok || !isNumeric(placeholder.name) || placeholder.padding < 1 ||
            placeholder.padding > TicketFields::MaxPadding) {
            error = QStringLiteral("bad padding in {%1}").arg(inside);
            return std::nullopt;
        }
    }
    // Set only on success; after a fault the walk ends and does not need it.
    end = close + 1;
    return placeholder;
}

// Walks the template, handing literal text and placeholders to `out`.
template <typename Literal, typename Field>
QString walk(const QString &templ, Literal literal, Field field)
{
    qsizetype i = 0;
    while (i < templ.size()) {
        const QChar c = templ.at(i);
        // Doubled braces are tested before placeholders, so "{{route}}" is the plain text {route},
        // and "{{{route}}}" is the route number in braces.
        const bool doubled = i + 1 < templ.size() && templ.at(i + 1) == c;
        if ((c == QLatin1Char('{') || c == QLatin1Char('}')) && doubled) {
            literal(c);
            i += 2;
        } else if (c == QLatin1Char('}')) {
            // Callbacks may already have received the text before a fault, so a caller that
            // gathers output must decide what to do with a partial result.
            return QStringLiteral("lone }");
        } else if (c == QLatin1Char('{')) {
            QString error;
            qsizetype end = i;
            const auto placeholder = placeholderAt(templ, i, end, error);
            if (!placeholder)
                return error;
            field(*placeholder);
            i = end;
        } else {
            literal(c);
            ++i;
        }
    }
    return {};
}

} // namespace

QString TicketFields::templateError(const QString &templ)
{
    // Empty callbacks: only the message of the walk matters.
    return walk(templ, [](QChar) {}, [](const Placeholder &) {});
}

// The characters a template contributes by itself. Numeric placeholders are left out; text ones
// stay as {name} without their format, or go too with dropText: "R{route:3}-{date:yy}" gives
// "R-{date}" or "R-".
QString TicketFields::literalText(const QString &templ, bool dropText)
{
    QString out;
    walk(
        templ, [&out](QChar c) { out += c; },
        [&out, dropText](const Placeholder &p) {
            if (!isNumeric(p.name) && !dropText)
                out += u'{' + p.name + u'}';
        });
    return out;
}

// Keeps the format, so {date:yy} and {date:MM} are listed apart; repeats are listed each time, in
// template order.
QStringList TicketFields::textPlaceholders(const QString &templ)
{
    QStringList out;
    walk(
        templ, [](QChar) {},
        [&out](const Placeholder &p) {
            if (!isNumeric(p.name))
                out << u'{' + p.name + (p.format.isEmpty() ? QString() : u':' + p.format) + u'}';
        });
    return out;
}

// An unknown name gives an empty string.
QString TicketFields::meaning(const QString &name)
{
    static const struct { const char *name; const char *meaning; } meanings[] = {
        {"stop", "the stop name"},        {"date", "the date as text"},
        {"time", "the time as text"},     {"company", "the company name"},
        {"route", "the route number"},    {"ticket", "the ticket number"},
        {"row", "the stop's row"},
    };
    for (const auto &m : meanings) {
        if (name == QLatin1String(m.name))
            return QLatin1String(m.meaning);
    }
    return {};
}

// On a fault the gathered text is dropped and the template comes back unchanged. Values go in as
// they are and are not scanned again, so a brace in a stop name stays a brace.
QString TicketFields::fill(const QString &templ) const
{
    QString out;
    const QString error = walk(
        templ, [&out](QChar c) { out += c; },
        [&out, this](const Placeholder &p) {
            if (p.name == QLatin1String("stop"))
                out += stop;
            else if (p.name == QLatin1String("date"))
                out += formatted(p, date);
            else if (p.name == QLatin1String("time"))
                out += formatted(p, time);
            else if (p.name == QLatin1String("company"))
                out += company;
            else {
                // With 64 bits, even the lowest 16-bit or 32-bit value can be negated without
                // overflow.
                const qint64 value = p.name == QLatin1String("route")    ? route
                                     : p.name == QLatin1String("ticket") ? ticket
                                                                         : row;
                // The sign is kept apart so that the zeros go after it: -5 in {row:3} gives -005.
                // Padding only lengthens, so 12345 in {route:3} stays whole.
                const QString digits = QString::number(value < 0 ? -value : value);
                out += (value < 0 ? QStringLiteral("-") : QString()) +
                       digits.rightJustified(p.padding, QLatin1Char('0'));
            }
        });
    return error.isEmpty() ? out : templ;
}
