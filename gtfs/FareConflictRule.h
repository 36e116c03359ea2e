#pragma once

#include "gtfs/FareRuleIndex.h"

#include <QList>
#include <QString>

#include <optional>

// Which of the conflicting prices of one zone pair a fare cell takes. The
// zone model cannot say which price belongs to which visit of a stop, so the
// import chooses by one of these.
enum class FareConflictRule {
    Ride,    // along one ride, the lowest price that keeps its fares from falling
    First,   // the first rule in fare_rules.txt
    Lowest,
    Highest,
};

namespace FareConflict {

std::optional<FareConflictRule> parse(const QString &name);
QString name(FareConflictRule rule);

// The price a cell takes. `previous` is the fare from the same boarding stop
// to the stop before, or nothing for the cell of the boarding stop itself
// (there is no ride yet: it takes the lowest, as a passenger is charged).
// `earlierVisit` is the price this zone pair took earlier on the same ride,
// the bus having passed the stop before.
//
// A ride's fare never falls as it goes on, and the second visit of a stop is
// a longer ride than the first: so the ride rule takes the lowest price not
// below `previous` and above `earlierVisit`; where none is, the lowest not
// below `previous`; where every price would fall, the first rule in the file.
FareRuleIndex::Fare choose(const QList<FareRuleIndex::Fare> &prices, FareConflictRule rule, std::optional<qint64> previous,
                           std::optional<qint64> earlierVisit = std::nullopt);

// "210 (fare F1, fare_rules.txt line 2), 320 (fare F2, line 5)"
QString describe(const QList<FareRuleIndex::Fare> &prices);

} // namespace FareConflict
