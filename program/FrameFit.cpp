#include "program/FrameFit.h"

#include "platform/ScreenPlacement.h"
#include "platform/ui/WindowPlace.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

FrameFit::FrameFit(QWidget &window, Fit fit)
    : QObject(window.windowHandle()), m_window(window), m_fit(fit), m_placed(window.geometry())
{
    window.windowHandle()->installEventFilter(this);
    QTimer::singleShot(10000, this, &QObject::deleteLater);
}

bool FrameFit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose || event->type() == QEvent::Move)
        fit(*static_cast<QWindow *>(watched));
    return false;
}

void FrameFit::fit(const QWindow &handle)
{
    const QMargins frame = handle.frameMargins();
    if (frame.isNull() || m_done)
        return;
    m_done = true;
    deleteLater();
    // Moved meanwhile (by the user, say): that place stands.
    if (m_window.geometry().topLeft() != m_placed.topLeft())
        return;
    const QRect framed = m_window.geometry().marginsAdded(frame);
    QPoint frameAt;
    if (m_fit == IntoCorner) {
        // The panel's corner is the whole screen's, as it always was.
        const QRect whole = WindowPlace::wholeScreenOf(m_window);
        frameAt = QPoint(whole.x() + whole.width() - framed.width(), whole.y() + whole.height() - framed.height());
    } else {
        // Brought back, a window comes clear of the task bars too.
        frameAt = ScreenPlacement::within(framed, WindowPlace::workAreaOf(m_window));
    }
    const QPoint inside = frameAt + QPoint(frame.left(), frame.top());
    m_window.setGeometry(QRect(inside, m_window.size()));
}
