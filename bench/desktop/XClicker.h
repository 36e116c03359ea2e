#pragma once

#include <QPoint>

struct _XDisplay;
class QWidget;

// Clicks through the X server itself, as a user's mouse does: XTest fakes the
// pointer on a connection of its own, so the press and the release arrive at
// the program through the window system like any other input.
class XClicker
{
public:
    XClicker();
    ~XClicker();
    XClicker(const XClicker &) = delete;
    XClicker &operator=(const XClicker &) = delete;

    // False when the display (DISPLAY) cannot be opened or lacks XTest.
    bool isOpen() const { return m_display != nullptr; }

    // The global position of the centre of the widget, in X root pixels.
    static QPoint centreOf(const QWidget &widget);

    void moveTo(const QPoint &rootPosition);
    void press();
    void release();

private:
    void button(bool down);

    _XDisplay *m_display = nullptr;
};
