#pragma once

#include "core/ncl_par.h"
#include "gui/widgets/Fader.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The fader that moves a MIDI entry's controller value.
class MidiFdrField : public juce::Component
{
public:
    MidiFdrField(int w, int h, bool);

    void setParam(ncl::Cpar* par);

    void paint(juce::Graphics& g) override;
    void resized() override;

    gui_modules::Fader fader;
    gui_modules::TextLabel label;
};
