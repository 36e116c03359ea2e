#pragma once

// The spread of a series of measurements, as every benchmark program prints it.

#include <QList>
#include <QString>

struct Spread
{
    double min = 0, q1 = 0, median = 0, q3 = 0, max = 0;
    int count = 0;
};

// Quartiles by linear interpolation between the sorted values; all 0 when empty.
Spread spreadOf(QList<double> values);
// "median 1.23 ms (quartiles 1.10–1.40, min 0.98, max 2.50, n 200)"
QString describe(const Spread &spread, const char *unit, int decimals = 3);
