// The floor for desktop_bench: a bare Qt Widgets window, no project library,
// clicked and scrolling through the same X server in the same way.
//
//   xvfb-run -a -s '-screen 0 1280x1024x24' desktop_bare_floor [click [CLICKS]] [scroll [SECONDS]]
//                                                  [--hold MS] [--settle MS]
//
// click:  one QPushButton that switches a QLabel between two stop names,
//         clicked CLICKS (200) times exactly as desktop_bench clicks.
// scroll: a 38 x 197 widget that moves a pre-drawn image up at 50 pixels a
//         second on a 16 ms timer, repainting on every whole pixel, as the
//         strip moves a name; measured in the same windows of 2 s.
// With neither word, both.
#include "DesktopLoop.h"
#include "tests/desktop/support/XClicker.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>
#include <cstdio>

using namespace DesktopLoop;

namespace {

class MovingImage : public QWidget
{
public:
    MovingImage()
        : m_image(36, 9 * 16, QImage::Format_RGB32)
    {
        setFixedSize(38, 197);
        m_image.fill(Qt::black);
        QPainter painter(&m_image);
        painter.setPen(QColor(255, 160, 0));
        for (int y = 0; y < m_image.height(); y += 2)
            painter.drawLine(2 + y % 7, y, 30 - y % 5, y);
        m_offset = height();
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
        m_timer.start(16);
    }

    double scrolled() const { return m_scrolled; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.drawImage(1, static_cast<int>(std::floor(m_offset)), m_image);
    }

private:
    void tick()
    {
        const int before = static_cast<int>(std::floor(m_offset));
        m_offset -= 0.8; // 50 pixels a second
        m_scrolled += 0.8;
        if (m_offset < -m_image.height())
            m_offset = height();
        if (static_cast<int>(std::floor(m_offset)) != before)
            update();
    }

    QImage m_image;
    QTimer m_timer;
    double m_offset = 0.0;
    double m_scrolled = 0.0;
};

void measureClicks(XClicker &clicker, int clicks, const ClickTiming &timing)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *label = new QLabel(QStringLiteral("中央駅前"));
    auto *button = new QPushButton(QStringLiteral("データ送り"));
    layout->addWidget(label);
    layout->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, label, [label] {
        label->setText(label->text() == QStringLiteral("中央駅前") ? QStringLiteral("本町二丁目")
                                                                : QStringLiteral("中央駅前"));
    });
    window.move(400, 400);
    window.show();
    waitUntilShown({&window});

    PaintWatch labelPaints(*label);
    const ClickSeries series = clickSeries(clicker, clicks, labelPaints, timing, [&](int) {
        return ClickTarget{button, [label, before = label->text()] { return label->text() != before; }};
    });
    reportClicks(QStringLiteral("bare floor click through X (QPushButton sets a QLabel; hold %1 ms, settle %2 ms):")
                     .arg(timing.holdMs)
                     .arg(timing.settleMs),
                 series, "label painted", "change the label");
}

void measureScroll(int seconds)
{
    MovingImage strip;
    strip.move(100, 100);
    strip.show();
    waitUntilShown({&strip});
    constexpr int kWindowMs = 2000;
    QList<double> shares;
    const double scrolledStart = strip.scrolled();
    for (int w = 0; w < std::max(1, seconds * 1000 / kWindowMs); ++w) {
        const double cpuStart = processCpuMs();
        const double wallStart = wallMs();
        runFor(kWindowMs);
        shares << 100.0 * (processCpuMs() - cpuStart) / (wallMs() - wallStart);
    }
    say(QStringLiteral("bare floor scroll (an image moved 50 px/s on a 16 ms timer), %1 s in windows of 2 s:").arg(seconds));
    say(QStringLiteral("  process CPU, share of one core: ") + describe(spreadOf(shares), "%", 2));
    say(QStringLiteral("  %1 pixels scrolled").arg(strip.scrolled() - scrolledStart, 0, 'f', 0));
}

} // namespace

int main(int argc, char **argv)
{
    if (!onRealDisplay("desktop_bare_floor"))
        return 2;
    bool click = false, scroll = false;
    int clicks = 200, seconds = 10;
    for (int i = 1; i < argc; ++i) {
        const QByteArray word(argv[i]);
        const int number = i + 1 < argc ? QByteArray(argv[i + 1]).toInt() : 0;
        if (word == "click") {
            click = true;
            if (number > 0)
                clicks = number, ++i;
        } else if (word == "scroll") {
            scroll = true;
            if (number > 0)
                seconds = number, ++i;
        }
    }
    if (!click && !scroll)
        click = scroll = true;

    QApplication app(argc, argv);
    XClicker clicker;
    if (!clicker.isOpen()) {
        std::fprintf(stderr, "desktop_bare_floor: cannot open the display or it has no XTest extension\n");
        return 2;
    }
    if (click)
        measureClicks(clicker, clicks, timingFrom(argc, argv));
    if (scroll)
        measureScroll(seconds);
    return 0;
}
