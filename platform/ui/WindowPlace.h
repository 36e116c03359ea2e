#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// A window's place as the settings file keeps it: the top-left corner of its
// inside, in screen pixels. The frame a window manager draws around a window
// is its own and differs from one desktop to the next (and is not known
// before the window shows), so the inside is what is kept and put back: the
// window then comes back to the pixel, framed or not.
namespace WindowPlace {

QPoint of(const QWidget &window);

// Puts the window's inside there, or, when that is on no screen's work area
// now, into the nearest work area. Also before the window shows: it then
// opens there.
void put(QWidget &window, const QPoint &inside);
// The whole screen the window is on (or the primary one), not its work area.
QRect wholeScreenOf(const QWidget &window);
// The work area of that screen: the screen less the task bars and panels
// that the desktop keeps free (_NET_WORKAREA on X).
QRect workAreaOf(const QWidget &window);
// Moves the window's inside as far into its screen's work area as its size
// allows.
void bringInside(QWidget &window);

// Whether the last put had to bring the window onto a screen.
bool wasBroughtOnScreen(const QWidget &window);

} // namespace WindowPlace
