#pragma once

#include "board/LcdStop.h"
#include "board/ui/LcdPainter.h"

#include <QImage>
#include <QTime>
#include <QWidget>

#include <functional>

class QTimer;

// The colour LCD fare display, the second board model: a 16:9 screen of
// 1280 x 720 logical pixels with the route and destination above, the next
// stop large with its reading and its name in other languages in turn, and
// the fares of every ticket in rows of ten, a page at a time. It draws into
// its retained picture at its view scale times the screen's pixel ratio and
// only blits that when painted; the page turns, the language changes and
// the clock moves by their own timers, each redrawing its own part (the
// clock's wakes when its minute changes, not to look).
class LcdBoard : public QWidget
{
    Q_OBJECT

public:
    explicit LcdBoard(QWidget *parent = nullptr);
    ~LcdBoard() override;

    void setStop(const LcdStop &stop);
    const LcdStop &stop() const { return m_stop; }

    // The night scheme (the backlight's ON1 and ON2) or the day scheme (OFF).
    void setNight(bool night);
    bool isNight() const { return m_night; }

    // Sizes the board to its layout times `scale` and draws it anew when the
    // scale or the screen's pixel ratio changed.
    void setViewScale(double scale);
    double viewScale() const { return m_scale; }

    int page() const { return m_page; }
    int pageCount() const;
    int language() const { return m_language; }
    // What the timers do; the first page and language follow the last.
    void turnPage();
    void nextLanguage();
    void showTime(const QTime &time);
    // Where the clock's time comes from (the system clock unless a test says).
    void setTimeSource(std::function<QTime()> now);

    // The frame shown now, drawn anew at `size` pixels (for a recording of
    // the board as shown); the board's own picture is left alone.
    QImage renderFrame(const QSize &size) const;
    // The retained picture, at the view scale times the pixel ratio.
    const QImage &picture() const { return m_picture; }

    // The wait from `time` until the clock's minute changes, 1 to 60,000 ms.
    static int msToNextMinute(const QTime &time);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    LcdPainter::Scene scene() const;
    qreal drawRatio() const { return devicePixelRatioF() * m_scale; }
    void redraw();
    void paintPicture(const std::function<void(QPainter &)> &draw);
    void redrawPart(void (*part)(QPainter &, const LcdPainter::Scene &), const QRect &layoutPlace);
    void startCycles();
    void tickClock();

    LcdStop m_stop;
    bool m_night = false;
    double m_scale = 1.0;
    qreal m_pictureRatio = 0;
    int m_page = 0;
    int m_language = 0;
    QTime m_time;
    std::function<QTime()> m_now;
    QImage m_picture;
    QTimer *m_pageTimer;
    QTimer *m_languageTimer;
    QTimer *m_clockTimer;
};
