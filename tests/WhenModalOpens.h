#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Handles the next modal window once it is open (the click that opens it
// blocks until the handler closes it); `except` is a modal window already up.
inline void whenModalOpens(std::function<void(QWidget *)> handle, QWidget *except = nullptr)
{
    auto *timer = new QTimer;
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, handle, except] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != except) {
            timer->stop();
            timer->deleteLater();
            handle(modal);
        }
    });
    timer->start();
}
