#pragma once

#include <QGroupBox>

class OptionBinder;

// One page of the options dialog: a group of controls bound to options, and
// the rules by which some of its controls follow others.
class OptionPage : public QGroupBox
{
    Q_OBJECT

public:
    OptionPage(const QString &title, OptionBinder &binder, QWidget *parent)
        : QGroupBox(title, parent), m_binder(binder)
    {
    }

    // Makes the dependent controls agree with the store.
    virtual void applyRules() {}

protected:
    OptionBinder &binder() const { return m_binder; }

private:
    OptionBinder &m_binder;
};
