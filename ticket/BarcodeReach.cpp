#include "ticket/BarcodeReach.h"

#include "ticket/BarcodeSymbol.h"
#include "ticket/TicketFields.h"

#include <limits>

namespace {

// The longest a number gets: the panel enters routes of five digits, the
// fare data holds at most 301 rows, a ticket number is 16-bit.
constexpr int RouteDigits = 5;
constexpr int TicketDigits = 5;
constexpr int RowDigits = 3;
// A stop name longer than this is past what the strip shows readably.
constexpr int LongestStop = 64;

// The forms the options page hands a date in, on days that make every date
// format at its shortest (1/1, 令和元年) or at its longest (12/31, 平成30年).
const QStringList kShortDates{QStringLiteral("01-01-2001"), QStringLiteral("2001/01/01"),
                              QStringLiteral("05-01-2019"), QStringLiteral("2019/05/01")};
const QStringList kLongDates{QStringLiteral("12-31-2018"), QStringLiteral("2018/12/31")};

TicketFields shortestFields()
{
    TicketFields f;
    f.date = kShortDates.first();
    f.time = QStringLiteral("00:00:00");
    f.route = 1;
    f.ticket = 1;
    f.row = 1;
    return f;
}

// The width the data of these fields needs; 0 when it cannot be encoded.
int widthOf(const TicketBarcode &code, const TicketFields &fields)
{
    const BarcodeSymbol symbol = BarcodeSymbol::encode(code.symbology, fields.fill(code.data));
    return symbol.ok ? symbol.narrowestWidth() : 0;
}

bool fits(const TicketBarcode &code, const TicketFields &fields)
{
    const int width = widthOf(code, fields);
    return width > 0 && width <= code.width;
}

// Every combination of the shortest candidates; the template decides which
// of them differ.
QList<TicketFields> shortestCandidates(const QStringList &companies)
{
    QList<TicketFields> out;
    const QStringList names = companies.isEmpty() ? QStringList{QString()} : companies;
    for (const QString &date : kShortDates) {
        for (const QString &company : names) {
            TicketFields f = shortestFields();
            f.date = date;
            f.company = company;
            out << f;
        }
    }
    return out;
}

// The narrowest of the shortest candidates, to measure longer data from.
TicketFields narrowestFields(const TicketBarcode &code, const QStringList &companies)
{
    TicketFields best = shortestFields();
    int bestWidth = std::numeric_limits<int>::max();
    for (const TicketFields &f : shortestCandidates(companies)) {
        const int width = widthOf(code, f);
        if (width > 0 && width < bestWidth) {
            bestWidth = width;
            best = f;
        }
    }
    return best;
}

bool uses(const TicketBarcode &code, const char *name)
{
    return code.data.contains(u'{' + QLatin1String(name));
}

void setNumber(TicketFields &f, const QString &name, int value)
{
    if (name == QLatin1String("route"))
        f.route = value;
    else if (name == QLatin1String("ticket"))
        f.ticket = static_cast<std::int16_t>(value);
    else
        f.row = static_cast<std::int16_t>(value);
}

// "4", "4 or 5", "3, 4 or 5".
QString counted(const QStringList &counts)
{
    if (counts.size() < 2)
        return counts.join(QString());
    return counts.mid(0, counts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + counts.last();
}

} // namespace

int BarcodeReach::shortestWidth(const TicketBarcode &code, const QStringList &companies)
{
    return widthOf(code, narrowestFields(code, companies));
}

QStringList BarcodeReach::leftOff(const TicketBarcode &code, const QStringList &companies)
{
    QStringList out;
    const TicketFields base = narrowestFields(code, companies);
    if (!fits(code, base))
        return out;
    // Code 128 packs digits in pairs: one digit more may fit where one less
    // does not, so every count is tried.
    const struct { const char *name; int longest; } numbers[] = {
        {"route", RouteDigits}, {"ticket", TicketDigits}, {"row", RowDigits}};
    for (const auto &n : numbers) {
        if (!uses(code, n.name))
            continue;
        QStringList counts;
        for (int digits = 1, value = 1; digits <= n.longest; ++digits, value *= 10) {
            TicketFields f = base;
            setNumber(f, QLatin1String(n.name), value);
            if (!fits(code, f))
                counts << QString::number(digits);
        }
        if (!counts.isEmpty())
            out << QStringLiteral("where {%1} has %2 digits").arg(QLatin1String(n.name), counted(counts));
    }
    if (uses(code, "stop")) {
        TicketFields f = base;
        for (int length = 1; length <= LongestStop; ++length) {
            f.stop = QString(length, u'駅');
            if (!fits(code, f)) {
                out << QStringLiteral("where {stop} has %1 characters or more (kana or kanji)").arg(length);
                break;
            }
        }
    }
    if (uses(code, "company")) {
        for (const QString &company : companies) {
            TicketFields f = base;
            f.company = company;
            if (!fits(code, f))
                out << QStringLiteral("for the company %1").arg(company);
        }
    }
    if (uses(code, "date")) {
        for (const QString &date : kLongDates) {
            TicketFields f = base;
            f.date = date;
            if (!fits(code, f)) {
                out << QStringLiteral("on dates such as %1").arg(date);
                break;
            }
        }
    }
    if (uses(code, "time")) {
        TicketFields f = base;
        f.time = QStringLiteral("23:59:59");
        if (!fits(code, f))
            out << QStringLiteral("at times such as 23:59:59");
    }
    return out;
}
