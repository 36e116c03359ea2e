/*
 * Lets the user pick a date in a calendar and stores it in a system time record. Call_dlg111
 * derives a start date from the record, asks either the replacement chooser or the dialog, and
 * writes the record only for a valid answer. Inside the dialog, the header buttons turn the
 * calendar's pages and the calendar's page signal updates the heading, so the calendar alone
 * decides which month is shown.
 */
#include "platform/ui/Dlg111.h"

#include "platform/ui/OkCancelButtons.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Holds the replacement chooser for the whole program; it starts out empty, which selects the real
// dialog.
DateChooser &dateChooser()
{
    static DateChooser chooser;
    return chooser;
}

std::optional<QDate> showDateDialog(QWidget *owner, const QDate &start)
{
    Dlg111 dialog(owner, start);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.date();
}

QDate startDateOf(const SystemTimeRecord &record)
{
    // A zeroed record is no valid date, nor is 30 February; both start the calendar at today.
    const QDate given(record.year, record.month, record.day);
    return given.isValid() ? given : QDate::currentDate();
}

} // namespace

Dlg111::Dlg111(QWidget *owner, const QDate &start) : QDialog(owner), m_calendar(new QCalendarWidget(this))
{
    setWindowTitle(QStringLiteral("日付の選択"));
    setModal(true);
    m_calendar->setSelectedDate(start);
    m_calendar->setGridVisible(true);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Qt's own header puts the month before the year ("1月 2027").
    m_calendar->setNavigationBarVisible(false);
    // Double-clicking a day or pressing Enter on it accepts at once, without going to OK.
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);

    QDialogButtonBox *buttons = okCancelButtons(this);

    auto *layout = new QVBoxLayout(this);
    // makeHeader connects to m_calendar, so the calendar has to exist by now, and it creates the
    // label that showHeading writes to.
    layout->addWidget(makeHeader());
    layout->addWidget(m_calendar);
    layout->addWidget(buttons);
    // The page signal comes only when the page changes, so the first heading is set by hand.
    showHeading(m_calendar->yearShown(), m_calendar->monthShown());
}

QWidget *Dlg111::makeHeader()
{
    auto *header = new QWidget(this);
    const auto button = [header](const QString &text, const QString &tip) {
        auto *made = new QToolButton(header);
        made->setText(text);
        made->setToolTip(tip);
        made->setAutoRaise(true);
        return made;
    };
    m_previousYear = button(QStringLiteral("≪"), QStringLiteral("前の年"));
    m_previousMonth = button(QStringLiteral("<"), QStringLiteral("前の月"));
    m_nextMonth = button(QStringLiteral(">"), QStringLiteral("次の月"));
    m_nextYear = button(QStringLiteral("≫"), QStringLiteral("次の年"));
    connect(m_previousYear, &QToolButton::clicked, m_calendar, &QCalendarWidget::showPreviousYear);
    connect(m_previousMonth, &QToolButton::clicked, m_calendar, &QCalendarWidget::showPreviousMonth);
    connect(m_nextMonth, &QToolButton::clicked, m_calendar, &QCalendarWidget::showNextMonth);
    connect(m_nextYear, &QToolButton::clicked, m_calendar, &QCalendarWidget::showNextYear);
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, &Dlg111::showHeading);

    m_heading = new QLabel(header);
    m_heading->setAlignment(Qt::AlignCenter);
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);

    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_previousYear);
    row->addWidget(m_previousMonth);
    row->addWidget(m_heading, 1);
    row->addWidget(m_nextMonth);
    row->addWidget(m_nextYear);
    return header;
}

void Dlg111::showHeading(int year, int month)
{
    m_heading->setText(QStringLiteral("%1年%2月").arg(year).arg(month));
}

QString Dlg111::heading() const
{
    return m_heading->text();
}

QDate Dlg111::date() const
{
    return m_calendar->selectedDate();
}

std::int32_t Call_dlg111(QWidget *owner, SystemTimeRecord::Bytes &record)
{
    const QDate start = startDateOf(SystemTimeRecord::read(record));
    const std::optional<QDate> picked = dateChooser() ? dateChooser()(owner, start) : showDateDialog(owner, start);
    // An invalid date from a replacement chooser counts as cancelled.
    if (!picked || !picked->isValid())
        return 0;
    SystemTimeRecord chosen;
    chosen.year = std::uint16_t(picked->year());
    chosen.month = std::uint16_t(picked->month());
    // The record counts from Sunday 0, so 7 % 7 gives 0 while Monday to Saturday keep 1 to 6.
    chosen.dayOfWeek = std::uint16_t(picked->dayOfWeek() % 7); // Qt counts Monday 1 .. Sunday 7
    chosen.day = std::uint16_t(picked->day());
    chosen.write(record);
    return 1;
}

void setDateChooser(DateChooser chooser)
{
    dateChooser() = std::move(chooser);
}
