// Preloaded into a Qt Widgets program (LD_PRELOAD) so that the bare window and
// the unmodified 482 are timed by the same code. Does nothing unless
// LUMICA_BENCH_SHIM=1.
//
// Reports on stdout, one line each:
//   constructed <CLOCK_MONOTONIC ns>  with LUMICA_BENCH_PHASES=1, once the
//                                  application object exists (libraries
//                                  loaded, Qt set up)
//   painted <CLOCK_MONOTONIC ns>   every visible top-level window has painted
//                                  and the paint has been flushed
//   window <x> <y> <w> <h> <class> <title>      } with LUMICA_BENCH_GEOMETRY=1,
//   button <x> <y> <w> <h> <text>               } global coordinates, UTF-8
//   memory <VmHWM kB> <VmRSS kB>   with LUMICA_BENCH_SETTLE_MS=N, N ms later
// and with LUMICA_BENCH_EXIT=1 ends the process at once after the last line,
// without its shut-down (482 would save its settings there).
#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QFile>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

// Qt Core's table of tool hooks: entry 1 is its size, entry 5 a function
// called once the application object has been constructed.
extern "C" quintptr qtHookData[];

namespace {

constexpr int kHookDataSize = 1;
constexpr int kStartupHook = 5;

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

bool envIs(const char *name, const char *value)
{
    const char *set = std::getenv(name);
    return set && QByteArray(set) == value;
}

void emitLine(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QByteArray oneLine(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace('\n', "\\n");
    return bytes;
}

QByteArray geometryOf(const QWidget *widget)
{
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    return QByteArray::number(at.x()) + ' ' + QByteArray::number(at.y()) + ' ' +
           QByteArray::number(widget->width()) + ' ' + QByteArray::number(widget->height());
}

void reportGeometry()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            emitLine("window " + geometryOf(window) + ' ' + window->metaObject()->className() + ' ' +
                     oneLine(window->windowTitle()));
    }
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *button = qobject_cast<QAbstractButton *>(widget);
        if (button && button->isVisible() && !button->text().isEmpty())
            emitLine("button " + geometryOf(button) + ' ' + oneLine(button->text()));
    }
}

// "VmHWM:     12345 kB" -> "12345"
QByteArray statusField(const QByteArray &status, const QByteArray &name)
{
    const int at = status.indexOf('\n' + name + ':');
    if (at < 0)
        return "0";
    const int end = status.indexOf('\n', at + 1);
    QByteArray value = status.mid(at + name.size() + 2, end - at - name.size() - 2).trimmed();
    value.chop(value.endsWith(" kB") ? 3 : 0);
    return value.trimmed();
}

void reportMemory()
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray status = '\n' + file.readAll();
    emitLine("memory " + statusField(status, "VmHWM") + ' ' + statusField(status, "VmRSS"));
}

void finish()
{
    if (envIs("LUMICA_BENCH_EXIT", "1"))
        _exit(0);
}

void afterPainted()
{
    emitLine("painted " + QByteArray::number(monotonicNs()));
    if (envIs("LUMICA_BENCH_GEOMETRY", "1"))
        reportGeometry();
    bool settleSet = false;
    const int settleMs = qEnvironmentVariableIntValue("LUMICA_BENCH_SETTLE_MS", &settleSet);
    if (!settleSet) {
        finish();
        return;
    }
    // Work the program defers until after its first paint runs meanwhile.
    QTimer::singleShot(settleMs, qApp, [] {
        reportMemory();
        finish();
    });
}

class PaintWatcher : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_done && event->type() == QEvent::Paint && watched->isWidgetType())
            notePaint(static_cast<QWidget *>(watched));
        return false;
    }

private:
    // A widget drawn into a pixmap before any window is shown gets a paint
    // too: only paints inside shown windows count, and at least one must be.
    void notePaint(QWidget *widget)
    {
        QWidget *window = widget->window();
        // Listing the windows walks every widget: only when one newly painted.
        if (!window->isVisible() || m_painted.contains(window))
            return;
        m_painted.insert(window);
        for (QWidget *other : QApplication::topLevelWidgets()) {
            if (other->isVisible() && !m_painted.contains(other))
                return;
        }
        m_done = true;
        // Runs once this paint has returned, and with it the flush of the
        // painted area to the window system.
        QTimer::singleShot(0, qApp, afterPainted);
    }

    QSet<QWidget *> m_painted;
    bool m_done = false;
};

void onApplicationConstructed()
{
    // The program's own children (a speech process, say) are not measured.
    // Only here: a wrapper the program is started through (timeout, perf)
    // loads this too, and must pass it on.
    unsetenv("LD_PRELOAD");
    if (envIs("LUMICA_BENCH_PHASES", "1"))
        emitLine("constructed " + QByteArray::number(monotonicNs()));
    QCoreApplication *app = QCoreApplication::instance();
    if (app)
        app->installEventFilter(new PaintWatcher(app));
}

__attribute__((constructor)) void installStartupHook()
{
    if (!envIs("LUMICA_BENCH_SHIM", "1"))
        return;
    if (qtHookData[kHookDataSize] <= kStartupHook || qtHookData[kStartupHook] != 0) {
        std::fputs("first_paint_shim: Qt's start-up hook is not available\n", stderr);
        return;
    }
    qtHookData[kStartupHook] = reinterpret_cast<quintptr>(&onApplicationConstructed);
}

} // namespace
