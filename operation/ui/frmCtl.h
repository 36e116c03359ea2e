#pragma once

#include "operation/OperationDriver.h"
#include "platform/SystemError.h"
#include "settings/CtrlDataInfo.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class AutoRunWindow;
class Clock;
class EntryFrame;
class Form1;
class PanelHost;
class PanelOwner;
class PreviewBox;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollBar;
class TapeHost;
class WakeTimer;

// The central operation panel (集中操作盤): route entry with its two frames,
// the reset, stepping, display clear, backlight, announcement group, scroll
// sliders, late-night switch, settings and version buttons and the ticket
// preview area. It drives the board it is given; closing it asks its owner to
// end the program.
class frmCtl : public QWidget
{
    Q_OBJECT

public:
    // Where the entry reads its routes from (the version window names them).
    const OperationDriver &driver() const { return *m_driver; }
    static constexpr int InnerHeight = 173;       // 2595 twips
    static constexpr int FoldedWidth = 353;       // outer 5385 twips
    static constexpr int OpenWidth = 594;         // outer 9000 twips

    frmCtl(Form1 &board, PanelOwner &owner, QWidget *parent = nullptr);
    ~frmCtl() override;

    // The panel's load, once at start-up: the board's caption, the keys'
    // rounded shape, the speech engine.
    void Form_Load();

    // Shows a row (1..301) on the board.
    void DispData(std::int16_t nIndex);
    // The step of データ戻し (0) and データ送り (1), also used by the
    // announcement buttons that carry the step flag.
    void Command2_Click(int index);

    CtrlDataInfo GetCtrlDataInfo() const;
    // Restores a kept state in order: place, sliders, entry frame mode,
    // preview fold-out, late-night switch, front entry frame. The first value
    // a control refuses (a slider value that is not 16 bits or outside the
    // slider, a switch other than 0 or 1) stops it there and is returned.
    std::optional<SystemError> SetCtrlDataInfo(const CtrlDataInfo &info);

    // The panel's controls by their names.
    EntryFrame *Frame1(int i) const { return m_frame1.at(i); }
    QLabel *Label2(int i) const { return m_label2.at(i); }
    QPushButton *CommandButton1(int i) const { return m_keys.at(i); }
    QPushButton *Command1(int i) const { return m_command1.at(i); }
    // The lists of the list frame, made at the first ask.
    QListWidget *List2(int i);
    QListWidget *List3(int i);
    QPushButton *Check1() const { return m_check1; }
    QPushButton *Command2(int i) const { return m_command2.at(i); }
    QGroupBox *grpM_Tape() const { return m_grpMTape; }
    QPushButton *cmdTapeBack() const { return m_tapeButtons[0]; }
    QPushButton *cmdTapeNext() const { return m_tapeButtons[1]; }
    QPushButton *cmdTapeStop() const { return m_tapeButtons[2]; }
    QPushButton *cmdTapeSet() const { return m_tapeButtons[3]; }
    QPushButton *Option4(int i) const { return m_option4.at(i); }
    QFrame *Frame6() const { return m_frame6; }
    QLabel *Label1(int i) const { return m_label1.at(i); }
    QScrollBar *HScroll1(int i) const { return m_hscroll1.at(i); }
    QCheckBox *Check2() const { return m_check2; }
    QPushButton *Command4() const { return m_command4; }
    QPushButton *Command8() const { return m_command8; }
    QPushButton *Check4() const { return m_check4; }
    PreviewBox *picSeirikenPrev() const { return m_preview; }
    QComboBox *Combo1() const { return m_combo1; }

    // The window order of the entry frames, in the encoding of EntryFrameMode:
    // 1 when the keypad frame is behind (the lists show), 0 when the list frame is.
    int shownEntryFrameMode() const;
    // The version box text: base name and version, lines ended by CR LF.
    static QString versionText();

    // Seams for tests: the clock of the lamp test's pause and of the route's
    // date, and the exit question (true = Yes; none asks with the real box).
    void setClock(Clock &clock);
    void setExitQuestion(std::function<bool()> question);

    bool speechAvailable() const;
    // The stop name the panel last put on the board's strip.
    QString shownChimei() const;
    // The panel's right-click menu; its owner adds what it offers there.
    QMenu *panelMenu() const { return m_panelMenu; }
    // The host the announcement tape works the panel through.
    TapeHost &tapeHost() const;

    // The automatic run's window, made when first asked for; it runs the
    // route of the front entry frame by its timetable.
    AutoRunWindow *autoRunWindow();
    // Seam for tests: the time the automatic run waits on. Takes effect when
    // given before the run's window is first asked for.
    void setWakeTimer(WakeTimer &timer) { m_wakeTimer = &timer; }
    // True when the last click of a リセット set the route.
    bool lastResetLoaded() const { return m_lastResetLoaded; }

signals:
    // One of the panel's actions pressed by its key or from the web panel;
    // an automatic run gives way to it, as to a click.
    void pressedByHand();
    // The panel put `text` on the board's strip (also 系統設定 for the lamp
    // test of a リセット, which holds the event loop for its pause).
    void chimeiShown(const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Keeps the digit lists from making their first digit current when the
    // focus moves onto them.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class PanelHost;
    friend class PanelRunHost;

    void buildKeypadFrame();
    void buildListFrame();
    void makeDigitLists();
    void buildSteppingControls();
    void buildTapeGroup();
    void buildBacklightFrame();
    void buildScrollFrame();
    void buildButtonsAndPreview();

    void frameSwitch(int index);
    void setTabOrderTopToBottom();
    void showBacklightChosen(int index);
    void updateEntryFocus();
    void keypadKey(int index);
    void resetClicked(int index);
    RouteEntryText entryOf(int index) const;
    void sliderChanged(int index);
    void previewToggled(bool open);
    void placeForPreview(bool open);
    void settingsClicked();
    void versionClicked();
    void copyPreview();

    Form1 &m_board;
    PanelOwner &m_owner;
    std::unique_ptr<PanelHost> m_host;
    std::unique_ptr<OperationDriver> m_driver;
    std::function<bool()> m_exitQuestion;

    std::array<EntryFrame *, 2> m_frame1{};
    std::array<QLabel *, 3> m_label2{};
    std::array<QPushButton *, 12> m_keys{};
    std::array<QPushButton *, 2> m_command1{};
    std::array<QListWidget *, 5> m_list2{};
    std::array<QListWidget *, 3> m_list3{};
    QFrame *m_listDivider = nullptr;
    QPushButton *m_check1 = nullptr;
    std::array<QPushButton *, 2> m_command2{};
    QGroupBox *m_grpMTape = nullptr;
    std::array<QPushButton *, 4> m_tapeButtons{};
    QGroupBox *m_frame2 = nullptr;
    std::array<QPushButton *, 3> m_option4{};
    QFrame *m_frame6 = nullptr;
    std::array<QLabel *, 2> m_label1{};
    std::array<QScrollBar *, 2> m_hscroll1{};
    QCheckBox *m_check2 = nullptr;
    QPushButton *m_command4 = nullptr;
    QPushButton *m_command8 = nullptr;
    QPushButton *m_check4 = nullptr;
    PreviewBox *m_preview = nullptr;
    QComboBox *m_combo1 = nullptr;
    QMenu *m_mnuHide = nullptr;
    QMenu *m_panelMenu = nullptr;
    bool m_lastResetLoaded = false;
    std::unique_ptr<WakeTimer> m_systemWakeTimer;
    WakeTimer *m_wakeTimer = nullptr;
    AutoRunWindow *m_autoRunWindow = nullptr;
    // How far the panel moved left to show its preview on the screen, and
    // where that put it; folded, it goes back when it is still there.
    int m_movedForPreview = 0;
    QPoint m_placedForPreview;
};
