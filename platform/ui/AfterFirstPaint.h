#pragma once

#include <QList>
#include <QObject>
#include <QSet>

#include <functional>

class QWidget;

// Runs a piece of work once every given window has painted for the first
// time, a turn of the event loop later, so that its paint has reached the
// screen: what the first sight of the windows does not need waits for it.
// A window that is never painted (hidden, on no screen) holds the work back
// no longer than a few seconds. Deletes itself when done.
class AfterFirstPaint final : public QObject
{
public:
    static constexpr int LongestWaitMs = 3000;

    static void run(const QList<QWidget *> &windows, std::function<void()> work, int longestWaitMs = LongestWaitMs);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AfterFirstPaint(const QList<QWidget *> &windows, std::function<void()> work, int longestWaitMs);
    void finish();

    QSet<QObject *> m_waiting;
    std::function<void()> m_work;
    bool m_finishing = false;
};
