#pragma once

#include "platform/SystemTimeRecord.h"

#include <QDate>
#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>

class QCalendarWidget;

// The resource library's date chooser: a calendar with OK and キャンセル.
class Dlg111 : public QDialog
{
    Q_OBJECT

public:
    Dlg111(QWidget *owner, const QDate &start);

    QDate date() const;
    QCalendarWidget *calendar() const { return m_calendar; }

private:
    QCalendarWidget *m_calendar;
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
