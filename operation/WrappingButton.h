#pragma once

#include <QPushButton>

// A push button whose caption breaks into lines when it is wider than the
// button, as the panel's narrow coloured buttons need ("データ送り" on a
// 46-pixel face). The caption stays one text.
class WrappingButton : public QPushButton
{
    Q_OBJECT

public:
    explicit WrappingButton(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
