#include "ticket/TicketFields.h"

#include <optional>

namespace {

struct Placeholder
{
    QString name;
    int padding = 0;
};

bool isNumeric(const QString &name)
{
    return name == QLatin1String("route") || name == QLatin1String("ticket") || name == QLatin1String("row");
}

bool isKnown(const QString &name)
{
    return isNumeric(name) || name == QLatin1String("stop") || name == QLatin1String("date") ||
           name == QLatin1String("time") || name == QLatin1String("company");
}

// Reads the placeholder whose "{" is at `open`; sets `end` past its "}".
std::optional<Placeholder> placeholderAt(const QString &templ, qsizetype open, qsizetype &end, QString &error)
{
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
    if (inside.contains(QLatin1Char(':'))) {
        bool ok = false;
        placeholder.padding = inside.section(QLatin1Char(':'), 1).toInt(&ok);
        if (!ok || !isNumeric(placeholder.name) || placeholder.padding < 1 ||
            placeholder.padding > TicketFields::MaxPadding) {
            error = QStringLiteral("bad padding in {%1}").arg(inside);
            return std::nullopt;
        }
    }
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
        const bool doubled = i + 1 < templ.size() && templ.at(i + 1) == c;
        if ((c == QLatin1Char('{') || c == QLatin1Char('}')) && doubled) {
            literal(c);
            i += 2;
        } else if (c == QLatin1Char('}')) {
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
    return walk(templ, [](QChar) {}, [](const Placeholder &) {});
}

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

QString TicketFields::fill(const QString &templ) const
{
    QString out;
    const QString error = walk(
        templ, [&out](QChar c) { out += c; },
        [&out, this](const Placeholder &p) {
            if (p.name == QLatin1String("stop"))
                out += stop;
            else if (p.name == QLatin1String("date"))
                out += date;
            else if (p.name == QLatin1String("time"))
                out += time;
            else if (p.name == QLatin1String("company"))
                out += company;
            else {
                const qint64 value = p.name == QLatin1String("route")    ? route
                                     : p.name == QLatin1String("ticket") ? ticket
                                                                         : row;
                const QString digits = QString::number(value < 0 ? -value : value);
                out += (value < 0 ? QStringLiteral("-") : QString()) +
                       digits.rightJustified(p.padding, QLatin1Char('0'));
            }
        });
    return error.isEmpty() ? out : templ;
}
