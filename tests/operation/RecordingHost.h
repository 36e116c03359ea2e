/*
 * Stands in for the real board during a test. Commands from the code under test end up in public
 * fields and, for the most part, as short text lines in one shared log, while its questions (time,
 * date, late-night fare) are answered from fields that a test sets beforehand. Two hooks let a
 * test act in the middle of a run: one changes a stop name while a row is drawn, the other runs
 * code while events are processed.
 */
#pragma once

#include "tests/RecordedSound.h"

#include "operation/OperationHost.h"

#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>

// An OperationHost that keeps what was done to the board and logs every call
// in order, so tests can read both the end state and the sequence.
class RecordingHost : public OperationHost
{
public:
    using Sound = RecordedSound;

    // Indexed by cell number, so slot 0 exists only to avoid shifting. Access goes through at(),
    // which throws for a number above 60 instead of writing past the end.
    std::array<QVariant, 61> cells{};   // 1..60: last Value set, or "lit"/"dark" after ResetDegit
    QString strip;
    QList<Sound> sounds;
    QStringList log;
    QStringList messages;
    QList<int> sleeps;
    QList<int> previews;                 // rows drawn by the plug-in
    QList<SeirikenDrawCall> drawings;
    QList<LcdStop> lcdStops;             // what the colour LCD board was given, in order
    int clears = 0;
    QTime time{21, 5, 7};
    // What the plug-in makes of the stop name; unchanged when unset.
    std::function<QString(const QString &)> pluginStopName;
    bool steppingEnabled = false;
    bool locked = false;
    bool clockRunning = true;
    bool lateNight = false;
    QDate date{2009, 4, 9};
    // Runs once, at the next processPendingEvents, and must be set again for another run.
    std::function<void()> onPendingEvents;

    void setFareCell(int cell, const QVariant &value) override
    {
        cells.at(cell) = value;
        // The log holds text only: the integer 120 and the string "120" in cell 5 both give "cell
        // 5=120". Check cells when the type matters.
        log << QStringLiteral("cell %1=%2").arg(cell).arg(value.toString());
    }
    void resetFareCell(int cell, bool lit) override
    {
        cells.at(cell) = lit ? QStringLiteral("lit") : QStringLiteral("dark");
        log << QStringLiteral("reset %1 %2").arg(cell).arg(lit ? "lit" : "dark");
    }
    void setChimei(const QString &text) override
    {
        strip = text;
        log << QStringLiteral("strip ") + text;
    }
    // Leaves no line in log, so its order relative to other calls cannot be read there.
    void showLcdStop(const LcdStop &stop) override { lcdStops << stop; }
    void stopClock() override { clockRunning = false; log << QStringLiteral("clock stop"); }
    void startClockIfShown() override { clockRunning = true; log << QStringLiteral("clock start"); }
    void blankClockCells() override { log << QStringLiteral("clock blank"); }
    void playSound(const QString &file, const QString &channel, std::int16_t waitFlag, std::int16_t) override
    {
        sounds << Sound{file, channel, waitFlag};
        log << QStringLiteral("sound ") + file;
    }
    void processPendingEvents() override
    {
        log << QStringLiteral("events");
        // The hook is emptied before it runs, so a hook that itself leads back here does not start
        // again, and it may install a successor for the next call.
        if (auto pending = std::exchange(onPendingEvents, nullptr))
            pending();
    }
    void sleepMs(int ms) override
    {
        sleeps << ms;
        log << QStringLiteral("sleep %1").arg(ms);
    }
    QDate today() const override { return date; }
    bool lateNightFare() const override { return lateNight; }
    void setSteppingEnabled() override { steppingEnabled = true; log << QStringLiteral("stepping on"); }
    void setLockedForDisplayClear(bool on) override
    {
        locked = on;
        log << (on ? QStringLiteral("lock") : QStringLiteral("unlock"));
    }
    QTime currentTime() const override { return time; }
    void clearSeiriPrev() override
    {
        ++clears;
        log << QStringLiteral("preview clear");
    }
    void drawSeiriken(SeirikenDrawCall &call) override
    {
        previews << call.row;
        if (pluginStopName)
            call.stopName = pluginStopName(call.stopName);
        // Stored after the hook has run, so drawings holds the changed name. As call is a
        // reference, the caller sees that name too.
        drawings << call;
        log << QStringLiteral("preview %1").arg(call.row);
    }
    void showResetMessage(const QString &text) override
    {
        messages << text;
        log << QStringLiteral("message ") + text;
    }
    void loadTape(const QString &folder, const QString &routeFileNumber) override
    {
        log << QStringLiteral("tape ") + folder + routeFileNumber;
    }
    void loadReadings(const QString &folder) override { log << QStringLiteral("readings ") + folder; }

    // Fare cells from..to as integers (cells not holding a number read as -9999).
    QList<int> cellValues(int from, int to) const
    {
        QList<int> out;
        for (int i = from; i <= to; ++i) {
            bool ok = false;
            const int v = cells.at(i).toInt(&ok);
            // toInt also succeeds on a string such as "120", so the type is checked as well; a
            // number set as text reads as -9999, like "lit", "dark" or a cell never set.
            out << (ok && cells.at(i).typeId() != QMetaType::QString ? v : -9999);
        }
        return out;
    }
};
