#pragma once

#include <QWidget>

#include <array>
#include <memory>

class AutoRun;
class Form1;
class frmCtl;
class PanelRunHost;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class WakeTimer;

// 自動運行: runs the route of the panel's front entry frame by its timetable,
// with start, pause and resume, stop, a speed and the demo loop. A click on
// the operation panel while the run goes on pauses it, so the driver's hand
// always wins; the run resumes only from here.
class AutoRunWindow : public QWidget
{
    Q_OBJECT

public:
    AutoRunWindow(frmCtl &panel, Form1 &board, WakeTimer &timer);
    ~AutoRunWindow() override;

    AutoRun &run() const { return *m_run; }

    QPushButton *startButton() const { return m_start; }
    QPushButton *pauseButton() const { return m_pause; } // 一時停止, or 再開 while paused
    QPushButton *stopButton() const { return m_stop; }
    QPushButton *speedButton(int i) const { return m_speeds.at(i); } // in the order of AutoRun::Speeds
    QCheckBox *loopBox() const { return m_loop; }
    QLabel *statusLabel() const { return m_status; }
    QLabel *routeLabel() const { return m_route; } // the header: the route and its trip

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startClicked();
    void pauseClicked();
    void refresh();
    QString statusText() const;

    frmCtl &m_panel;
    std::unique_ptr<PanelRunHost> m_host;
    std::unique_ptr<AutoRun> m_run;
    QString m_refusal;
    QPushButton *m_start = nullptr;
    QPushButton *m_pause = nullptr;
    QPushButton *m_stop = nullptr;
    std::array<QPushButton *, 5> m_speeds{};
    QButtonGroup *m_speedGroup = nullptr;
    QCheckBox *m_loop = nullptr;
    QLabel *m_route = nullptr;
    QLabel *m_status = nullptr;
};
