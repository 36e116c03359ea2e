#pragma once

#include <QDialog>

#include <cstdint>

class QButtonGroup;
class QSpinBox;

// The per-cell settings dialog of the resource library: the zero rule, the
// left shift and the zero fill of a digit cell with `keta` places.
class Dlg100 : public QDialog
{
    Q_OBJECT

public:
    Dlg100(QWidget *owner, std::int16_t keta, std::int16_t zeroMode, std::int16_t shift, std::int16_t fillZero);

    std::int16_t zeroMode() const;
    std::int16_t shift() const;
    std::int16_t fillZero() const;

private:
    QButtonGroup *m_zeroRules;
    QSpinBox *m_shift;
    QSpinBox *m_fillZero;
    std::int16_t m_incomingZeroMode;
};

// Shows the dialog modally. Returns 1 when the user confirms, and then the
// three values hold what the user chose; any other result leaves them as
// they came in.
std::int32_t Call_dlg100(QWidget *owner, std::int16_t keta, std::int16_t &zeroMode, std::int16_t &shift,
                         std::int16_t &fillZero);
