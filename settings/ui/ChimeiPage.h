#pragma once

#include "settings/ui/OptionPage.h"

// "停名の設定": the stop-name strip's colours, font and weight.
class ChimeiPage : public OptionPage
{
    Q_OBJECT

public:
    ChimeiPage(OptionBinder &binder, QWidget *parent);
};
