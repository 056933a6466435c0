#pragma once

#include "core/ncl_par.h"
#include "gui/widgets/Fader.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The control of an effect parameter placed on a fader (a fader, or a two- or three-position
// switch by its step count), with the on/off switch of the insert that holds the unit.
class FxInfoField : public juce::Component
{
public:
    FxInfoField(int w, int h, bool);

    // withInsert: the entry is the unit's own (its mix), so the insert switch is offered.
    void setFxPar(ncl::Cpar* par, int unit, bool withInsert);

    void paint(juce::Graphics& g) override;
    void resized() override;

    gui_modules::MultiSwitch switch2;
    gui_modules::MultiSwitch switch3;
    gui_modules::Fader fader;
    gui_modules::MultiSwitch onSwitch;
    gui_modules::TextLabel label;
};
