#include "operation/ui/PanelHost.h"

#include "board/ui/Form1.h"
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
    m_shownChimei = text;
    m_board.ChimeiCtl()->SetChimei(text);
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
    for (int i = 0; i <= 1; ++i)
        m_board.TimeDegit(i)->setValue(QString());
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
    for (int i = 0; i <= 1; ++i) {
        m_panel.Frame1(i)->setEnabled(!locked);
        m_panel.Command2(i)->setEnabled(!locked);
    }
    m_panel.Frame6()->setEnabled(!locked);
    m_panel.grpM_Tape()->setEnabled(!locked && m_panel.speechAvailable());
}

void PanelHost::clearSeiriPrev()
{
    m_panel.picSeirikenPrev()->clear();
}

void PanelHost::drawSeiriken(SeirikenDrawCall &call)
{
    PreviewBox *box = m_panel.picSeirikenPrev();
    LK4_DrawSeiriken(call.plugin, &box->image(), call.stopName, call.date, call.time, call.route, call.ticket,
                     call.row, static_cast<std::int16_t>(m_panel.Combo1()->currentIndex()));
    box->update();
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
