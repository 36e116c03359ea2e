/*
 * Builds the small window that drives an automatic run and shows how it stands. The buttons,
 * speeds and loop box call the AutoRun, which reports through its change callback to refresh(),
 * and that sets the widgets anew from the run's state. A press on the operation panel reaches the
 * window by a signal of the panel or by an event filter on the whole application, and pauses the
 * run. The reason of a refused start is kept in the window and shown until the next start is
 * tried.
 */
#include "operation/ui/AutoRunWindow.h"

#include "operation/AutoRun.h"
#include "operation/TimetableFile.h"
#include "operation/ui/PanelRunHost.h"
#include "operation/ui/frmCtl.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString clockText(std::int64_t timetableMs)
{
    // The seconds are cut off, not rounded: 87059000 ms is "24:10:59" and shows as "24:10".
    return TimetableFile::timeText(static_cast<std::int32_t>(timetableMs / 1000)).left(5);
}

} // namespace

// The run is built on *m_host, so m_host must stay declared before m_run; in destruction the run
// then goes first. Qt::Tool makes this a window of its own although the panel is its parent, which
// eventFilter() relies on.
AutoRunWindow::AutoRunWindow(frmCtl &panel, Form1 &board, WakeTimer &timer)
    : QWidget(&panel, Qt::Tool), m_panel(panel), m_host(std::make_unique<PanelRunHost>(panel, board)),
      m_run(std::make_unique<AutoRun>(*m_host, timer))
{
    setWindowTitle(QStringLiteral("自動運行"));
    auto *layout = new QVBoxLayout(this);

    m_route = new QLabel(QStringLiteral("系統設定で入れた系統を、時刻表 (NNtt.csv) どおりに運行します。"), this);
    m_route->setWordWrap(true);
    layout->addWidget(m_route);

    auto *speedRow = new QHBoxLayout;
    speedRow->addWidget(new QLabel(QStringLiteral("速さ"), this));
    m_speedGroup = new QButtonGroup(this);
    // m_speeds has five places, so AutoRun::Speeds must not hold more.
    for (std::size_t i = 0; i < AutoRun::Speeds.size(); ++i) {
        m_speeds[i] = new QPushButton(QStringLiteral("×%1").arg(AutoRun::Speeds[i]), this);
        m_speeds[i]->setCheckable(true);
        m_speeds[i]->setMinimumWidth(40);
        // The speed itself is the button's id: idClicked hands it straight to setSpeed(), and
        // refresh() finds the button by it. Checking a button in code sends no idClicked, so
        // refresh() does not set the speed again.
        m_speedGroup->addButton(m_speeds[i], AutoRun::Speeds[i]);
        speedRow->addWidget(m_speeds[i]);
    }
    m_speeds[0]->setChecked(true);
    connect(m_speedGroup, &QButtonGroup::idClicked, this, [this](int speed) { m_run->setSpeed(speed); });
    layout->addLayout(speedRow);

    auto *buttons = new QHBoxLayout;
    m_start = new QPushButton(QStringLiteral("開始"), this);
    m_pause = new QPushButton(QStringLiteral("一時停止"), this);
    m_stop = new QPushButton(QStringLiteral("停止"), this);
    for (QPushButton *button : {m_start, m_pause, m_stop})
        buttons->addWidget(button);
    connect(m_start, &QPushButton::clicked, this, &AutoRunWindow::startClicked);
    connect(m_pause, &QPushButton::clicked, this, &AutoRunWindow::pauseClicked);
    connect(m_stop, &QPushButton::clicked, this, [this] { m_run->stop(); });
    layout->addLayout(buttons);

    m_loop = new QCheckBox(QStringLiteral("デモ運転（終点から始発に戻って繰り返す）"), this);
    connect(m_loop, &QCheckBox::toggled, this, [this](bool on) { m_run->setLoop(on); });
    layout->addWidget(m_loop);

    m_status = new QLabel(this);
    m_status->setWordWrap(true);
    // Room for the longest status, the paused one with a next stop, which has three lines; shorter
    // ones then leave the layout as it is.
    m_status->setMinimumHeight(3 * fontMetrics().height());
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_status);

    m_run->setOnChanged([this] { refresh(); });
    connect(&panel, &frmCtl::pressedByHand, this, [this] { m_run->pause(); });
    // Set on the application because a press goes to the panel's child widgets, where a filter on
    // the panel alone would not see it.
    qApp->installEventFilter(this);
    refresh();
}

AutoRunWindow::~AutoRunWindow()
{
    // Done while m_run still exists: eventFilter() asks for its state, and the members are
    // destroyed after this body.
    qApp->removeEventFilter(this);
}

void AutoRunWindow::startClicked()
{
    m_refusal.clear();
    if (const auto refused = m_run->start())
        m_refusal = *refused;
    // A refresh from within start() comes before m_refusal is set, so the reason needs this one to
    // be shown.
    refresh();
}

void AutoRunWindow::pauseClicked()
{
    if (m_run->state() == AutoRun::State::Paused)
        m_run->resume();
    else
        m_run->pause();
}

// The filter sees events of objects that are no widgets too, hence isWidgetType() before the cast.
// Presses in this window do not count, as its widgets' window() is this one and not the panel.
bool AutoRunWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The driver's own press on the panel takes over from the run.
    const QEvent::Type type = event->type();
    // A key that is one of the panel's shortcuts comes as ShortcutOverride alone.
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::KeyPress ||
         type == QEvent::ShortcutOverride) &&
        m_run->state() == AutoRun::State::Running && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == &m_panel)
        m_run->pause();
    // The base returns false, so the press is not swallowed and still does its work on the panel.
    return QWidget::eventFilter(watched, event);
}

void AutoRunWindow::refresh()
{
    const AutoRun::State state = m_run->state();
    m_start->setEnabled(state == AutoRun::State::Stopped);
    m_pause->setEnabled(state != AutoRun::State::Stopped);
    m_pause->setText(state == AutoRun::State::Paused ? QStringLiteral("再開") : QStringLiteral("一時停止"));
    m_stop->setEnabled(state != AutoRun::State::Stopped);
    if (QAbstractButton *chosen = m_speedGroup->button(m_run->speed()))
        chosen->setChecked(true);

    // the trip of the route last started, never of one before it
    const QList<TimetableStop> &trip = m_run->trip();
    // With neither a trip nor a refusal the label keeps the text it has, at first the introduction
    // from the constructor.
    if (trip.isEmpty() && !m_refusal.isEmpty())
        m_route->setText(QStringLiteral("系統 %1（時刻表 %1tt.csv）").arg(m_host->enteredRouteFileNumber()));
    else if (!trip.isEmpty())
        m_route->setText(QStringLiteral("系統 %1: %2 停留所、%3 発 %4 → %5 着 %6")
                             .arg(m_run->route())
                             .arg(trip.size())
                             .arg(clockText(trip.first().departure * 1000LL), m_host->stopName(trip.first().position),
                                  clockText(trip.last().arrival * 1000LL), m_host->stopName(trip.last().position)));
    m_status->setStyleSheet(m_refusal.isEmpty() ? QString() : QStringLiteral("color: #c00000;"));
    m_status->setText(statusText());
}

QString AutoRunWindow::statusText() const
{
    // A refusal goes before everything the run itself has to say.
    if (!m_refusal.isEmpty())
        return m_refusal;
    const AutoRun &run = *m_run;
    const QString time = clockText(run.timetableMs());
    QString next;
    // A negative index means that no arrival is to come, and the line about the next stop is left
    // out.
    if (run.nextArrival() >= 0) {
        const TimetableStop &stop = run.trip().at(run.nextArrival());
        next = QStringLiteral("\n次は %1（%2 着）").arg(m_host->stopName(stop.position), clockText(stop.arrival * 1000LL));
    }
    switch (run.state()) {
    case AutoRun::State::Running:
        // `time` and `next` go in by one arg() call, so a "%2" within a stop's name would stay as
        // it is.
        return QStringLiteral("運行中 ×%1　%2%3").arg(run.speed()).arg(time, next);
    case AutoRun::State::Paused:
        return QStringLiteral("一時停止中　%1%2\n「再開」で続きから運行します。").arg(time, next);
    case AutoRun::State::Stopped:
        break;
    }
    // A stopped run shows the note on how it ended, if it left one.
    if (!run.endNote().isEmpty())
        return run.endNote();
    return QStringLiteral("停止中");
}
