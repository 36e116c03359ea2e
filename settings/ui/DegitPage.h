#pragma once

#include "settings/Option.h"
#include "settings/ui/OptionPage.h"

class M_Degit;
class QCheckBox;
class QComboBox;

// "デジタル部品と情報用数字": the digit cells' colours with a preview cell,
// and the information numbers that take the place of chosen fare cells.
class DegitPage : public OptionPage
{
    Q_OBJECT

public:
    DegitPage(OptionBinder &binder, QWidget *parent);

    void applyRules() override;

    M_Degit *M_Degit1() const { return m_preview; }

private:
    void addColourGroup();
    void addInformationGroup();
    QCheckBox *sentence(QWidget *parent, Option check, const QStringList &parts, int top);
    QComboBox *listIn(QCheckBox *sentence, const QStringList &parts, int gap, Option list);

    M_Degit *m_preview = nullptr;
};
