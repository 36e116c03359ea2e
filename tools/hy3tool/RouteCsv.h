#pragma once

#include "operation/FareFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct RouteCsvResult
{
    QList<FareRecord> records;
    QString error; // names the line and column of the first fault; empty when read
};

// A route as a spreadsheet holds it: UTF-8 CSV (a byte order mark is allowed),
// a header row, then one row per stop: StopName, TicketNumber, Column1 ...
// ColumnN with N up to 150. Missing trailing columns and empty number fields
// are 0. The header's texts are not checked, only skipped.
class RouteCsv
{
public:
    static constexpr int MaxStops = 301;     // rows of the program's fare table
    static constexpr int MaxColumns = 150;   // data columns of a stop
    static constexpr int FareColumns = 60;   // always written, so the fares line up
    // The longest CSV of a route a fare file can hold: a header and MaxStops
    // rows, each of the longest name (65535 bytes of code page 932, each
    // byte three in UTF-8 at most, quoted) and 151 numbers of six characters
    // with their commas. Anything longer is refused before it is read.
    static constexpr qint64 MaxFileBytes = qint64(MaxStops + 1) * (3 * 0xFFFF + 2 + (MaxColumns + 1) * 7 + 2);

    static RouteCsvResult parse(const QByteArray &utf8);

    // The CSV of these records; names are decoded from code page 932. Columns
    // after the last one that is not 0 in any record are left out (never fewer
    // than the 60 fare columns).
    static QByteArray write(const QList<FareRecord> &records);

    static QString columnName(int field); // 1-based field number as the header names it

private:
    static bool parseStop(const QStringList &fields, int line, FareRecord &record, QString &error);
};
