#pragma once

#include "operation/AutoRunHost.h"

class Form1;
class frmCtl;

// The automatic run's hands on the running panel: the clicks are those of
// the panel's own buttons, so a locked or disabled button does nothing, as
// for a user. Only the board's clock cells are its own while it runs.
class PanelRunHost : public AutoRunHost
{
public:
    PanelRunHost(frmCtl &panel, Form1 &board);

    QString enteredRouteFileNumber() const override;
    QString announcementFolder() const override;
    int fareRowCount() const override;
    bool pressReset() override;
    void pressStepForward() override;
    void pressStepBack() override;
    void pressTapeNext() override;
    int rowShown() const override;
    int rowCount() const override;
    QString stopName(int row) const override;
    bool tapeReady() const override;
    int tapeIndex() const override;
    int tapeCount() const override;
    bool tapeSteps(int entry) const override;
    void setTapePlace(int entry) override;
    void showTimetableTime(std::int32_t seconds) override;
    void endTimetableTime() override;

private:
    // The リセット of the entry frame in front: 1 the keypad's, 0 the lists'.
    int frontResetIndex() const;

    frmCtl &m_panel;
    Form1 &m_board;
    bool m_showingTimetable = false;
    bool m_clockWasHidden = true;
    bool m_timerWasActive = false;
};
