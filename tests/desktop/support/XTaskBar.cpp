/*
 * Creates a plain window at the foot of the screen and declares it a dock before mapping it, so
 * that the window manager treats it as one from the start. The connection is borrowed and must
 * outlive the object. XSync only assures that the server has the requests; the new work area
 * follows in the window manager's own time.
 */
#include "tests/desktop/support/XTaskBar.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

XTaskBar::XTaskBar(Display *connection, int screenWidth, int screenHeight, int height)
    : m_x(connection), m_height(height)
{
    const Window root = DefaultRootWindow(m_x);
    m_window = XCreateSimpleWindow(m_x, root, 0, screenHeight - height, unsigned(screenWidth), unsigned(height), 0,
                                   0, 0x303030);
    const Atom type = XInternAtom(m_x, "_NET_WM_WINDOW_TYPE", False);
    const Atom dock = XInternAtom(m_x, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(m_x, m_window, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char *>(&dock),
                    1);
    // left, right, top, bottom; then each edge's start and end.
    const long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, screenWidth - 1};
    XChangeProperty(m_x, m_window, XInternAtom(m_x, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(strut), 4);
    XChangeProperty(m_x, m_window, XInternAtom(m_x, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(strut), 12);
    XMapWindow(m_x, m_window);
    XSync(m_x, False);
}

XTaskBar::~XTaskBar()
{
    XDestroyWindow(m_x, m_window);
    XSync(m_x, False);
}
