#include "platform/ui/WindowPlace.h"

#include "platform/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace WindowPlace {
namespace {

const char *const kBroughtOnScreen = "lumicaBroughtOnScreen";

} // namespace

QPoint of(const QWidget &window)
{
    return window.geometry().topLeft();
}

void put(QWidget &window, const QPoint &inside)
{
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->geometry());
    const QPoint placed = ScreenPlacement::onScreens(QRect(inside, window.size()), screens);
    // setGeometry, unlike move, places the inside, not the frame.
    window.setGeometry(QRect(placed, window.size()));
    window.setProperty(kBroughtOnScreen, placed != inside);
}

QRect wholeScreenOf(const QWidget &window)
{
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

bool wasBroughtOnScreen(const QWidget &window)
{
    return window.property(kBroughtOnScreen).toBool();
}

} // namespace WindowPlace
