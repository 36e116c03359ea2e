#include "gtfs/GtfsHeadsign.h"

#include <QStringList>

#include <algorithm>

namespace {

// Longest first, so 行き is not taken for 行 and a dangling き.
// A reading of the sign ends the same way in kana (ほうめんゆき).
const QStringList Endings = {QStringLiteral("方面行き"), QStringLiteral("方面ゆき"), QStringLiteral("方面行"),
                             QStringLiteral("ほうめんゆき"), QStringLiteral("行き"), QStringLiteral("ゆき"),
                             QStringLiteral("方面"), QStringLiteral("ほうめん"), QStringLiteral("行")};

// A sign of several parts: a number before a colon, an origin with 発, an arrow,
// words apart.
bool moreThanADestination(const QString &text)
{
    for (const QChar c : text) {
        if (c.isSpace() || c == u':' || c == u'：' || c == u'→' || c == u'⇒' || c == u'～' || c == u'〜')
            return true;
    }
    return text.contains(QStringLiteral("発 ")) || text.contains(QStringLiteral("経由"));
}

QString withoutEnding(QString text)
{
    for (const QString &ending : Endings) {
        if (text.endsWith(ending)) {
            text.chop(ending.size());
            break;
        }
    }
    return text.trimmed();
}

} // namespace

std::optional<GtfsHeadsign> GtfsHeadsign::parse(const QString &text)
{
    QString sign = text.trimmed();
    GtfsHeadsign headsign;
    // One bracketed note, full-width or not, wherever it stands.
    const qsizetype open = std::min<qsizetype>(sign.indexOf(u'（') < 0 ? sign.size() : sign.indexOf(u'（'),
                                               sign.indexOf(u'(') < 0 ? sign.size() : sign.indexOf(u'('));
    if (open < sign.size()) {
        const QChar closing = sign[open] == u'（' ? u'）' : u')';
        const qsizetype close = sign.indexOf(closing, open + 1);
        if (close < 0)
            return std::nullopt;
        headsign.via = sign.mid(open + 1, close - open - 1).trimmed();
        sign = (sign.left(open) + sign.mid(close + 1)).trimmed();
        if (headsign.via.isEmpty())
            return std::nullopt;
    }
    headsign.destination = withoutEnding(sign);
    if (headsign.destination.isEmpty() || moreThanADestination(headsign.destination))
        return std::nullopt;
    return headsign;
}
