#pragma once

#include "platform/ui/Lk3ChooseColor.h"

#include <QDialog>

#include <array>

class ColourFaceButton;
class QColorDialog;

// The colour chooser: Qt's colour picker (basic colours, spectrum, numbers)
// above a row of the program's 17 custom colours. Qt keeps only 16 custom
// colours of its own for the whole application, so its well is hidden and
// ours takes its place. A click on a custom well picks its colour and makes
// it the well that "作成した色に追加" fills.
class ColourChooserDialog : public QDialog
{
    Q_OBJECT

public:
    ColourChooserDialog(QWidget *owner, std::uint32_t current, const CustomColours &custom);

    std::uint32_t chosenColour() const;
    const CustomColours &customColours() const { return m_custom; }

    ColourFaceButton *customWell(int i) const { return m_wells[i]; }
    QColorDialog *picker() const { return m_picker; }
    // Puts the picker's colour into the selected custom well and moves the
    // selection on to the next one.
    void addToCustomColours();

private:
    void hideQtCustomColours();
    void selectWell(int i);

    QColorDialog *m_picker;
    std::array<ColourFaceButton *, CustomColourCount> m_wells{};
    CustomColours m_custom;
    int m_selected = 0;
};
