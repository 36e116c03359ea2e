#pragma once

#include "platform/CustomColours.h"

#include <cstdint>
#include <functional>

class QWidget;

// The colour chooser of the resource library. The 17 custom colours are the
// program's own (0x00BBGGRR each); the chooser shows them and may change them.

// Shows the chooser with `colour` (0x00BBGGRR) as its start. Not 0 when a
// colour was chosen: `colour` holds it and `custom` what the user left in the
// custom wells. 0 when cancelled: both stay as they came in.
std::int32_t Lk3ChooseColor(QWidget *owner, std::int32_t &colour, CustomColours &custom);

// Replaces the dialog (tests); an empty chooser brings the dialog back. The
// replacement gets the same arguments and keeps the same promise.
using ColourChooser = std::function<std::int32_t(QWidget *owner, std::int32_t &colour, CustomColours &custom)>;
void setColourChooser(ColourChooser chooser);
