#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// Where a window stored at a place goes on the screens there are now. A
// window that shows on a screen, even in part, stays where it was put: the
// user may have pushed it half off the edge. One on no screen at all (the
// settings of a larger screen, or of a second one since unplugged) comes onto
// the nearest screen, as far inside it as its size allows.
namespace ScreenPlacement {

QPoint onScreens(const QRect &window, const QList<QRect> &screens);
// Where the window comes as far inside the screen as its size allows.
QPoint within(const QRect &window, const QRect &screen);
// The left edge for a window just grown to the right: moved left as far as
// its right edge needs to stay on the screen, but never past the screen's
// left edge, and never to the right.
int grownLeft(const QRect &grown, const QRect &screen);

} // namespace ScreenPlacement
