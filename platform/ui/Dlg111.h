#pragma once

#include "platform/SystemTimeRecord.h"

#include <QDate>
#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>

class QCalendarWidget;
class QLabel;
class QToolButton;

// The resource library's date chooser: a calendar with OK and キャンセル.
// Its header reads as Japanese calendars do, year first ("2027年1月"),
// between buttons to the previous and next year and month; no week numbers.
class Dlg111 : public QDialog
{
    Q_OBJECT

public:
    Dlg111(QWidget *owner, const QDate &start);

    QDate date() const;
    QCalendarWidget *calendar() const { return m_calendar; }
    // The header's text, "2027年1月".
    QString heading() const;
    // Where the header's buttons go: -1 the previous, +1 the next.
    QToolButton *yearButton(int direction) const { return direction < 0 ? m_previousYear : m_nextYear; }
    QToolButton *monthButton(int direction) const { return direction < 0 ? m_previousMonth : m_nextMonth; }

private:
    QWidget *makeHeader();
    void showHeading(int year, int month);

    QCalendarWidget *m_calendar;
    QLabel *m_heading = nullptr;
    QToolButton *m_previousYear = nullptr, *m_previousMonth = nullptr, *m_nextMonth = nullptr,
                *m_nextYear = nullptr;
};

// Shows the chooser. The record comes in zeroed (or holding a date to start
// at); a result other than 0 means a date was picked and the record holds it
// (year at byte 0, month at 2, day of the week at 4, day at 6, the time
// fields zero). 0 means cancelled and the record is left as it came.
std::int32_t Call_dlg111(QWidget *owner, SystemTimeRecord::Bytes &record);

// Replaces the dialog (tests): given the start date, a date or nothing
// (cancelled). An empty chooser brings the dialog back.
using DateChooser = std::function<std::optional<QDate>(QWidget *owner, const QDate &start)>;
void setDateChooser(DateChooser chooser);
