#include "platform/ScreenPlacement.h"

#include <algorithm>
#include <limits>

namespace ScreenPlacement {
namespace {

// The gap between the two rectangles along one axis, 0 when they overlap there.
int gap(int firstStart, int firstEnd, int secondStart, int secondEnd)
{
    if (firstEnd < secondStart)
        return secondStart - firstEnd;
    if (secondEnd < firstStart)
        return firstStart - secondEnd;
    return 0;
}

qint64 squaredDistance(const QRect &a, const QRect &b)
{
    const qint64 dx = gap(a.left(), a.right(), b.left(), b.right());
    const qint64 dy = gap(a.top(), a.bottom(), b.top(), b.bottom());
    return dx * dx + dy * dy;
}

// Pushes the window inside the screen; a window larger than the screen keeps
// its top-left corner on it, where its title and its first controls are.
int inside(int start, int length, int screenStart, int screenLength)
{
    const int farthest = screenStart + screenLength - length;
    return std::max(screenStart, std::min(start, farthest));
}

} // namespace

QPoint onScreens(const QRect &window, const QList<QRect> &screens)
{
    const QRect *nearest = nullptr;
    qint64 best = std::numeric_limits<qint64>::max();
    for (const QRect &screen : screens) {
        if (screen.intersects(window))
            return window.topLeft();
        const qint64 distance = squaredDistance(window, screen);
        if (distance < best) {
            best = distance;
            nearest = &screen;
        }
    }
    return nearest ? within(window, *nearest) : window.topLeft();
}

QPoint within(const QRect &window, const QRect &screen)
{
    return QPoint(inside(window.x(), window.width(), screen.x(), screen.width()),
                  inside(window.y(), window.height(), screen.y(), screen.height()));
}

int grownLeft(const QRect &grown, const QRect &screen)
{
    if (grown.right() <= screen.right())
        return grown.x();
    return std::min(grown.x(), std::max(screen.x(), screen.right() + 1 - grown.width()));
}

} // namespace ScreenPlacement
