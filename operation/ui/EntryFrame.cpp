#include "operation/ui/EntryFrame.h"

#include <QMouseEvent>

EntryFrame::EntryFrame(QWidget *parent) : QFrame(parent)
{
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, Qt::black);
    setPalette(look);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Sunken);
}

void EntryFrame::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Labels pass their clicks on to the frame; only the bare frame counts.
    if (childAt(event->position().toPoint()) == nullptr)
        emit backgroundDoubleClicked();
    QFrame::mouseDoubleClickEvent(event);
}
