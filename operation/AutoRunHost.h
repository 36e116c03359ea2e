#pragma once

#include <QString>

#include <cstdint>

// What the automatic run does to the panel and the board: nothing but what a
// user's clicks do, and reading what the panel shows. The panel provides the
// real one; tests of the run's timing provide one that records.
class AutoRunHost
{
public:
    virtual ~AutoRunHost() = default;

    // The route file number the front entry frame's リセット sets now.
    virtual QString enteredRouteFileNumber() const = 0;
    // The folder of the route's announcement file, as the reset finds it.
    virtual QString announcementFolder() const = 0;

    // The stops of the entered route's fare file, read without setting the
    // route; -1 when it cannot be read (the reset then says why).
    virtual int fareRowCount() const = 0;

    // Clicks リセット of the front entry frame; true when the route was set.
    virtual bool pressReset() = 0;
    // Clicks データ送り; nothing when it is disabled.
    virtual void pressStepForward() = 0;
    // Clicks データ戻し; nothing when it is disabled.
    virtual void pressStepBack() = 0;
    // Clicks 送り of the announcement group; nothing when it is disabled.
    virtual void pressTapeNext() = 0;

    virtual int rowShown() const = 0;        // CurrentRow + 1
    virtual int rowCount() const = 0;        // stops of the route set
    virtual QString stopName(int row) const = 0;
    virtual bool tapeReady() const = 0;      // 送り can be clicked
    virtual int tapeIndex() const = 0;       // the announcement last spoken, 0 before the first
    virtual int tapeCount() const = 0;
    virtual bool tapeSteps(int entry) const = 0; // that announcement steps the board
    // Puts the tape at that entry (0 before the first) without a word or a step.
    virtual void setTapePlace(int entry) = 0;

    // The board's clock cells show the timetable's time (seconds after the
    // service day's midnight) while the run lasts, the board's own after.
    virtual void showTimetableTime(std::int32_t seconds) = 0;
    virtual void endTimetableTime() = 0;
};
