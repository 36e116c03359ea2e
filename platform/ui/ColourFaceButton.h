#pragma once

#include <QPushButton>

#include <cstdint>

// A push button without caption whose face shows a colour (0x00BBGGRR): the
// colour buttons of the options dialog and the custom-colour wells of the
// colour chooser.
class ColourFaceButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ColourFaceButton(QWidget *parent = nullptr);

    std::uint32_t face() const { return m_face; }
    void setFace(std::uint32_t colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::uint32_t m_face = 0;
};
