#pragma once

#include <QString>

#include <cstdint>

// The route entry and stepping state that the panel, the announcements, the
// ticket preview and the settings file share.
struct OperationState
{
    QString RouteNumber;              // the route as entered at the last reset, e.g. "00012"
    std::int16_t StartSection = 0;    // 1..300 after a reset
    std::int16_t CurrentRow = 0;      // 0-based; the row shown is CurrentRow + 1
    std::int16_t RowCount = 0;        // record count of the last fare file opened
    QString RouteSetDate;             // date kept at the last successful reset
    std::int16_t KeypadTarget = 0;    // -1 the route field, 0 the section field
    std::int16_t EntryFrameMode = 0;  // 1 the lists in front, 0 the keypad in front
};

// The state of the running program.
OperationState &operationState();

// "00012" gives "12"; an empty or non-numeric route reads as 0.
QString routeFileNumber(const QString &routeNumber);
