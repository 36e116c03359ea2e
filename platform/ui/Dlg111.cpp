#include "platform/ui/Dlg111.h"

#include "platform/ui/OkCancelButtons.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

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
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);

    QDialogButtonBox *buttons = okCancelButtons(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_calendar);
    layout->addWidget(buttons);
}

QDate Dlg111::date() const
{
    return m_calendar->selectedDate();
}

std::int32_t Call_dlg111(QWidget *owner, SystemTimeRecord::Bytes &record)
{
    const QDate start = startDateOf(SystemTimeRecord::read(record));
    const std::optional<QDate> picked = dateChooser() ? dateChooser()(owner, start) : showDateDialog(owner, start);
    if (!picked || !picked->isValid())
        return 0;
    SystemTimeRecord chosen;
    chosen.year = std::uint16_t(picked->year());
    chosen.month = std::uint16_t(picked->month());
    chosen.dayOfWeek = std::uint16_t(picked->dayOfWeek() % 7); // Qt counts Monday 1 .. Sunday 7
    chosen.day = std::uint16_t(picked->day());
    chosen.write(record);
    return 1;
}

void setDateChooser(DateChooser chooser)
{
    dateChooser() = std::move(chooser);
}
