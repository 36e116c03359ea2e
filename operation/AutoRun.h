#pragma once

#include "operation/TimetableFile.h"
#include "operation/TimetableStop.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class AutoRunHost;
class WakeTimer;

// The automatic run (自動運行) of a trip by its timetable, at the timetable's
// pace or faster. It sets the route with the panel's リセット, speaks the
// next stop's announcement with 送り a set time after each departure (with
// the notices that follow it in the announcement file), makes sure the board
// shows a stop when the bus arrives there (データ送り, unless the
// announcement stepped it already), and ends at the terminus, or starts the
// trip again after a pause there when it loops. Between events it waits on
// one timer set to the next of them (or to the next minute of the clock
// cells): waiting costs nothing.
class AutoRun
{
public:
    enum class State { Stopped, Running, Paused };

    static constexpr std::array<int, 5> Speeds{1, 2, 5, 10, 60};
    // Timetable seconds: from a departure to the next stop's announcement,
    // between the announcements of one departure, and at the terminus
    // before a loop starts over.
    static constexpr int AnnounceDelaySeconds = 10;
    static constexpr int AnnounceGapSeconds = 8;
    static constexpr int LoopPauseSeconds = 20;

    AutoRun(AutoRunHost &host, WakeTimer &timer);
    ~AutoRun();

    // Reads the entered route's timetable, sets the route and runs. A refusal
    // (no timetable, a broken one, a route that could not be set, stops the
    // fare data lacks) leaves the run stopped and says why.
    std::optional<QString> start();
    void pause();
    void resume();
    void stop();

    State state() const { return m_state; }
    int speed() const { return m_speed; }
    // One of Speeds; takes effect at once, from the time reached.
    void setSpeed(int speed);
    bool loops() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }

    // The timetable time reached, in milliseconds after the service day's midnight.
    std::int64_t timetableMs() const;
    // The trip run: the timed stops from the one the reset showed on.
    const QList<TimetableStop> &trip() const { return m_trip; }
    // The next stop to arrive at (an index into trip()), or -1 at the end.
    int nextArrival() const { return m_nextArrival; }
    // Why the run last ended by itself ("終点" and the like), empty otherwise.
    const QString &endNote() const { return m_endNote; }
    // The route file number the trip is of, empty before a timetable was read.
    const QString &route() const { return m_route; }

    // Called after every change the window shows: state, time, stop.
    void setOnChanged(std::function<void()> changed) { m_onChanged = std::move(changed); }

private:
    enum class Kind { Announce, Arrive, Depart, Restart };
    struct Event
    {
        std::int64_t atMs = 0;
        Kind kind = Kind::Arrive;
        int stop = 0; // index into m_trip
        // Events of one moment fire in the order of the ride: the arrival at
        // a stop, the departure from it, its announcements, the arrival at the
        // next; then the order they were scheduled in.
        int ride = 0;
        std::uint64_t order = 0;
        int limit = 0; // of an announcement: the last row it may step the board to
    };

    std::optional<QString> beyondFareData(const TimetableResult &timetable, const QString &path) const;
    std::optional<QString> beginTrip();
    void schedule(std::int64_t atMs, Kind kind, int stop);
    void insert(const Event &event);
    void announce(const Event &event);
    // The tape put where the board's row has it, when they part: after a stop
    // passed without its announcement, the next one is of the stop after.
    void followBoard();
    int rowOfTapePlace(int place) const;
    int tapePlaceOfRow(int row) const;
    void noteRunPlace();
    void bringBackRunPlace();
    void wake();
    void fire(const Event &event);
    void depart(int stop, std::int64_t atMs);
    void arrive(int stop);
    void setNextWake();
    void anchor(std::int64_t timetableMs);
    void finish(const QString &note);
    void changed();
    // The announcements from the next one up to the next that steps the board.
    int leadingNotices() const;

    AutoRunHost &m_host;
    WakeTimer &m_timer;
    State m_state = State::Stopped;
    int m_speed = 1;
    bool m_loop = false;
    QString m_route; // the route file number the run was started on
    QList<TimetableStop> m_allStops;
    QList<TimetableStop> m_trip;
    std::vector<Event> m_events; // kept in firing order
    std::uint64_t m_order = 0;
    int m_nextArrival = -1;
    // Where the run itself has left the board and the tape: the driver's
    // hand may move them while paused, and the run resumes from here.
    int m_startRow = 0;
    int m_runRow = 0;
    int m_runTape = 0;
    std::int64_t m_anchorTimetableMs = 0;
    std::int64_t m_anchorRealMs = 0;
    std::int64_t m_pausedAtMs = 0;
    QString m_endNote;
    std::function<void()> m_onChanged;
};
