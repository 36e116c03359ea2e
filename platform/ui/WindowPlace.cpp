/*
 * Reads and sets window positions by the inside rectangle, leaving the geometry arithmetic to
 * ScreenPlacement. put checks against the work areas of all screens and leaves its verdict as a
 * dynamic property on the window, which wasBroughtOnScreen reads later; bringInside does not touch
 * that mark.
 */
#include "platform/ui/WindowPlace.h"

#include "platform/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace WindowPlace {
namespace {

const char *const kBroughtOnScreen = "lumicaBroughtOnScreen";

const QScreen *screenOf(const QWidget &window)
{
    return window.screen() ? window.screen() : QGuiApplication::primaryScreen();
}

} // namespace

QPoint of(const QWidget &window)
{
    return window.geometry().topLeft();
}

void put(QWidget &window, const QPoint &inside)
{
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    // The window's present size goes into the check, so give it its final size before calling put.
    const QPoint placed = ScreenPlacement::onScreens(QRect(inside, window.size()), screens);
    // setGeometry, unlike move, places the inside, not the frame.
    window.setGeometry(QRect(placed, window.size()));
    // Rewritten at each put, so a later one that needs no shift clears it.
    window.setProperty(kBroughtOnScreen, placed != inside);
}

QRect wholeScreenOf(const QWidget &window)
{
    const QScreen *screen = screenOf(window);
    return screen ? screen->geometry() : QRect();
}

QRect workAreaOf(const QWidget &window)
{
    const QScreen *screen = screenOf(window);
    return screen ? screen->availableGeometry() : QRect();
}

void bringInside(QWidget &window)
{
    const QRect area = workAreaOf(window);
    if (area.isEmpty())
        return;
    const QPoint inside = ScreenPlacement::within(window.geometry(), area);
    if (inside != window.geometry().topLeft())
        window.setGeometry(QRect(inside, window.size()));
}

bool wasBroughtOnScreen(const QWidget &window)
{
    // A window never put has no such property, and the invalid QVariant reads as false.
    return window.property(kBroughtOnScreen).toBool();
}

} // namespace WindowPlace
