#pragma once

#include <QColor>
#include <QPushButton>

// A coloured (graphical) push button of the panel: a flat face of its colour
// with a thin raised edge that sinks while pressed or checked, and a caption
// that breaks into lines when it is wider than the button ("データ送り" on a
// 46-pixel face). Disabled, the caption turns grey. It paints itself, so a
// panel of such keys needs no style sheets.
class ColouredButton : public QPushButton
{
    Q_OBJECT

public:
    ColouredButton(const QString &text, QColor face, QWidget *parent = nullptr);

    QColor face() const { return m_face; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_face;
};
