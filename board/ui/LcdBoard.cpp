#include "board/ui/LcdBoard.h"

#include "board/BoardScale.h"
#include "board/LcdLayout.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>

LcdBoard::LcdBoard(QWidget *parent)
    : QWidget(parent)
    , m_now([] { return QTime::currentTime(); })
    , m_pageTimer(new QTimer(this))
    , m_languageTimer(new QTimer(this))
    , m_clockTimer(new QTimer(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_pageTimer->setInterval(LcdLayout::PageMs);
    m_languageTimer->setInterval(LcdLayout::LanguageMs);
    // The clock shows minutes: it wakes once a minute, when the minute
    // changes, and not a moment late (a coarse timer may be late by 5 %).
    m_clockTimer->setSingleShot(true);
    m_clockTimer->setTimerType(Qt::PreciseTimer);
    connect(m_pageTimer, &QTimer::timeout, this, &LcdBoard::turnPage);
    connect(m_languageTimer, &QTimer::timeout, this, &LcdBoard::nextLanguage);
    connect(m_clockTimer, &QTimer::timeout, this, &LcdBoard::tickClock);
    m_time = m_now();
    m_stop.shown = LcdStop::Shown::Standby; // until the first route is set
    setViewScale(1.0);
}

LcdBoard::~LcdBoard() = default;

LcdPainter::Scene LcdBoard::scene() const
{
    return LcdPainter::Scene{&m_stop, m_page, m_language, m_night, m_time};
}

int LcdBoard::pageCount() const
{
    return LcdLayout::pageCount(int(m_stop.cash.size()), m_stop.hasIcFares());
}

void LcdBoard::setStop(const LcdStop &stop)
{
    const bool sameRoute = stop.cash.size() == m_stop.cash.size() && stop.hasIcFares() == m_stop.hasIcFares();
    m_stop = stop;
    // The page a passenger is reading stays across a step; a new name starts
    // with its first language.
    if (!sameRoute || m_page >= pageCount())
        m_page = 0;
    m_language = 0;
    m_time = m_now();
    redraw();
    startCycles();
}

void LcdBoard::setNight(bool night)
{
    if (night == m_night)
        return;
    m_night = night;
    redraw();
}

void LcdBoard::setViewScale(double scale)
{
    const QSize size = BoardScale::scaled(LcdLayout::size(), scale);
    if (this->size() != size)
        setFixedSize(size);
    if (scale == m_scale && m_pictureRatio == drawRatio() && !m_picture.isNull())
        return;
    m_scale = scale;
    redraw();
}

void LcdBoard::turnPage()
{
    const int pages = pageCount();
    if (pages <= 1)
        return;
    m_page = (m_page + 1) % pages;
    QRect place = LcdLayout::gridRect();
    place.setBottom(LcdLayout::Height - 1); // with the page mark below the grid
    redrawPart(&LcdPainter::paintGrid, place);
}

void LcdBoard::nextLanguage()
{
    if (m_stop.languages.size() <= 1)
        return;
    m_language = int((m_language + 1) % m_stop.languages.size());
    redrawPart(&LcdPainter::paintLanguage, LcdLayout::languageRect());
}

void LcdBoard::showTime(const QTime &time)
{
    m_time = time;
    if (m_stop.shown != LcdStop::Shown::Nothing)
        redrawPart(&LcdPainter::paintClock, LcdLayout::clockRect());
}

void LcdBoard::setTimeSource(std::function<QTime()> now)
{
    m_now = std::move(now);
    m_time = m_now();
    redraw();
}

int LcdBoard::msToNextMinute(const QTime &time)
{
    constexpr int msPerMinute = 60 * 1000;
    return msPerMinute - time.msecsSinceStartOfDay() % msPerMinute;
}

// Also when the clock starts: the board may have been hidden while the
// minute changed.
void LcdBoard::tickClock()
{
    const QTime now = m_now();
    if (now.hour() != m_time.hour() || now.minute() != m_time.minute())
        showTime(now);
    // From the time read, so that a wake a moment early only waits the rest.
    m_clockTimer->start(msToNextMinute(now));
}

void LcdBoard::startCycles()
{
    if (!isVisible())
        return;
    const bool shown = m_stop.shown == LcdStop::Shown::Stop;
    // The pages go on turning across steps, so that each still shows when
    // the bus stops often; a new name's first language stays its full time.
    if (!shown || pageCount() <= 1)
        m_pageTimer->stop();
    else if (!m_pageTimer->isActive())
        m_pageTimer->start();
    if (shown && m_stop.languages.size() > 1)
        m_languageTimer->start();
    else
        m_languageTimer->stop();
    if (m_stop.shown == LcdStop::Shown::Nothing)
        m_clockTimer->stop();
    else if (!m_clockTimer->isActive())
        tickClock();
}

void LcdBoard::redraw()
{
    const qreal ratio = drawRatio();
    const QSize pixels(int(std::ceil(LcdLayout::Width * ratio - 1e-9)), int(std::ceil(LcdLayout::Height * ratio - 1e-9)));
    if (m_picture.size() != pixels)
        m_picture = QImage(pixels, QImage::Format_RGB32);
    m_pictureRatio = ratio;
    paintPicture([this](QPainter &painter) { LcdPainter::paint(painter, scene()); });
    update();
}

void LcdBoard::paintPicture(const std::function<void(QPainter &)> &draw)
{
    // In the picture's own pixels: a painter on a picture tagged with a
    // ratio would scale by it once more.
    m_picture.setDevicePixelRatio(1.0);
    {
        QPainter painter(&m_picture);
        painter.scale(m_pictureRatio, m_pictureRatio);
        draw(painter);
    }
    m_picture.setDevicePixelRatio(devicePixelRatioF());
}

void LcdBoard::redrawPart(void (*part)(QPainter &, const LcdPainter::Scene &), const QRect &layoutPlace)
{
    if (m_picture.isNull() || m_stop.shown == LcdStop::Shown::Nothing)
        return;
    paintPicture([&](QPainter &painter) {
        painter.setClipRect(layoutPlace);
        painter.setRenderHint(QPainter::Antialiasing);
        part(painter, scene());
    });
    update(BoardScale::scaled(layoutPlace, m_scale).adjusted(-1, -1, 1, 1));
}

QImage LcdBoard::renderFrame(const QSize &size) const
{
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(Qt::black);
    QPainter painter(&frame);
    painter.scale(double(size.width()) / LcdLayout::Width, double(size.height()) / LcdLayout::Height);
    LcdPainter::paint(painter, scene());
    return frame;
}

void LcdBoard::paintEvent(QPaintEvent *event)
{
    // Rectangle by rectangle, as the segment board does: a drawing under a
    // clip of many rectangles goes to Qt's pool of threads.
    QPainter painter(this);
    for (const QRect &piece : event->region()) {
        painter.setClipRect(piece);
        painter.drawImage(0, 0, m_picture);
    }
}

void LcdBoard::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_pictureRatio != drawRatio())
        redraw();
    startCycles();
}

void LcdBoard::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Hidden behind the segment board, it costs nothing.
    m_pageTimer->stop();
    m_languageTimer->stop();
    m_clockTimer->stop();
}
