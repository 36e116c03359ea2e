#pragma once

class mdlM_Tape;

// What the operation panel asks of the program that owns it: the windows it
// does not own itself, and the end of the program.
class PanelOwner
{
public:
    virtual ~PanelOwner() = default;

    // The options dialog, shown modally until it is closed.
    virtual void showOptions() = 0;
    // The exit, once the driver has confirmed it: everything is released and
    // saved, and the program ends.
    virtual void shutDown() = 0;
    // The announcement tape, which lives as long as the program.
    virtual mdlM_Tape &tape() = 0;
};
