#include "operation/AutoRun.h"

#include "operation/AutoRunHost.h"
#include "operation/FareTable.h"
#include "operation/TimetableFile.h"
#include "platform/WakeTimer.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kMsPerMinute = 60 * kMsPerSecond;

} // namespace

AutoRun::AutoRun(AutoRunHost &host, WakeTimer &timer) : m_host(host), m_timer(timer) {}

AutoRun::~AutoRun()
{
    m_timer.cancel();
}

std::optional<QString> AutoRun::start()
{
    if (m_state != State::Stopped)
        return std::nullopt;
    m_endNote.clear();
    m_trip.clear();
    m_allStops.clear();
    m_route.clear();
    const QString route = m_host.enteredRouteFileNumber();
    const QString path = TimetableFile::fileName(m_host.announcementFolder(), route);
    const TimetableResult timetable = TimetableFile::read(path);
    if (timetable.outcome == TimetableOutcome::NotRead && timetable.message.isEmpty())
        return QStringLiteral("系統 %1 には時刻表がありません。\n%2 があれば自動運行できます。").arg(route, path);
    if (timetable.outcome == TimetableOutcome::NotRead)
        return QStringLiteral("時刻表 %1 を使えません: %2。").arg(path, timetable.message);
    if (timetable.outcome == TimetableOutcome::Refused) {
        if (timetable.line > 0)
            return QStringLiteral("時刻表 %1 の %2 行目: %3").arg(path).arg(timetable.line).arg(timetable.message);
        return QStringLiteral("時刻表 %1: %2").arg(path, timetable.message);
    }
    m_route = route;
    // before the reset moves anything
    if (const auto beyond = beyondFareData(timetable, path))
        return beyond;
    m_allStops = timetable.stops;
    return beginTrip();
}

std::optional<QString> AutoRun::beyondFareData(const TimetableResult &timetable, const QString &path) const
{
    const int rows = m_host.fareRowCount();
    if (rows < 0)
        return std::nullopt; // the reset says why the route cannot be set
    for (qsizetype k = 0; k < timetable.stops.size(); ++k) {
        if (timetable.stops[k].position > rows)
            return QStringLiteral("時刻表 %1 の %2 行目: 停留所の位置 %3 が、運賃データの停留所数 %4 を超えています。")
                .arg(path)
                .arg(timetable.lines.value(k))
                .arg(timetable.stops[k].position)
                .arg(rows);
    }
    return std::nullopt;
}

std::optional<QString> AutoRun::beginTrip()
{
    m_events.clear();
    m_trip.clear();
    m_nextArrival = -1;
    m_state = State::Running;
    changed();
    const bool set = m_host.pressReset();
    // The reset lets waiting clicks run: one of them may have paused or stopped the run.
    if (m_state == State::Stopped)
        return std::nullopt;
    const auto refuse = [this](const QString &why) {
        m_state = State::Stopped;
        m_timer.cancel();
        changed();
        return why;
    };
    if (!set)
        return refuse(QStringLiteral("系統を設定できなかったので、自動運行を始めません。"));
    m_endNote.clear();

    const int row = m_host.rowShown();
    m_startRow = row;
    noteRunPlace();
    for (const TimetableStop &stop : m_allStops) {
        if (stop.position >= row)
            m_trip << stop;
    }
    if (m_trip.size() < 2)
        return refuse(QStringLiteral("時刻表には、停留所 %1 から先の時刻が2つ以上ありません。").arg(row));
    if (m_trip.last().position > m_host.rowCount())
        return refuse(QStringLiteral("時刻表の停留所の位置 %1 が、運賃データの停留所数 %2 を超えています。")
                          .arg(m_trip.last().position)
                          .arg(m_host.rowCount()));

    // The announcements before the first one that steps greet the passengers
    // at the first stop, before the bus leaves.
    const int opening = leadingNotices();
    const std::int64_t departure = m_trip.first().departure * kMsPerSecond;
    const std::int64_t begin =
        std::min<std::int64_t>(m_trip.first().arrival * kMsPerSecond, departure - opening * AnnounceGapSeconds * kMsPerSecond);
    // the greeting, first of the ride, steps nothing
    for (int j = 0; j < opening; ++j)
        insert(Event{begin + j * AnnounceGapSeconds * kMsPerSecond, Kind::Announce, 0, 0, m_order++, m_startRow});
    for (int i = 0; i < m_trip.size(); ++i) {
        if (i > 0)
            schedule(m_trip[i].arrival * kMsPerSecond, Kind::Arrive, i);
        if (i + 1 < m_trip.size())
            schedule(m_trip[i].departure * kMsPerSecond, Kind::Depart, i);
    }
    m_nextArrival = 1;
    anchor(begin);
    m_pausedAtMs = begin;
    m_host.showTimetableTime(static_cast<std::int32_t>(begin / kMsPerSecond));
    if (m_state == State::Running)
        setNextWake();
    changed();
    return std::nullopt;
}

int AutoRun::leadingNotices() const
{
    if (!m_host.tapeReady())
        return 0;
    for (int entry = m_host.tapeIndex() + 1; entry <= m_host.tapeCount(); ++entry) {
        if (m_host.tapeSteps(entry))
            return entry - m_host.tapeIndex() - 1;
    }
    return 0;
}

// Three steps of the ride a stop: arrive, depart, announce the next; a
// restart after everything.
void AutoRun::schedule(std::int64_t atMs, Kind kind, int stop)
{
    Event event{atMs, kind, stop, 3 * stop, m_order++};
    if (kind == Kind::Depart)
        event.ride += 1;
    if (kind == Kind::Announce) {
        event.ride += 2;
        event.limit = m_trip[std::min<int>(stop + 1, static_cast<int>(m_trip.size()) - 1)].position;
    }
    if (kind == Kind::Restart)
        event.ride = 3 * static_cast<int>(m_trip.size()) + 3;
    insert(event);
}

void AutoRun::insert(const Event &event)
{
    const auto before = [](const Event &a, const Event &b) {
        if (a.atMs != b.atMs)
            return a.atMs < b.atMs;
        if (a.ride != b.ride)
            return a.ride < b.ride;
        return a.order < b.order;
    };
    m_events.insert(std::upper_bound(m_events.begin(), m_events.end(), event, before), event);
}

void AutoRun::pause()
{
    if (m_state != State::Running)
        return;
    m_pausedAtMs = timetableMs();
    m_state = State::Paused;
    m_timer.cancel();
    changed();
}

void AutoRun::resume()
{
    if (m_state != State::Paused)
        return;
    anchor(m_pausedAtMs);
    m_state = State::Running;
    bringBackRunPlace();
    wake();
}

void AutoRun::noteRunPlace()
{
    m_runRow = m_host.rowShown();
    m_runTape = m_host.tapeIndex();
}

// The stop the timetable is at, whatever the driver stepped to meanwhile,
// forward or back; the tape with it, so that the next announcement is the
// next stop's.
void AutoRun::bringBackRunPlace()
{
    for (int guard = 0; m_host.rowShown() != m_runRow && guard < FareTable::RowCapacity; ++guard) {
        const int before = m_host.rowShown();
        if (before < m_runRow)
            m_host.pressStepForward();
        else
            m_host.pressStepBack();
        if (m_host.rowShown() == before)
            break; // locked (the display is cleared) or at an end
    }
    if (m_host.tapeReady())
        m_host.setTapePlace(m_runTape);
}

int AutoRun::rowOfTapePlace(int place) const
{
    int row = m_startRow;
    for (int entry = 1; entry <= place; ++entry)
        row += m_host.tapeSteps(entry) ? 1 : 0;
    return row;
}

// Just before the announcement that steps the board from the row on.
int AutoRun::tapePlaceOfRow(int row) const
{
    int steps = row - m_startRow;
    for (int entry = 1; entry <= m_host.tapeCount(); ++entry) {
        if (m_host.tapeSteps(entry) && steps-- == 0)
            return entry - 1;
    }
    return m_host.tapeCount();
}

// Only a tape that steps the board has a place on it; one whose
// announcements leave the stepping to the arrivals keeps its own.
void AutoRun::followBoard()
{
    if (!m_host.tapeReady() || rowOfTapePlace(m_host.tapeCount()) == m_startRow)
        return;
    const int row = m_host.rowShown();
    if (rowOfTapePlace(m_host.tapeIndex()) != row)
        m_host.setTapePlace(tapePlaceOfRow(row));
}

void AutoRun::stop()
{
    if (m_state == State::Stopped)
        return;
    finish(QString());
}

void AutoRun::finish(const QString &note)
{
    m_pausedAtMs = timetableMs();
    m_state = State::Stopped;
    m_events.clear();
    m_nextArrival = -1;
    m_timer.cancel();
    m_host.endTimetableTime();
    m_endNote = note;
    changed();
}

void AutoRun::setSpeed(int speed)
{
    if (std::find(Speeds.begin(), Speeds.end(), speed) == Speeds.end())
        return;
    if (m_state == State::Running)
        anchor(timetableMs());
    m_speed = speed;
    if (m_state == State::Running)
        setNextWake();
    changed();
}

std::int64_t AutoRun::timetableMs() const
{
    if (m_state != State::Running)
        return m_pausedAtMs;
    return m_anchorTimetableMs + (m_timer.nowMs() - m_anchorRealMs) * m_speed;
}

void AutoRun::anchor(std::int64_t timetableMs)
{
    m_anchorTimetableMs = timetableMs;
    m_anchorRealMs = m_timer.nowMs();
}

void AutoRun::wake()
{
    if (m_state != State::Running)
        return;
    m_host.showTimetableTime(static_cast<std::int32_t>(timetableMs() / kMsPerSecond));
    // The time is read anew after every event: a step may wait for its sound,
    // and a loop starts the timetable over.
    while (m_state == State::Running && !m_events.empty() && m_events.front().atMs <= timetableMs()) {
        const Event event = m_events.front();
        m_events.erase(m_events.begin());
        fire(event);
    }
    if (m_state == State::Running)
        setNextWake();
    changed();
}

void AutoRun::setNextWake()
{
    if (m_events.empty())
        return;
    const std::int64_t now = timetableMs();
    // The clock cells change at every minute; nothing else happens in between.
    const std::int64_t target = std::min(m_events.front().atMs, (now / kMsPerMinute + 1) * kMsPerMinute);
    const std::int64_t realMs = (std::max<std::int64_t>(target - now, 0) + m_speed - 1) / m_speed;
    m_timer.wakeIn(realMs, [this] { wake(); });
}

void AutoRun::fire(const Event &event)
{
    switch (event.kind) {
    case Kind::Announce:
        announce(event);
        break;
    case Kind::Depart:
        depart(event.stop, event.atMs);
        break;
    case Kind::Arrive:
        arrive(event.stop);
        break;
    case Kind::Restart:
        // The loop goes on with the route it was started on, not one entered since.
        if (m_host.enteredRouteFileNumber() != m_route)
            finish(QStringLiteral("系統の入力が変わったので、繰り返しを終えました。"));
        else if (const auto refused = beginTrip())
            finish(*refused);
        break;
    }
}

void AutoRun::depart(int stop, std::int64_t atMs)
{
    if (!m_host.tapeReady())
        return;
    const int index = m_host.tapeIndex();
    const int count = m_host.tapeCount();
    if (index >= count)
        return;
    // The announcements up to the next one that steps the board, and the
    // notices after it; one a departure when none steps.
    int group = 1;
    int next = index + 1;
    while (next <= count && !m_host.tapeSteps(next))
        ++next;
    if (next <= count) {
        group = next - index;
        while (next + 1 <= count && !m_host.tapeSteps(next + 1)) {
            ++next;
            ++group;
        }
    }
    const std::int64_t arrival = stop + 1 < m_trip.size() ? m_trip[stop + 1].arrival * kMsPerSecond
                                                          : std::numeric_limits<std::int64_t>::max();
    for (int j = 0; j < group; ++j)
        schedule(std::min(atMs + (AnnounceDelaySeconds + j * AnnounceGapSeconds) * kMsPerSecond, arrival),
                 Kind::Announce, stop);
}

// An announcement that steps the board never takes it past the stop the bus
// is heading for: the greeting not at all, one after leaving a stop no
// further than the next.
void AutoRun::announce(const Event &event)
{
    // Past the last announcement 送り would only step again.
    if (!m_host.tapeReady() || m_host.tapeIndex() >= m_host.tapeCount())
        return;
    if (m_host.tapeSteps(m_host.tapeIndex() + 1) && m_host.rowShown() >= event.limit)
        return;
    m_host.pressTapeNext();
    noteRunPlace();
}

void AutoRun::arrive(int stop)
{
    const int position = m_trip[stop].position;
    // Stops the timetable leaves out are passed on the way; the arrival only
    // makes sure the board shows the stop.
    for (int guard = 0; m_host.rowShown() < position && guard < FareTable::RowCapacity; ++guard) {
        const int before = m_host.rowShown();
        m_host.pressStepForward();
        if (m_host.rowShown() == before)
            break; // データ送り is locked (the display is cleared) or at the end
    }
    followBoard();
    noteRunPlace();
    const bool terminus = stop + 1 == m_trip.size();
    m_nextArrival = terminus ? -1 : stop + 1;
    if (!terminus)
        return;
    if (m_loop) {
        m_endNote = QStringLiteral("終点に着きました。始発から繰り返します。");
        schedule(m_trip[stop].arrival * kMsPerSecond + LoopPauseSeconds * kMsPerSecond, Kind::Restart, stop);
        return;
    }
    finish(QStringLiteral("終点に着きました。"));
}

void AutoRun::changed()
{
    if (m_onChanged)
        m_onChanged();
}
