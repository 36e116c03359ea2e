#pragma once

#include "scroller/ChimeiScroll.h"
#include "scroller/ChimeiScrollHost.h"
#include "scroller/ui/DotGlyph.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

class ChimeiView;

// The stop-name strip of the fare board: a vertical dot-matrix display that
// shows the stop name top to bottom, one 16 x 16 dot glyph under the other.
// Names of up to six glyphs stand still, centred; longer names scroll up
// through the strip without end, with a pause before every run.
//
// Three surfaces make it up. The frame (Picture2) is the visible window with
// its border; the canvas (Picture1) is a retained image holding the dots that
// moves up and down inside the frame; the scratch (Picture3) is a 16 x 16
// image on which one glyph is printed before it is sampled into dots.
class ChimeiCtl_E : public QWidget, private ChimeiScrollHost
{
    Q_OBJECT

public:
    using Clock = std::function<std::chrono::nanoseconds()>;

    static constexpr int kWidth = 38;
    static constexpr int kHeight = 197;

    explicit ChimeiCtl_E(QWidget *parent = nullptr);
    ~ChimeiCtl_E() override;

    // Shows the stop name; the empty text clears the strip.
    void SetChimei(const QString &strText);
    // Draws one glyph with its top-left dot at (x, y) of the canvas.
    void DrawDot16(std::int32_t x, std::int32_t y, const QString &strText);
    // Repaints the canvas.
    void Refresh();

    std::uint32_t BackColor() const;
    void setBackColor(std::uint32_t New_BackColor);
    std::uint32_t ForeColor() const;
    void setForeColor(std::uint32_t New_ForeColor);
    std::int16_t Speed() const;
    void setSpeed(std::int16_t New_Speed);
    std::int32_t ScrollStartWait() const;
    void setScrollStartWait(std::int32_t New_ScrollStartWait);
    std::int16_t Mode() const;
    void setMode(std::int16_t New_Mode);
    std::int16_t Appearance() const;
    void setAppearance(std::int16_t New_Appearance);
    std::int16_t FontMode() const;
    void setFontMode(std::int16_t New_FontMode);
    bool FontBold() const;
    void setFontBold(bool New_FontBold);

    // The properties that differ from their defaults, under their own names,
    // for the window that holds the control to keep.
    QVariantMap WriteProperties() const;
    // Restores properties kept by WriteProperties. Appearance changes only the
    // frame's look here, not its size.
    void ReadProperties(const QVariantMap &bag);

    // How much bigger than its own pixels the strip is shown (the board's
    // view scale). The canvas keeps the strip's own pixels; what shows is
    // drawn at the scale times the screen's pixel ratio.
    double viewScale() const { return m_viewScale; }
    void setViewScale(double scale);

    // Read access for tests and tools.
    const QImage &canvasImage() const { return m_canvas; }
    // The canvas as it shows, at the scale times the screen's pixel ratio.
    const QImage &shownCanvas() const { return m_shown; }
    const QImage &scratchImage() const { return m_scratch; }
    double canvasOffset() const override { return m_canvasOffset; }
    int canvasHeight() const override { return m_canvas.height(); }
    QSize frameSize() const { return m_frameSize; }
    bool isScrolling() const { return m_scroll.isRunning(); }
    ChimeiScroll::Phase scrollPhase() const { return m_scroll.phase(); }

    // Time source of the scroll; a steady clock unless a test injects its own.
    void setClock(Clock clock);
    // One frame of the scroll: catches the scroll up to the clock's time and
    // repaints when the canvas moved by a whole pixel. The frame timer calls
    // it; tests call it after moving their clock.
    void scrollTick();
    // How long the frame timer waits before the next frame; none while the
    // name stands still.
    std::optional<std::chrono::milliseconds> nextFrameIn() const;

signals:
    // Emitted by every property setter with the property's name.
    void PropertyChanged(const QString &name);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // ChimeiScrollHost
    void setCanvasOffset(double offset) override;
    int frameHeight() const override { return m_frameSize.height(); }
    std::int16_t scrollSpeed() const override { return m_speed; }
    void setScrollSpeed(std::int16_t speed) override { setSpeed(speed); }
    std::int32_t scrollPause() const override { return m_scrollStartWait; }

    DotGlyph::Style glyphStyle() const;
    void clearCanvas();
    // Makes the canvas that shows from the canvas, after every change of it.
    void showCanvas();
    qreal shownRatio() const { return devicePixelRatioF() * m_viewScale; }
    void resizeCanvas(int height);
    void scheduleNextTick();
    int borderWidth() const;
    int visibleCanvasTop() const;
    void placeView();

    QImage m_canvas;
    QImage m_shown;
    qreal m_shownRatio = 1.0;
    double m_viewScale = 1.0;
    QImage m_scratch;
    QSize m_frameSize;
    double m_canvasOffset = 0.0;
    bool m_inTick = false;

    std::uint32_t m_backColor;
    std::uint32_t m_foreColor;
    std::int16_t m_speed;
    std::int32_t m_scrollStartWait;
    std::int16_t m_mode;
    std::int16_t m_appearance;
    std::int16_t m_fontMode;
    bool m_fontBold;

    Clock m_clock;
    ChimeiScroll m_scroll;
    QTimer m_frameTimer;
    ChimeiView *m_view;
};
