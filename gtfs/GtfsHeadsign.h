#pragma once

#include <QString>

#include <optional>

// What a trip's headsign says about where the bus goes, for the opening
// announcement. Feeds write the sign as it is painted: "前橋駅行き",
// "若松行", "前橋駅ゆき（総合福祉会館 経由）", or the whole sign text
// "46:甲府駅バスターミナル発  小笠原車庫方面行き". The greeting adds its own
// ゆき, so the sign's own ending must go, and a via note becomes a clause.
struct GtfsHeadsign
{
    QString destination; // without its 行き/行/ゆき/方面 ending
    QString via;         // the bracketed note ("総合福祉会館 経由"), or empty

    // Nothing when the text is more than a destination (a route number, a
    // "発" part, blanks between words): the last stop says it better.
    static std::optional<GtfsHeadsign> parse(const QString &text);
};
