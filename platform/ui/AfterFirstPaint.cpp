/*
 * Counts down a set of windows through an event filter and then runs one piece of work. First
 * paints, destroyed windows and the timeout all lead to finish, which queues the work and the
 * object's own deletion.
 */
#include "platform/ui/AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

void AfterFirstPaint::run(const QList<QWidget *> &windows, std::function<void()> work, int longestWaitMs)
{
    new AfterFirstPaint(windows, std::move(work), longestWaitMs);
}

AfterFirstPaint::AfterFirstPaint(const QList<QWidget *> &windows, std::function<void()> work, int longestWaitMs)
    : m_work(std::move(work))
{
    for (QWidget *window : windows) {
        m_waiting.insert(window);
        window->installEventFilter(this);
        // A window that goes first lets the others go on without it.
        connect(window, &QObject::destroyed, this, [this, window] {
            m_waiting.remove(window);
            if (m_waiting.isEmpty())
                finish();
        });
    }
    QTimer::singleShot(longestWaitMs, this, &AfterFirstPaint::finish);
    if (m_waiting.isEmpty())
        finish();
}

bool AfterFirstPaint::eventFilter(QObject *watched, QEvent *event)
{
    // remove is true just once per window, so later paints do not count; returning false below
    // lets the paint go on to the window.
    if (event->type() == QEvent::Paint && m_waiting.remove(watched)) {
        watched->removeEventFilter(this);
        if (m_waiting.isEmpty())
            finish();
    }
    return false;
}

void AfterFirstPaint::finish()
{
    // Several triggers can arrive, such as the timeout after the last paint; without this the
    // closing step would be queued twice.
    if (m_finishing)
        return;
    m_finishing = true;
    for (QObject *window : std::as_const(m_waiting))
        window->removeEventFilter(this);
    m_waiting.clear();
    // Queued: the paint that ended the wait is flushed before the work runs.
    QTimer::singleShot(0, this, [this] {
        const std::function<void()> work = std::move(m_work);
        deleteLater();
        if (work)
            work();
    });
}
