// Shows the stop-name strip with a name on it, at its own size and enlarged.
//   chimei_demo [--speed N] [--wait MS] [--font-mode 0..4] [--bold] [NAME]
// A name of seven glyphs or more scrolls; a shorter one stands still.

#include "scroller/ui/ChimeiCtl_E.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

// Repaints an enlarged copy of the strip, so the dots can be seen.
class Magnifier : public QWidget
{
public:
    Magnifier(ChimeiCtl_E &strip, int zoom)
        : m_strip(strip)
    {
        setFixedSize(strip.size() * zoom);
        connect(&m_timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
        m_timer.start(33);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawPixmap(rect(), m_strip.grab());
    }

private:
    ChimeiCtl_E &m_strip;
    QTimer m_timer;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument("name", "the stop name to show");
    const QCommandLineOption speed("speed", "scroll speed, 1 to 2000", "N", "5");
    const QCommandLineOption wait("wait", "pause before every run in ms", "MS", "1500");
    const QCommandLineOption fontMode("font-mode", "face choice, 0 to 4", "N", "0");
    const QCommandLineOption bold("bold", "bold glyphs");
    parser.addOptions({speed, wait, fontMode, bold});
    parser.process(app);

    const QStringList names = parser.positionalArguments();
    const QString name = names.isEmpty() ? QString::fromUtf8("県立中央病院・市役所前（東口）") : names.join(' ');

    QWidget window;
    window.setWindowTitle("chimei_demo");
    window.setStyleSheet("background: #202020;");
    auto *layout = new QHBoxLayout(&window);
    auto *strip = new ChimeiCtl_E;
    layout->addWidget(strip, 0, Qt::AlignTop);
    layout->addWidget(new Magnifier(*strip, 3));

    strip->setSpeed(static_cast<std::int16_t>(parser.value(speed).toInt()));
    strip->setScrollStartWait(parser.value(wait).toInt());
    strip->setFontMode(static_cast<std::int16_t>(parser.value(fontMode).toInt()));
    strip->setFontBold(parser.isSet(bold));
    window.show();
    strip->SetChimei(name);
    return app.exec();
}
