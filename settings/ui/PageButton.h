#pragma once

#include <QPushButton>

// A push-style option button (put it in an exclusive QButtonGroup) whose caption breaks into lines to fit the
// button, at blanks first ("運賃データと　放送用データ" on two lines).
class PageButton : public QPushButton
{
    Q_OBJECT

public:
    PageButton(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
