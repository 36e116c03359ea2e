#pragma once

#include <QPoint>

struct _XDisplay;
class QWidget;

// Clicks and types through the X server itself, as a user's mouse and
// keyboard do: XTest fakes the input on a connection of its own, so the press
// and the release arrive at the program through the window system (and its
// window manager) like any other input.
class XClicker
{
public:
    // The display of DISPLAY, or the one named.
    explicit XClicker(const char *displayName = nullptr);
    ~XClicker();
    XClicker(const XClicker &) = delete;
    XClicker &operator=(const XClicker &) = delete;

    // False when the display cannot be opened or lacks XTest.
    bool isOpen() const { return m_display != nullptr; }

    // The global position of the centre of the widget, in X root pixels.
    static QPoint centreOf(const QWidget &widget);

    void moveTo(const QPoint &rootPosition);
    void press();
    void release();
    // Moves there, presses and lets go.
    void clickAt(const QPoint &rootPosition);
    // Presses the left button at `from`, moves in small steps to `to` and
    // lets go there, as a hand drags a window by its title bar.
    void drag(const QPoint &from, const QPoint &to);

    // A click of the right button, which asks for a context menu.
    void rightClickAt(const QPoint &rootPosition);

    // Presses and lets go one key, named by its X key symbol name ("K",
    // "Right", "F4", "1"), with Alt held when asked.
    void key(const char *keysymName, bool withAlt = false);
    // The same with Ctrl held ("equal", "minus", "0").
    void keyWithControl(const char *keysymName);

private:
    void button(bool down, unsigned int number = 1);
    void keyEvent(unsigned long keysym, bool down);

    _XDisplay *m_display = nullptr;
};
