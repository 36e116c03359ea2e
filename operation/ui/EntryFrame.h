#pragma once

#include <QFrame>

// One of the two route-entry frames: a captionless black group that reports
// a double click on its own background (not on one of its controls).
class EntryFrame : public QFrame
{
    Q_OBJECT

public:
    explicit EntryFrame(QWidget *parent = nullptr);

signals:
    void backgroundDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
