/*
 * Records the board window as video. One action, in the board's menu and on both windows, either
 * opens the dialog and starts a recording or stops the one running. start() gets an encoder from
 * the module, fixes the video format and gives the recorder a function that composes a frame. A
 * recording's end comes back through stop() or through the recorder's failure callback, and both
 * reset the menu text and the mark before ended() is emitted.
 */
#include "record/ui/BoardRecording.h"

#include "board/ui/BoardViewMenu.h"
#include "board/ui/Form1.h"
#include "board/ui/LcdBoard.h"
#include "operation/ui/frmCtl.h"
#include "platform/SystemWakeTimer.h"
#include "platform/ui/ErrorBox.h"
#include "record/EncoderModule.h"
#include "record/ui/RecordDialog.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

namespace {

const QString StartText = QStringLiteral("録画開始(&R)...");
const QString StopText = QStringLiteral("録画停止(&R)");

} // namespace

// The order of the members matters here: m_timer points at the timer m_systemTimer owns, and the
// recorder is built on *m_timer, so both must be set before it.
BoardRecording::BoardRecording(Form1 &board, frmCtl &panel, std::function<QString()> route)
    : m_board(board), m_panel(panel), m_route(std::move(route)),
      m_boardPicture([&board] { return picture(board); }), m_systemTimer(std::make_unique<SystemWakeTimer>()),
      m_timer(m_systemTimer.get()), m_recorder(std::make_unique<Recorder>(*m_timer)),
      m_moduleFile(EncoderModule::defaultFile()), m_toggle(new QAction(StartText, this)), m_mark(new QLabel(&panel))
{
    // On both windows: the driver's hands are mostly on the panel.
    m_toggle->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    board.addAction(m_toggle);
    panel.addAction(m_toggle);
    QMenu &menu = board.viewMenu().menu();
    menu.addSeparator();
    menu.addAction(m_toggle);
    connect(m_toggle, &QAction::triggered, this, &BoardRecording::toggle);

    m_mark->setText(QStringLiteral("●"));
    m_mark->setStyleSheet(QStringLiteral("color: #ff2020; background: transparent;"));
    m_mark->setToolTip(QStringLiteral("録画中"));
    m_mark->setAccessibleName(QStringLiteral("録画中"));
    m_mark->adjustSize();
    m_mark->hide();
}

BoardRecording::~BoardRecording()
{
    // A recording still going at the end is finished, not lost.
    m_recorder.reset();
}

// The recorder is given its timer when it is built, so another clock means another recorder; a
// recording under way would go with the old one.
void BoardRecording::setWakeTimer(WakeTimer &timer)
{
    m_timer = &timer;
    m_recorder = std::make_unique<Recorder>(timer);
}

bool BoardRecording::isRecording() const
{
    return m_recorder->isRecording();
}

QImage BoardRecording::picture(Form1 &board)
{
    const QRect area = board.boardArea();
    if (board.model() == BoardView::Model::Lcd)
        return board.lcd()->renderFrame(area.size());
    // A new QImage holds undefined pixels, so it is filled before render() paints on it.
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    board.render(&painter, QPoint(), QRegion(area));
    return image;
}

Recorder::Picture BoardRecording::frame(const VideoFormat &format) const
{
    const QSize size(format.width, format.height);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    const QImage board = m_boardPicture();
    {
        // The painter has a block of its own, so that it is done with the image before the bytes
        // are read below.
        QPainter painter(&image);
        const QRect place = RecordingChoice::boardPlace(board.size(), size);
        // Smoothing is only for a scaled board; at its own size the pixels go over unchanged.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, place.size() != board.size());
        painter.drawImage(place, board);
    }
    // This QByteArray constructor copies, so the picture outlives the local image. At 1280×720 a
    // line is 5120 bytes and the whole 3686400.
    return Recorder::Picture{QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()),
                             int(image.bytesPerLine())};
}

std::optional<QString> BoardRecording::start(const RecordingChoice &choice)
{
    auto made = EncoderModule::make(m_moduleFile);
    if (auto *reason = std::get_if<QString>(&made))
        return *reason;
    // Measured once: if the board changes size later, frame() still fits it into this format.
    const VideoFormat format = choice.formatFor(m_boardPicture().size());
    // Set before start(), so that the callback is in place as soon as the recorder runs.
    m_recorder->setOnFailed([this](const Recorder::Ending &ending) {
        showRecording(false);
        emit ended(ending);
    });
    if (auto failed = m_recorder->start(std::move(std::get<std::unique_ptr<VideoEncoder>>(made)), choice.file, format,
                                        [this, format] { return frame(format); }))
        return failed;
    // Kept only once the recording runs; a failed start leaves the next offer as it was.
    m_lastChoice = choice;
    showRecording(true);
    return std::nullopt;
}

Recorder::Ending BoardRecording::stop()
{
    const Recorder::Ending ending = m_recorder->stop();
    showRecording(false);
    // An ending without a message is returned but not announced.
    if (!ending.message.isEmpty())
        emit ended(ending);
    return ending;
}

void BoardRecording::toggle()
{
    if (isRecording())
        stop();
    else
        startFromDialog();
}

void BoardRecording::startFromDialog()
{
    // Size and rate carry over from the last recording, but the file name is made anew from the
    // route and the time.
    RecordingChoice offered = m_lastChoice;
    offered.file = RecordingChoice::defaultFile(m_route ? m_route() : QString(), QDateTime::currentDateTime());
    RecordDialog dialog(&m_board, offered, m_boardPicture().size());
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (const std::optional<QString> failed = start(dialog.choice()))
        ErrorBox::show(&m_board, QStringLiteral("録画"), *failed);
}

void BoardRecording::showEnded(QWidget *parent, const Recorder::Ending &ending)
{
    if (ending.failed)
        ErrorBox::show(parent, QStringLiteral("録画"), ending.message);
    else if (!ending.message.isEmpty())
        ErrorBox::showPlain(parent, ending.message);
}

void BoardRecording::showRecording(bool recording)
{
    m_toggle->setText(recording ? StopText : StartText);
    // Placed at each start, so that it goes by where Check4 is then.
    if (recording)
        placeMark();
    m_mark->setVisible(recording);
    m_mark->raise();
}

// In the gap left of >>, on the backlight frame's top line, like a lamp.
void BoardRecording::placeMark()
{
    m_mark->adjustSize();
    const QRect beside = m_panel.Check4()->geometry();
    // With Check4's left edge at 200, its centre at y 40 and a mark of 12×16, the mark goes to
    // (186, 32).
    m_mark->move(beside.left() - m_mark->width() - 2, beside.center().y() - m_mark->height() / 2);
}
