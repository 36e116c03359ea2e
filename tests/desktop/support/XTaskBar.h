#pragma once

struct _XDisplay;

// A task bar of the test's own: a dock window along the foot of the screen
// that reserves its height with _NET_WM_STRUT and _NET_WM_STRUT_PARTIAL, as
// a desktop's panel does. The window manager takes it out of the work area
// (_NET_WORKAREA) while it is mapped; it goes with the object.
class XTaskBar
{
public:
    XTaskBar(_XDisplay *connection, int screenWidth, int screenHeight, int height);
    ~XTaskBar();
    XTaskBar(const XTaskBar &) = delete;
    XTaskBar &operator=(const XTaskBar &) = delete;

    int height() const { return m_height; }

private:
    _XDisplay *m_x;
    unsigned long m_window = 0;
    int m_height;
};
