/*
 * Reduces a series of measurements to its five-number summary and formats that as one line. The
 * series is taken by value, so sorting leaves the caller's order alone.
 */
#include "bench/Spread.h"

#include <algorithm>

Spread spreadOf(QList<double> values)
{
    Spread s;
    s.count = static_cast<int>(values.size());
    if (values.isEmpty())
        return s;
    std::sort(values.begin(), values.end());
    const auto at = [&](double fraction) {
        // For 1, 2, 3, 4 the first quartile is at position 0.75, giving 1.75.
        const double position = fraction * (values.size() - 1);
        const auto below = static_cast<qsizetype>(position);
        // Clamped so that the last value, or a single one, has itself as neighbour.
        const auto above = std::min(below + 1, values.size() - 1);
        return values[below] + (values[above] - values[below]) * (position - below);
    };
    s.min = values.front();
    s.q1 = at(0.25);
    s.median = at(0.5);
    s.q3 = at(0.75);
    s.max = values.back();
    return s;
}

QString describe(const Spread &s, const char *unit, int decimals)
{
    const auto n = [&](double v) { return QString::number(v, 'f', decimals); };
    return QStringLiteral("median %1 %6 (quartiles %2–%3, min %4, max %5, n %7)")
        .arg(n(s.median), n(s.q1), n(s.q3), n(s.min), n(s.max), QString::fromUtf8(unit))
        .arg(s.count);
}
