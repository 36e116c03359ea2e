#pragma once

#include <QPushButton>

// The small clear button beside a path: the Marlett "r" where that face is
// installed, otherwise a × drawn in the button's text colour.
class CrossButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CrossButton(QWidget *parent = nullptr);

    bool drawsCross() const { return m_drawsCross; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_drawsCross = false;
};
