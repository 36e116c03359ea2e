/*
 * Opens its own X connection, keeps it only if XTest is there, and turns each call into fake
 * pointer or key events. Everything goes through moveTo(), button() and keyEvent(), which sync
 * with the server so that events arrive in order. The sending methods use m_display unchecked, so
 * isOpen() must be true first. Clicks and drags block the calling thread while they pause.
 */
#include "tests/desktop/support/XClicker.h"

#include <QWidget>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <unistd.h>

XClicker::XClicker(const char *displayName)
{
    Display *display = XOpenDisplay(displayName);
    if (!display)
        return;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        return;
    }
    m_display = display;
}

XClicker::~XClicker()
{
    if (m_display)
        XCloseDisplay(m_display);
}

QPoint XClicker::centreOf(const QWidget &widget)
{
    // Qt gives logical coordinates and X wants pixels: (100, 50) at ratio 1.5 becomes (150, 75).
    // Before the window has a native handle the ratio is taken as 1.
    const QPoint logical = widget.mapToGlobal(widget.rect().center());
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

void XClicker::clickAt(const QPoint &rootPosition)
{
    moveTo(rootPosition);
    press();
    // Held a moment, as a finger does: a window manager may still be taking
    // up what the press started.
    usleep(60 * 1000);
    release();
}

void XClicker::drag(const QPoint &from, const QPoint &to)
{
    moveTo(from);
    press();
    // From (0, 0) to (100, 50) the first step is (10, 5), and the tenth lands exactly on the end
    // point.
    constexpr int steps = 10;
    for (int i = 1; i <= steps; ++i) {
        // A window manager follows the pointer's motion, not its end point.
        usleep(20 * 1000);
        moveTo(from + (to - from) * i / steps);
    }
    usleep(50 * 1000);
    release();
}

void XClicker::rightClickAt(const QPoint &rootPosition)
{
    moveTo(rootPosition);
    button(true, 3);
    usleep(60 * 1000);
    button(false, 3);
}

void XClicker::button(bool down, unsigned int number)
{
    XTestFakeButtonEvent(m_display, number, down ? True : False, CurrentTime);
    XSync(m_display, False);
}

void XClicker::key(const char *keysymName, bool withAlt)
{
    // No Shift is sent, so "K" presses the same key as "k". Alt goes down first and up last, so
    // that the key arrives with it held.
    const KeySym symbol = XStringToKeysym(keysymName);
    if (withAlt)
        keyEvent(XK_Alt_L, true);
    keyEvent(symbol, true);
    keyEvent(symbol, false);
    if (withAlt)
        keyEvent(XK_Alt_L, false);
}

void XClicker::keyWithControl(const char *keysymName)
{
    const KeySym symbol = XStringToKeysym(keysymName);
    keyEvent(XK_Control_L, true);
    keyEvent(symbol, true);
    keyEvent(symbol, false);
    keyEvent(XK_Control_L, false);
}

void XClicker::keyEvent(unsigned long keysym, bool down)
{
    // A symbol that no key of the layout carries gives code 0, and nothing is sent.
    const KeyCode code = XKeysymToKeycode(m_display, keysym);
    if (code == 0)
        return;
    XTestFakeKeyEvent(m_display, code, down ? True : False, CurrentTime);
    XSync(m_display, False);
}
