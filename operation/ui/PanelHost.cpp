/*
 * Carries the requests of the stepping logic and of the announcement group over to the real
 * widgets: the board's cells, strip and clock, the panel's controls, the tape and the sound
 * player. A ticket takes two calls: drawSeiriken queues the drawing and hands back the printed
 * name at once, and setChimei puts a name on the strip and then lets the queued drawing follow the
 * board. Both windows are held by reference and must outlive this object.
 */
#include "operation/ui/PanelHost.h"

#include "board/ui/Form1.h"
#include "board/ui/LcdBoard.h"
#include "board/ui/M_Degit.h"
#include "operation/ui/EntryFrame.h"
#include "operation/ui/PreviewBox.h"
#include "operation/ui/frmCtl.h"
#include "platform/ui/ErrorBox.h"
#include "scroller/ui/ChimeiCtl_E.h"
#include "operation/ui/PanelOwner.h"
#include "platform/LKP4Res.h"
#include "sound/mdlM_Tape.h"
#include "sound/mdlSndAPI.h"
#include "ticket/ui/LK4PluginUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>

PanelHost::PanelHost(frmCtl &panel, Form1 &board)
    : m_panel(panel), m_board(board)
{
}

void PanelHost::setFareCell(int cell, const QVariant &value)
{
    m_board.Degit(cell)->setValue(value);
}

void PanelHost::resetFareCell(int cell, bool lit)
{
    m_board.Degit(cell)->ResetDegit(lit);
}

void PanelHost::setChimei(const QString &text)
{
    // Kept before the signal goes out, so a receiver of chimeiShown that asks shownChimei gets the
    // new name.
    m_shownChimei = text;
    m_board.ChimeiCtl()->SetChimei(text);
    m_panel.picSeirikenPrev()->drawPendingAfter(m_board);
    emit m_panel.chimeiShown(text);
}

void PanelHost::stopClock()
{
    m_board.Timer1()->stop();
}

void PanelHost::startClockIfShown()
{
    // The layout's own visibility of the clock, whether or not the board is on screen.
    if (!m_board.TimeDegit(0)->isHidden())
        m_board.Timer1()->start();
}

void PanelHost::blankClockCells()
{
    // The cells are emptied, not hidden: startClockIfShown goes by isHidden and would otherwise
    // leave the clock stopped.
    for (int i = 0; i <= 1; ++i)
        m_board.TimeDegit(i)->setValue(QString());
}

void PanelHost::showLcdStop(const LcdStop &stop)
{
    LcdStop shown = stop;
    shown.zeroMode = m_board.Degit(1)->ZeroMode();
    const ReadingTable &readings = m_panel.m_owner.tape().readings();
    // A name without a row in the table gives a negative index, and the reading the caller filled
    // in stays.
    if (const int row = readings.find(stop.name); row >= 0)
        shown.reading = readings.rows()[row].reading;
    m_board.lcd()->setStop(shown);
}

void PanelHost::playSound(const QString &file, const QString &channel, std::int16_t waitFlag, std::int16_t delayMs)
{
    PlaySoundFile(file, channel, waitFlag, delayMs);
}

void PanelHost::processPendingEvents()
{
    QCoreApplication::processEvents();
}

void PanelHost::sleepMs(int ms)
{
    m_clock->sleepMs(ms);
}

QDate PanelHost::today() const
{
    return m_clock->today();
}

QTime PanelHost::currentTime() const
{
    return QTime::currentTime();
}

bool PanelHost::lateNightFare() const
{
    return m_panel.Check2()->isChecked();
}

void PanelHost::setSteppingEnabled()
{
    m_panel.Command2(0)->setEnabled(true);
    m_panel.Command2(1)->setEnabled(true);
    m_panel.Check1()->setEnabled(true);
}

void PanelHost::setLockedForDisplayClear(bool locked)
{
    // Check1 is not part of the lock, so the display clearing can still be toggled back.
    for (int i = 0; i <= 1; ++i) {
        m_panel.Frame1(i)->setEnabled(!locked);
        m_panel.Command2(i)->setEnabled(!locked);
    }
    m_panel.Frame6()->setEnabled(!locked);
    // Unlocking enables the group only if speech is available.
    m_panel.grpM_Tape()->setEnabled(!locked && m_panel.speechAvailable());
}

void PanelHost::clearSeiriPrev()
{
    // With the ticket that follows, once the board has shown the step.
    m_panel.picSeirikenPrev()->clearLater();
}

// The name comes back at once, as the ticket prints it, for the strip; the
// ticket itself is drawn once the board has shown the step (setChimei), so
// a step with the preview on reaches the screen as soon as one without.
void PanelHost::drawSeiriken(SeirikenDrawCall &call)
{
    // Read now, not when the drawing runs, so a later change of the list does not reach this
    // ticket. With nothing chosen the index is -1.
    const auto company = static_cast<std::int16_t>(m_panel.Combo1()->currentIndex());
    // The call is captured by value before its stopName is replaced below, so the drawing starts
    // from the name as handed in; turning the two steps round would feed it the converted one.
    m_panel.picSeirikenPrev()->setPendingDrawing([call, company](QImage &image) mutable {
        LK4_DrawSeiriken(call.plugin, &image, call.stopName, call.date, call.time, call.route, call.ticket, call.row,
                         company);
    });
    call.stopName = LK4_SeirikenStopName(call.plugin, call.stopName);
}

void PanelHost::showResetMessage(const QString &text)
{
    ErrorBox::showPlain(&m_panel, text);
}

void PanelHost::loadTape(const QString &folder, const QString &routeFileNumber)
{
    m_panel.m_owner.tape().LoadTape(folder, routeFileNumber);
}

void PanelHost::loadReadings(const QString &folder)
{
    m_panel.m_owner.tape().LoadReadings(folder);
}

void PanelHost::setTapeGroupEnabled(bool enabled)
{
    m_panel.grpM_Tape()->setEnabled(enabled);
}

void PanelHost::setTapeGroupCaption(const QString &caption)
{
    m_panel.grpM_Tape()->setTitle(caption);
}

void PanelHost::setTapeButtonsEnabled(bool enabled)
{
    // Qt keeps a child disabled while its group is, so a button works only once both this call and
    // setTapeGroupEnabled have enabled it.
    for (QPushButton *button : m_panel.m_tapeButtons)
        button->setEnabled(enabled);
}

void PanelHost::stepFareData(int index)
{
    m_panel.Command2_Click(index);
}

QString PanelHost::osName() const
{
    return GetOsInfo();
}

QObject *PanelHost::panelWindow() const
{
    return &m_panel;
}
