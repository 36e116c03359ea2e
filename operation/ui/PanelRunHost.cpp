/*
 * Works the panel for the automatic run by clicking its real buttons, and reads the progress back
 * from the operation state, the fare table and the tape. The board's clock cells are borrowed: the
 * first showTimetableTime notes how they stood and stops the board's timer, and endTimetableTime
 * puts both back, so a run that showed a time has to end with that call.
 */
#include "operation/ui/PanelRunHost.h"

#include "board/ui/Form1.h"
#include "board/ui/M_Degit.h"
#include "operation/DataIo.h"
#include "operation/FareTable.h"
#include "operation/OperationState.h"
#include "operation/ui/PanelOwner.h"
#include "operation/ui/frmCtl.h"
#include "sound/mdlM_Tape.h"

#include <QPushButton>
#include <QTime>
#include <QTimer>

#include <memory>

PanelRunHost::PanelRunHost(frmCtl &panel, Form1 &board) : m_panel(panel), m_board(board) {}

int PanelRunHost::frontResetIndex() const
{
    return m_panel.shownEntryFrameMode() == 1 ? 0 : 1;
}

QString PanelRunHost::enteredRouteFileNumber() const
{
    return routeFileNumber(m_panel.entryOf(frontResetIndex()).route);
}

QString PanelRunHost::announcementFolder() const
{
    return m_panel.m_driver->announcementFolder();
}

int PanelRunHost::fareRowCount() const
{
    // into a table of its own: the board keeps what it shows
    auto table = std::make_unique<FareTable>();
    // The state is a local one too, so the row count read here does not replace that of the
    // running operation. A file that does not load gives -1.
    OperationState state;
    const FareFileResult loaded =
        LoadFareFile(m_panel.m_driver->fareFolder(), enteredRouteFileNumber(), 0, *table, state);
    if (loaded.outcome != FareFileOutcome::Loaded)
        return -1;
    return state.RowCount;
}

bool PanelRunHost::pressReset()
{
    QPushButton *reset = m_panel.Command1(frontResetIndex());
    // click() on a disabled button does nothing, and lastResetLoaded would then still tell of the
    // reset before.
    if (!reset->isEnabled())
        return false;
    reset->click();
    return m_panel.lastResetLoaded();
}

void PanelRunHost::pressStepForward()
{
    m_panel.Command2(1)->click();
}

void PanelRunHost::pressStepBack()
{
    m_panel.Command2(0)->click();
}

void PanelRunHost::pressTapeNext()
{
    m_panel.cmdTapeNext()->click();
}

int PanelRunHost::rowShown() const
{
    // CurrentRow counts from 0, the table's rows from 1.
    return operationState().CurrentRow + 1;
}

int PanelRunHost::rowCount() const
{
    return operationState().RowCount;
}

QString PanelRunHost::stopName(int row) const
{
    if (row < 1 || row > FareTable::RowCapacity)
        return QString();
    return fareTable()(row).StopName;
}

bool PanelRunHost::tapeReady() const
{
    return m_panel.cmdTapeNext()->isEnabled();
}

int PanelRunHost::tapeIndex() const
{
    return m_panel.m_owner.tape().TapeIndex();
}

int PanelRunHost::tapeCount() const
{
    return m_panel.m_owner.tape().TapeCount();
}

bool PanelRunHost::tapeSteps(int entry) const
{
    return m_panel.m_owner.tape().StepFlag(entry) == 1;
}

void PanelRunHost::setTapePlace(int entry)
{
    m_panel.m_owner.tape().setTapePlace(entry);
}

void PanelRunHost::showTimetableTime(std::int32_t seconds)
{
    // The former state is noted on the first call alone: a later one would find the cells shown
    // and the timer stopped by this very method.
    if (!m_showingTimetable) {
        // The board's own clock must not write over the timetable's time.
        m_clockWasHidden = m_board.TimeDegit(0)->isHidden();
        m_timerWasActive = m_board.Timer1()->isActive();
        m_board.Timer1()->stop();
        for (int i = 0; i <= 1; ++i)
            m_board.TimeDegit(i)->show();
        m_showingTimetable = true;
    }
    // Hours past midnight wrap: 90605 seconds, which is 25:10:05, show as 01:10:05.
    m_board.showTime(QTime(seconds / 3600 % 24, seconds / 60 % 60, seconds % 60));
}

void PanelRunHost::endTimetableTime()
{
    if (!m_showingTimetable)
        return;
    m_showingTimetable = false;
    for (int i = 0; i <= 1; ++i) {
        m_board.TimeDegit(i)->setValue(QString());
        m_board.TimeDegit(i)->setHidden(m_clockWasHidden);
    }
    if (m_timerWasActive)
        m_board.Timer1()->start();
}
