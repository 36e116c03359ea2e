#include "platform/ui/AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class FirstPaintWatch : public QObject
{
public:
    FirstPaintWatch(QWidget &widget, std::function<void()> task)
        : QObject(&widget), m_task(std::move(task))
    {
        widget.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: the paint is handled and flushed to the screen first.
            QTimer::singleShot(0, this, [this] {
                std::function<void()> task = std::move(m_task);
                deleteLater();
                task();
            });
        }
        return false;
    }

private:
    std::function<void()> m_task;
};

} // namespace

void runAfterFirstPaint(QWidget &widget, std::function<void()> task)
{
    new FirstPaintWatch(widget, std::move(task));
}
