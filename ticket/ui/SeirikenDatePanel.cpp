/*
 * Lets the user choose among three ticket date modes and pick the fixed date, writing each change
 * straight to the option store. The index into kDates ties together a mode's option, caption and
 * radio button. refreshFromOptions() carries values the other way, from the store to the controls.
 */
#include "ticket/ui/SeirikenDatePanel.h"

#include "platform/SystemTimeRecord.h"
#include "platform/ui/Dlg111.h"
#include "settings/OptionValues.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The order must match the captions and the grid rows below.
constexpr std::array<Option, 3> kDates{Option::TicketDateEachDrawing, Option::TicketDateOfRouteSet,
                                       Option::TicketDateFixed};

} // namespace

SeirikenDatePanel::SeirikenDatePanel(OptionValues &options, QWidget *parent) : QWidget(parent), m_options(options)
{
    const std::array<QString, 3> captions{
        QStringLiteral("システムの日付を使用（整理券印字と同時に日付を更新、デフォルト）"),
        QStringLiteral("システムの日付を使用（系統設定した時点の日付を保持）"),
        QStringLiteral("右記の日付に固定"),
    };
    auto *group = new QButtonGroup(this);
    for (std::size_t i = 0; i < kDates.size(); ++i) {
        m_option4[i] = new QRadioButton(captions[i], this);
        group->addButton(m_option4[i]);
        // clicked is not emitted by setChecked(), so a refresh does not write back to the store.
        connect(m_option4[i], &QRadioButton::clicked, this, [this, i] { m_options.choose(kDates[i]); });
    }
    m_label10 = new QLabel(this);
    m_command7 = new QPushButton(QStringLiteral("日付選択..."), this);
    connect(m_command7, &QPushButton::clicked, this, &SeirikenDatePanel::dateClicked);

    // Three rows in the group's small height.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(0);
    grid->addWidget(m_option4[0], 0, 0, 1, 3);
    grid->addWidget(m_option4[1], 1, 0, 1, 3);
    grid->addWidget(m_option4[2], 2, 0);
    grid->addWidget(m_label10, 2, 1);
    grid->addWidget(m_command7, 2, 2);
    // Comes last because it writes to the buttons and the label made above.
    refreshFromOptions();
}

void SeirikenDatePanel::refreshFromOptions()
{
    // An exclusive group ignores unchecking its checked button; the old mode goes off when the new
    // one is checked.
    for (std::size_t i = 0; i < kDates.size(); ++i)
        m_option4[i]->setChecked(m_options.isChosen(kDates[i]));
    m_label10->setText(m_options.text(Option::TicketFixedDate));
}

void SeirikenDatePanel::dateClicked()
{
    SystemTimeRecord::Bytes record{};
    // Zero leaves both the stored date and the label as they were.
    if (Call_dlg111(window(), record) == 0)
        return;
    const SystemTimeRecord picked = SystemTimeRecord::read(record);
    // Month and day are padded to two digits, so 7 March 2024 becomes 2024/03/07.
    const QString text = QStringLiteral("%1/%2/%3")
                             .arg(picked.year)
                             .arg(picked.month, 2, 10, QLatin1Char('0'))
                             .arg(picked.day, 2, 10, QLatin1Char('0'));
    m_options.setText(Option::TicketFixedDate, text);
    m_label10->setText(text);
}
