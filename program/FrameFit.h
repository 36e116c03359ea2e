#pragma once

#include <QObject>
#include <QRect>

class QWidget;
class QWindow;

// A window manager's frame is only known once it has framed the window, after
// it shows. Then, once and only shortly after the start: the panel placed by
// default gets its frame, not only its inside, into the screen's corner, and
// a window brought back onto a screen gets its frame into its work area too.
class FrameFit : public QObject
{
public:
    enum Fit { IntoCorner, OntoScreen };

    // Watches the shown window; deletes itself when done, or when nothing
    // came soon after the start.
    FrameFit(QWidget &window, Fit fit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit(const QWindow &handle);

    QWidget &m_window;
    Fit m_fit;
    QRect m_placed;
    bool m_done = false;
};
