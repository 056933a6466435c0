#pragma once

#include "gui/assign/FaderPickers.h"
#include "gui/fx/FxSlotFrame.h"

// The effect-parameter picker's unit tile: the effect pages' slot tile with its controls.
class FxParUnitTile : public UnitTile
{
public:
    FxParUnitTile() : frame(282, 96, 0, nullptr, {false, false, true, false}) { addAndMakeVisible(frame); }

    void resized() override { frame.setBounds(getLocalBounds()); }

    FxSlotFrame frame;

protected:
    void show(int u) override { frame.setFxSlot(u, false); }
};
