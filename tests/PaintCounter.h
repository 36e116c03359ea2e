#pragma once

#include <QEvent>
#include <QObject>

// Counts the paint events a widget receives, once installed as its event filter.
struct PaintCounter : QObject
{
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};
