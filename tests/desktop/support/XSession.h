#pragma once

#include <QProcess>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

struct _XDisplay;

// A desktop of its own for one test: a virtual X server (Xvfb) on a display
// number it picks itself, with a window manager (openbox) on it, and a
// connection to read the windows from. Everything ends with the object.
class XSession
{
public:
    explicit XSession(QSize screen = QSize(1280, 1024));
    ~XSession();
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    // False when Xvfb or openbox is not installed or did not come up;
    // skipReason() then says which.
    bool isRunning() const { return m_connection != nullptr; }
    const QString &skipReason() const { return m_skipReason; }

    // ":N", for DISPLAY.
    const QString &display() const { return m_display; }
    _XDisplay *connection() const { return m_connection; }
    QSize screenSize() const { return m_screen; }

    // The environment of a program on this desktop: the display, the xcb
    // platform, no sound card, and a home of its own.
    QProcessEnvironment environmentFor(const QString &home) const;

private:
    bool startServer();
    bool startWindowManager();
    bool windowManagerRuns() const;

    QSize m_screen;
    QString m_display;
    QString m_skipReason;
    QTemporaryDir m_wmHome;
    QProcess m_server;
    QProcess m_windowManager;
    _XDisplay *m_connection = nullptr;
};
