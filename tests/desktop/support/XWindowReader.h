#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QString>

#include <functional>

struct _XDisplay;

// What a user (or a desktop shell) sees of the windows on an X display, read
// from the server: the managed windows, their titles and class, where the
// window manager put them and what frame it drew around them.
class XWindowReader
{
public:
    using Window = unsigned long;

    explicit XWindowReader(_XDisplay *connection) : m_x(connection) {}

    // The windows the window manager manages, oldest first.
    QList<Window> clientWindows() const;
    // The managed window with this title, or 0.
    Window findByTitle(const QString &title) const;
    // Waits (up to the time given) for a managed, mapped window with this
    // title whose place has stopped changing; 0 when none came.
    Window waitForWindow(const QString &title, int timeoutMs = 10000) const;
    // Waits until no managed window has this title any more.
    bool waitUntilGone(const QString &title, int timeoutMs = 10000) const;
    // Looks until the condition holds or the time is up.
    static bool waitUntil(const std::function<bool()> &condition, int timeoutMs);

    QString title(Window window) const;
    // WM_CLASS: the instance name and the class name.
    QList<QByteArray> wmClass(Window window) const;
    bool isViewable(Window window) const;
    // The pictures of _NET_WM_ICON, and the size of the largest; empty
    // without one.
    QList<QImage> icons(Window window) const;
    QSize largestIcon(Window window) const;
    Window activeWindow() const;

    // The window's inside on the root, in pixels, and the frame the window
    // manager drew around it (_NET_FRAME_EXTENTS).
    QRect clientRect(Window window) const;
    QMargins frameExtents(Window window) const;
    QRect frameRect(Window window) const { return clientRect(window).marginsAdded(frameExtents(window)); }

    // The work area the window manager announces (_NET_WORKAREA of the
    // first desktop): the screen less its task bars. Empty without one.
    QRect workArea() const;

    // What the screen shows in `area` of the root, as a screenshot takes it.
    QImage screenImage(const QRect &area) const;

    // Asks the window manager to close the window, as a task bar does.
    void requestClose(Window window) const;

private:
    QList<unsigned long> cardinals(Window window, const char *property, unsigned long type) const;
    unsigned long atom(const char *name) const;

    _XDisplay *m_x;
};
