#pragma once

#include "record/Recorder.h"
#include "record/RecordingChoice.h"

#include <QImage>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class Form1;
class frmCtl;
class QAction;
class QLabel;
class QWidget;
class SystemWakeTimer;
class WakeTimer;

// Recording the board from the program: 録画開始... and 録画停止 in the
// board's right-click menu and on Ctrl+R (on the board and the panel), a red mark on the operation panel
// while it records, and the pictures: the board window's own, composed as
// shown (the segment board or the LCD board), at the chosen size.
class BoardRecording : public QObject
{
    Q_OBJECT

public:
    // `route` names the route shown, for the file offered.
    BoardRecording(Form1 &board, frmCtl &panel, std::function<QString()> route);
    ~BoardRecording() override;

    // The board as shown now, at the size it is shown at. The fare board's
    // own pictures unless another board is given.
    void setBoardPicture(std::function<QImage()> picture) { m_boardPicture = std::move(picture); }
    // Seam for tests: the clock the recording runs on. Given before a start.
    void setWakeTimer(WakeTimer &timer);
    // Seam for tests and the headless run: where the encoder module is.
    void setModuleFile(const QString &file) { m_moduleFile = file; }

    // Starts as chosen; the reason when it cannot.
    std::optional<QString> start(const RecordingChoice &choice);
    Recorder::Ending stop();
    bool isRecording() const;
    Recorder &recorder() { return *m_recorder; }

    // The menu's entry (録画開始... or 録画停止) and the panel's mark.
    QAction *toggleAction() const { return m_toggle; }
    QLabel *mark() const { return m_mark; }

    // The board as shown, the segment or the LCD board: its own area at its scale.
    static QImage picture(Form1 &board);
    // The message of an ending in a box: an error box for a failure.
    static void showEnded(QWidget *parent, const Recorder::Ending &ending);

signals:
    // A recording ended, by the user or by a failure; nothing is shown here.
    void ended(const Recorder::Ending &ending);

private:
    void toggle();
    void startFromDialog();
    void showRecording(bool recording);
    void placeMark();
    Recorder::Picture frame(const VideoFormat &format) const;

    Form1 &m_board;
    frmCtl &m_panel;
    std::function<QString()> m_route;
    std::function<QImage()> m_boardPicture;
    std::unique_ptr<SystemWakeTimer> m_systemTimer;
    WakeTimer *m_timer;
    std::unique_ptr<Recorder> m_recorder;
    QString m_moduleFile;
    RecordingChoice m_lastChoice;
    QAction *m_toggle;
    QLabel *m_mark;
};
