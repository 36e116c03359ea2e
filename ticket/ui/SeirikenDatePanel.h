#pragma once

#include <QWidget>

#include <array>

class OptionValues;
class QLabel;
class QPushButton;
class QRadioButton;

// The contents of the options group "日付の設定": which date the ticket
// carries (Option4(0) to Option4(2)) and the fixed date Label10 with its
// chooser "日付選択...". Every control edits its option in the store at once.
class SeirikenDatePanel : public QWidget
{
    Q_OBJECT

public:
    explicit SeirikenDatePanel(OptionValues &options, QWidget *parent = nullptr);

    // The controls show the store's values again (after a settings restore).
    void refreshFromOptions();

    QRadioButton *Option4(int i) const { return m_option4.at(static_cast<std::size_t>(i)); }
    QLabel *Label10() const { return m_label10; }
    QPushButton *Command7() const { return m_command7; }

private:
    void dateClicked();

    OptionValues &m_options;
    std::array<QRadioButton *, 3> m_option4{};
    QLabel *m_label10 = nullptr;
    QPushButton *m_command7 = nullptr;
};
