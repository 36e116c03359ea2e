#pragma once

#include "operation/OperationHost.h"
#include "sound/TapeHost.h"

#include "platform/SystemClock.h"

class Form1;
class frmCtl;

// The OperationHost of the running program: the board's cells, strip and
// clock, the sound player, Qt's event loop and the panel's own controls; and
// the TapeHost of its announcement group.
class PanelHost : public OperationHost, public TapeHost
{
public:
    PanelHost(frmCtl &panel, Form1 &board);

    // The clock of the lamp test's pause and of the route's date.
    void setClock(Clock &clock) { m_clock = &clock; }

    void setFareCell(int cell, const QVariant &value) override;
    void resetFareCell(int cell, bool lit) override;
    void setChimei(const QString &text) override;
    // The name last handed to the strip, for those who show the panel elsewhere.
    QString shownChimei() const { return m_shownChimei; }
    void stopClock() override;
    void startClockIfShown() override;
    void blankClockCells() override;
    // With the fare cells' zero rule and the name's reading from the reading table.
    void showLcdStop(const LcdStop &stop) override;
    void playSound(const QString &file, const QString &channel, std::int16_t waitFlag,
                   std::int16_t delayMs) override;
    void processPendingEvents() override;
    void sleepMs(int ms) override;
    QDate today() const override;
    QTime currentTime() const override;
    bool lateNightFare() const override;
    void setSteppingEnabled() override;
    void setLockedForDisplayClear(bool locked) override;
    void clearSeiriPrev() override;
    void drawSeiriken(SeirikenDrawCall &call) override;
    void showResetMessage(const QString &text) override;
    void loadTape(const QString &folder, const QString &routeFileNumber) override;
    void loadReadings(const QString &folder) override;

    void setTapeGroupEnabled(bool enabled) override;
    void setTapeGroupCaption(const QString &caption) override;
    void setTapeButtonsEnabled(bool enabled) override;
    void stepFareData(int index) override;
    QString osName() const override;
    QObject *panelWindow() const override;

private:
    frmCtl &m_panel;
    Form1 &m_board;
    SystemClock m_systemClock;
    Clock *m_clock = &m_systemClock;
    QString m_shownChimei;
};
