/*
 * Moves the pointer and works its first button through the XTest extension, over an X connection
 * of its own. The events take the server's normal input path and reach the program as a user's
 * would. Each one is synced before the call returns.
 */
#include "XClicker.h"

#include <QWidget>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

XClicker::XClicker()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        return;
    }
    // Kept only once XTest is known to be present; the destructor closes what is kept here.
    m_display = display;
}

XClicker::~XClicker()
{
    if (m_display)
        XCloseDisplay(m_display);
}

QPoint XClicker::centreOf(const QWidget &widget)
{
    const QPoint logical = widget.mapToGlobal(widget.rect().center());
    // Qt's logical pixels become the server's device pixels: at ratio 2, (100, 50) becomes (200,
    // 100). A window without a handle counts as ratio 1.
    const qreal ratio = widget.window()->windowHandle() ? widget.window()->windowHandle()->devicePixelRatio() : 1.0;
    return QPoint(qRound(logical.x() * ratio), qRound(logical.y() * ratio));
}

void XClicker::moveTo(const QPoint &rootPosition)
{
    XTestFakeMotionEvent(m_display, -1, rootPosition.x(), rootPosition.y(), CurrentTime);
    // Synced: when this returns the server has taken the event, so what
    // follows is the program's own work.
    XSync(m_display, False);
}

void XClicker::press()
{
    button(true);
}

void XClicker::release()
{
    button(false);
}

void XClicker::button(bool down)
{
    XTestFakeButtonEvent(m_display, 1, down ? True : False, CurrentTime);
    XSync(m_display, False);
}
