#pragma once

#include "board/LcdStop.h"

#include <QDate>
#include <QTime>
#include <QString>
#include <QVariant>

#include <cstdint>

// One drawing of the numbered ticket, as the plug-in gateway takes it. The
// plug-in may change the stop name; the date it may change is not used.
struct SeirikenDrawCall
{
    QString plugin;              // txtSeiriPlgDir, unchanged
    QString stopName;            // in: the row's name; out: the name as printed
    QString date;
    QString time;                // "hh:mm:ss", 24-hour
    std::int32_t route = 0;
    std::int16_t ticket = 0;
    std::int16_t row = 0;
};

// Everything the route entry, the reset and the stepping do to the world
// outside their own state: the board's cells and strip, the sound player, the
// event loop, the clock and the panel's controls. The panel provides the real
// one; tests provide one that records what was asked of it.
class OperationHost
{
public:
    virtual ~OperationHost() = default;

    // The board.
    virtual void setFareCell(int cell, const QVariant &value) = 0;   // Degit(cell).Value, cell 1..60
    virtual void resetFareCell(int cell, bool lit) = 0;              // Degit(cell).ResetDegit
    virtual void setChimei(const QString &text) = 0;                 // the stop-name strip
    virtual void stopClock() = 0;                                    // Timer1 off
    virtual void startClockIfShown() = 0;                            // Timer1 on when TimeDegit(0) is visible
    virtual void blankClockCells() = 0;                              // TimeDegit(0..1).Value = ""
    // The colour LCD board: what it shows, made by the same display that
    // fills the cells. A host without that board shows nothing.
    virtual void showLcdStop(const LcdStop &stop) { Q_UNUSED(stop); }

    // Sound and time.
    virtual void playSound(const QString &file, const QString &channel, std::int16_t waitFlag,
                           std::int16_t delayMs) = 0;
    virtual void processPendingEvents() = 0;
    virtual void sleepMs(int ms) = 0;  // blocks without handling events
    virtual QDate today() const = 0;
    virtual QTime currentTime() const = 0;

    // The panel.
    virtual bool lateNightFare() const = 0;                 // Check2
    virtual void setSteppingEnabled() = 0;                  // Command2(0..1) and Check1 after a reset
    virtual void setLockedForDisplayClear(bool locked) = 0; // entry frames, steps, grpM_Tape, Frame6
    virtual void clearSeiriPrev() = 0;                      // picSeirikenPrev back to white
    // The ticket plug-in draws into picSeirikenPrev for the company chosen
    // in the panel's Combo1, then the box is repainted.
    virtual void drawSeiriken(SeirikenDrawCall &call) = 0;
    virtual void showResetMessage(const QString &text) = 0; // OK-only box titled with the application title

    // The route's announcements; they report nothing, so the reset goes on in
    // every case. A host without an announcement tape loads nothing.
    virtual void loadTape(const QString &folder, const QString &routeFileNumber)
    {
        Q_UNUSED(folder);
        Q_UNUSED(routeFileNumber);
    }
    // The stop names' readings for the announcements, from "readings.csv" in
    // the folder; reported nothing either.
    virtual void loadReadings(const QString &folder) { Q_UNUSED(folder); }
};
