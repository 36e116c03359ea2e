#include "scroller/ui/ChimeiCtl_E.h"

#include "platform/ViewScale.h"
#include "platform/Cp932.h"
#include "platform/ui/ColorRef.h"
#include "scroller/ChimeiLayout.h"
#include "scroller/ui/ChimeiView.h"
#include "scroller/ui/DotGlyph.h"

#include <QEvent>
#include <QPainter>

#include <cmath>
#include <limits>

namespace {

constexpr std::uint32_t kDefaultBackColor = 0x808080;
constexpr std::uint32_t kDefaultForeColor = 0x00BEFF;
constexpr std::int16_t kDefaultSpeed = 5;
constexpr std::int32_t kDefaultScrollStartWait = 1500;
constexpr std::int16_t kDefaultMode = 0;
constexpr std::int16_t kDefaultAppearance = 1;
constexpr std::int16_t kDefaultFontMode = 0;
constexpr bool kDefaultFontBold = false;

constexpr QSize kLaidOutFrame{37, 196};
constexpr QSize kFlatFrame{35, 185};
constexpr QSize kRaisedFrame{37, 195};
constexpr int kCanvasWidth = 37;
// The canvas sits one pixel left of the frame's inside edge.
constexpr int kCanvasLeft = -1;

// About the display's frame rate: the shortest wait between two frames, so a
// fast scroll moves by several pixels a frame instead of painting more often.
// The pass count comes from elapsed time.
constexpr int kFrameIntervalMs = 16;

std::chrono::nanoseconds steadyNow()
{
    return std::chrono::steady_clock::now().time_since_epoch();
}

} // namespace

ChimeiCtl_E::ChimeiCtl_E(QWidget *parent)
    : QWidget(parent)
    , m_scratch(DotGlyph::blankScratch())
    , m_frameSize(kLaidOutFrame)
    , m_backColor(kDefaultBackColor)
    , m_foreColor(kDefaultForeColor)
    , m_speed(kDefaultSpeed)
    , m_scrollStartWait(kDefaultScrollStartWait)
    , m_mode(kDefaultMode)
    , m_appearance(kDefaultAppearance)
    , m_fontMode(kDefaultFontMode)
    , m_fontBold(kDefaultFontBold)
    , m_clock(steadyNow)
    , m_scroll(*this)
    , m_view(new ChimeiView(m_shown, this))
{
    setFixedSize(kWidth, kHeight);
    resizeCanvas(ChimeiLayout::kStillCanvasHeight);
    m_view->setCanvasLeft(kCanvasLeft);
    m_view->setBackColor(colorFromRef(m_backColor));
    placeView();
    // The wait is worked out to the pass that moves the canvas; a coarse
    // timer may wake before it, for a frame that shows nothing new.
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    m_frameTimer.setSingleShot(true);
    connect(&m_frameTimer, &QTimer::timeout, this, &ChimeiCtl_E::scrollTick);
}

ChimeiCtl_E::~ChimeiCtl_E() = default;

void ChimeiCtl_E::SetChimei(const QString &strText)
{
    clearCanvas();
    if (strText.isEmpty()) {
        // A running scroll is left alone: it goes on moving the blank canvas
        // and its next pass replaces this offset.
        setCanvasOffset(0.0);
        m_view->update();
        return;
    }
    // Encoded once: layout and glyphs all work on these bytes.
    const QByteArray bytes = Cp932::encode(strText);
    const int glyphs = ChimeiLayout::glyphCount(bytes);
    resizeCanvas(ChimeiLayout::canvasHeightFor(glyphs));
    const bool scrolls = ChimeiLayout::scrolls(glyphs);
    if (!scrolls)
        setCanvasOffset(0.0);
    else if (m_canvasOffset == 0.0)
        setCanvasOffset(frameHeight()); // just below the visible strip
    const DotGlyph::Style style = glyphStyle();
    for (const ChimeiLayout::PlacedGlyph &glyph : ChimeiLayout::place(bytes, m_mode))
        DotGlyph::drawCell(m_canvas, m_scratch, ChimeiLayout::kGlyphLeft, glyph.y, glyph.bytes, style);
    showCanvas();

    // A new name always takes the place of the scroll that was running; a
    // long one goes on from where that scroll had got to.
    m_scroll.stop();
    m_frameTimer.stop();
    if (scrolls) {
        m_scroll.start(m_clock());
        scheduleNextTick();
    }
    // The name changes the inside alone: the border and the board around stay.
    m_view->update();
}

void ChimeiCtl_E::DrawDot16(std::int32_t x, std::int32_t y, const QString &strText)
{
    DotGlyph::draw(m_canvas, m_scratch, x, y, strText, glyphStyle());
    showCanvas();
}

DotGlyph::Style ChimeiCtl_E::glyphStyle() const
{
    return {m_fontMode, m_fontBold, rgbFromRef(m_foreColor)};
}

void ChimeiCtl_E::Refresh()
{
    update();
}

std::uint32_t ChimeiCtl_E::BackColor() const
{
    return m_backColor;
}

void ChimeiCtl_E::setBackColor(std::uint32_t New_BackColor)
{
    m_backColor = New_BackColor;
    // The inside repaints itself; clearing the canvas blanks the name until
    // it is set again. The border stays as it is.
    m_view->setBackColor(colorFromRef(m_backColor));
    clearCanvas();
    emit PropertyChanged(QStringLiteral("BackColor"));
}

std::uint32_t ChimeiCtl_E::ForeColor() const
{
    return m_foreColor;
}

void ChimeiCtl_E::setForeColor(std::uint32_t New_ForeColor)
{
    // Only dots drawn from now on take the new colour.
    m_foreColor = New_ForeColor;
    emit PropertyChanged(QStringLiteral("ForeColor"));
}

std::int16_t ChimeiCtl_E::Speed() const
{
    return m_speed;
}

void ChimeiCtl_E::setSpeed(std::int16_t New_Speed)
{
    m_speed = New_Speed;
    emit PropertyChanged(QStringLiteral("Speed"));
}

std::int32_t ChimeiCtl_E::ScrollStartWait() const
{
    return m_scrollStartWait;
}

void ChimeiCtl_E::setScrollStartWait(std::int32_t New_ScrollStartWait)
{
    m_scrollStartWait = New_ScrollStartWait;
    emit PropertyChanged(QStringLiteral("ScrollStartWait"));
}

std::int16_t ChimeiCtl_E::Mode() const
{
    return m_mode;
}

void ChimeiCtl_E::setMode(std::int16_t New_Mode)
{
    m_mode = New_Mode;
    emit PropertyChanged(QStringLiteral("Mode"));
}

std::int16_t ChimeiCtl_E::Appearance() const
{
    return m_appearance;
}

void ChimeiCtl_E::setAppearance(std::int16_t New_Appearance)
{
    m_appearance = New_Appearance;
    m_frameSize = New_Appearance == 0 ? kFlatFrame : kRaisedFrame;
    placeView();
    update();
    emit PropertyChanged(QStringLiteral("Appearance"));
}

std::int16_t ChimeiCtl_E::FontMode() const
{
    return m_fontMode;
}

void ChimeiCtl_E::setFontMode(std::int16_t New_FontMode)
{
    m_fontMode = New_FontMode;
    emit PropertyChanged(QStringLiteral("FontMode"));
}

bool ChimeiCtl_E::FontBold() const
{
    return m_fontBold;
}

void ChimeiCtl_E::setFontBold(bool New_FontBold)
{
    m_fontBold = New_FontBold;
    emit PropertyChanged(QStringLiteral("FontBold"));
}

QVariantMap ChimeiCtl_E::WriteProperties() const
{
    QVariantMap bag;
    const auto keep = [&bag](const char *name, auto value, auto defaultValue) {
        if (value != defaultValue)
            bag.insert(QString::fromLatin1(name), QVariant::fromValue(value));
    };
    keep("BackColor", m_backColor, kDefaultBackColor);
    keep("ForeColor", m_foreColor, kDefaultForeColor);
    keep("Speed", m_speed, kDefaultSpeed);
    keep("ScrollStartWait", m_scrollStartWait, kDefaultScrollStartWait);
    keep("Mode", m_mode, kDefaultMode);
    keep("Appearance", m_appearance, kDefaultAppearance);
    keep("FontMode", m_fontMode, kDefaultFontMode);
    keep("FontBold", m_fontBold, kDefaultFontBold);
    return bag;
}

void ChimeiCtl_E::ReadProperties(const QVariantMap &bag)
{
    const auto read = [&bag](const char *name, auto &member) {
        const QVariant value = bag.value(QString::fromLatin1(name));
        if (value.isValid())
            member = value.value<std::remove_reference_t<decltype(member)>>();
    };
    read("BackColor", m_backColor);
    read("ForeColor", m_foreColor);
    read("Speed", m_speed);
    read("ScrollStartWait", m_scrollStartWait);
    read("Mode", m_mode);
    read("Appearance", m_appearance);
    read("FontMode", m_fontMode);
    read("FontBold", m_fontBold);
    m_view->setBackColor(colorFromRef(m_backColor));
    placeView();
    clearCanvas();
    update();
}

void ChimeiCtl_E::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void ChimeiCtl_E::scrollTick()
{
    m_inTick = true;
    m_scroll.advanceTo(m_clock());
    m_inTick = false;
    // Painted and flushed here, not from a later pass of the event loop,
    // so a frame costs one wake-up.
    m_view->showMoves(ChimeiView::When::Now);
    scheduleNextTick();
}

std::optional<std::chrono::milliseconds> ChimeiCtl_E::nextFrameIn() const
{
    if (!m_frameTimer.isActive())
        return std::nullopt;
    return std::chrono::milliseconds(m_frameTimer.interval());
}

// The border only: the inside is the view's, which paints itself.
void ChimeiCtl_E::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect frame(QPoint(0, 0), m_frameSize);
    // Every band a whole number of pixels wide, however the strip is scaled.
    const auto fill = [&](const QRect &band, const QColor &colour) {
        painter.fillRect(ViewScale::scaled(band, m_viewScale), colour);
    };
    if (m_appearance == 0) {
        fill(frame, Qt::black); // the view covers all but the one-pixel line
    } else {
        // Sunken: shadow on the top and left edges, light on the others.
        fill(frame, QColor(160, 160, 160));
        fill(frame.adjusted(1, 1, 0, 0), Qt::white);
        fill(frame.adjusted(1, 1, -1, -1), QColor(105, 105, 105));
        fill(frame.adjusted(2, 2, -1, -1), QColor(227, 227, 227));
    }
}

void ChimeiCtl_E::setCanvasOffset(double offset)
{
    m_canvasOffset = offset;
    m_view->moveCanvasTo(visibleCanvasTop());
    if (!m_inTick)
        m_view->showMoves(ChimeiView::When::Later);
}

void ChimeiCtl_E::clearCanvas()
{
    m_canvas.fill(rgbFromRef(m_backColor));
    showCanvas();
}

void ChimeiCtl_E::showCanvas()
{
    m_shownRatio = shownRatio();
    m_shown = DotGlyph::enlarged(m_canvas, m_shownRatio);
}

void ChimeiCtl_E::setViewScale(double scale)
{
    if (scale == m_viewScale)
        return;
    m_viewScale = scale;
    setFixedSize(ViewScale::scaled(QSize(kWidth, kHeight), scale));
    m_view->setScale(scale);
    placeView();
    showCanvas();
    update();
}

bool ChimeiCtl_E::event(QEvent *event)
{
    // On a screen of another pixel ratio the dots are made again for it.
    if (event->type() == QEvent::ScreenChangeInternal && shownRatio() != m_shownRatio) {
        showCanvas();
        m_view->update();
    }
    return QWidget::event(event);
}

void ChimeiCtl_E::resizeCanvas(int height)
{
    if (!m_canvas.isNull() && m_canvas.height() == height)
        return;
    m_canvas = QImage(kCanvasWidth, height, QImage::Format_RGB32);
    clearCanvas();
}

void ChimeiCtl_E::scheduleNextTick()
{
    if (!m_scroll.isRunning()) {
        m_frameTimer.stop();
        return;
    }
    // Sleep through a pause, and between frames until the canvas has moved
    // by a pixel, instead of waking for frames that would show nothing new.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_scroll.nextMoveDue() - m_clock());
    std::int64_t waitMs = std::max<std::int64_t>(0, left.count());
    if (!m_scroll.isPausing())
        waitMs = std::max<std::int64_t>(waitMs, kFrameIntervalMs);
    m_frameTimer.start(static_cast<int>(std::min<std::int64_t>(waitMs, std::numeric_limits<int>::max())));
}

int ChimeiCtl_E::borderWidth() const
{
    return m_appearance == 0 ? 1 : 2;
}

void ChimeiCtl_E::placeView()
{
    const int border = borderWidth();
    m_view->setGeometry(
        ViewScale::scaled(QRect(QPoint(0, 0), m_frameSize).adjusted(border, border, -border, -border), m_viewScale));
}

int ChimeiCtl_E::visibleCanvasTop() const
{
    return static_cast<int>(std::floor(m_canvasOffset));
}
