/*
 * Brings up a private desktop in a fixed order: Xvfb, then a connection to it, then openbox, which
 * needs the display number the server reported. m_connection doubles as the success flag, so a
 * failure at either stage closes it and ends both processes, leaving m_skipReason set. Programs
 * under test join the desktop through environmentFor(). The connection is lent out by pointer and
 * is valid only while the object lives.
 */
#include "tests/desktop/support/XSession.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

constexpr int kStartMs = 10000;

// Asks politely first and kills after three seconds, so ending one process can take about six
// seconds at worst. A process that never started is left alone.
void endProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

// A window can go between finding it and reading it (a dialog closing):
// Xlib's default would end the test program for that.
int ignoreXErrors(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

XSession::XSession(QSize screen) : m_screen(screen)
{
    for (const char *needed : {"Xvfb", "openbox"}) {
        if (QStandardPaths::findExecutable(QLatin1String(needed)).isEmpty()) {
            m_skipReason = QStringLiteral("%1 is not installed (Debian: xvfb, openbox)").arg(QLatin1String(needed));
            return;
        }
    }
    // The window manager is not tried when the server failed, so the first reason stays in
    // m_skipReason.
    if (!startServer() || !startWindowManager()) {
        if (m_connection)
            XCloseDisplay(m_connection);
        m_connection = nullptr;
        endProcess(m_windowManager);
        endProcess(m_server);
    }
}

XSession::~XSession()
{
    // The connection closes before the server ends: Xlib exits the whole program when it finds a
    // connection broken.
    if (m_connection)
        XCloseDisplay(m_connection);
    endProcess(m_windowManager);
    endProcess(m_server);
}

bool XSession::startServer()
{
    // -displayfd: the server takes the first free display number and writes it to us.
    const QString size = QStringLiteral("%1x%2x24").arg(m_screen.width()).arg(m_screen.height());
    // The display number comes on standard output, so the server's messages must stay on their own
    // channel.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    size, QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    QByteArray number;
    const QDeadlineTimer deadline(kStartMs);
    // The number may come in pieces and counts as complete only at the newline: "99\n" becomes
    // ":99". A server that dies ends the wait early.
    while (!number.contains('\n') && !deadline.hasExpired() && m_server.state() != QProcess::NotRunning) {
        m_server.waitForReadyRead(100);
        number += m_server.readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        m_skipReason = QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(m_server.readAllStandardError());
        return false;
    }
    m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    XSetErrorHandler(ignoreXErrors);
    m_connection = XOpenDisplay(m_display.toLocal8Bit().constData());
    if (!m_connection)
        m_skipReason = QStringLiteral("cannot open the display ") + m_display;
    return m_connection != nullptr;
}

bool XSession::startWindowManager()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    // openbox's own defaults (/etc/xdg/openbox): Alt+F4 closes, windows get frames.
    environment.insert(QStringLiteral("HOME"), m_wmHome.path());
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    m_windowManager.setProcessEnvironment(environment);
    m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_windowManager.setStandardOutputFile(QProcess::nullDevice());
    m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    const QDeadlineTimer deadline(kStartMs);
    // Being started is not enough: windows opened before openbox has taken over would not be
    // managed yet, so its mark on the root is polled.
    while (!windowManagerRuns()) {
        if (deadline.hasExpired() || m_windowManager.state() == QProcess::NotRunning) {
            m_skipReason = QStringLiteral("openbox did not start on ") + m_display;
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

// A window manager that follows the desktop conventions names a window of
// its own on the root once it has taken over the screen.
bool XSession::windowManagerRuns() const
{
    const Atom check = XInternAtom(m_connection, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    const int status = XGetWindowProperty(m_connection, DefaultRootWindow(m_connection), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &after, &data);
    // The call also succeeds when the property is absent, with a count of 0, so both are checked.
    const bool present = status == Success && count == 1;
    if (data)
        XFree(data);
    return present;
}

QProcessEnvironment XSession::environmentFor(const QString &home) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    environment.insert(QStringLiteral("HOME"), home);
    // The XDG folders would lead the program past the given home, and an inherited scale factor
    // would change its pixel sizes. RESOURCE_NAME would replace the instance name in WM_CLASS.
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR",
                             "QT_SCALE_FACTOR", "WAYLAND_DISPLAY", "RESOURCE_NAME"})
        environment.remove(QLatin1String(name));
    return environment;
}
