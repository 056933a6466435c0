#pragma once

#include "core/colors.h"
#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

// Names an effect parameter placed on a fader: the channel whose insert holds the unit (in its
// colour), the unit number, the model and the parameter.
class FxParField : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    // The parameter is not shown until setFxPar.
    FxParField(int w, int h, ncl::Cpar* par);
    ~FxParField() override;

    // Shows parameter par of effect unit unit (0..15); hides the field for a null parameter.
    void setFxPar(ncl::Cpar* par, int unit);
    // Names the strip whose insert holds the unit; below 0 for none.
    void setChannel(int strip);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    int strip = 0;
    // 0 not inserted, 1 pre, 2 post.
    int insertPos = 0;
    uint32_t colour = colours::black;
    ncl::Clistener nameListener;
    ncl::Clistener colListener;
    gui_modules::TextLabel channelLabel;
    gui_modules::TextLabel unitLabel;
    gui_modules::TextLabel modelLabel;
    gui_modules::TextLabel parLabel;
};
