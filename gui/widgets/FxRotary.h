#pragma once

#include "gui/widgets/ControlElement.h"
#include "gui/widgets/FxShowValue.h"

#include <cstdint>

namespace gui_modules
{

// The knob of the effect and processing-model pages, painted from a filmstrip of `frames` frames
// side by side; with 0 frames one image moves up a vertical travel instead.
class FxRotary : public ControlElement
{
public:
    FxRotary(int w, int h, juce::Image image, int frames, ncl::Cpar* par, FxShowValue show, int yOffset);

    // Null lets go of the parameter.
    void setParam(ncl::Cpar* p);
    void bindParam(ncl::Cpar* p) override { setParam(p); }
    void listener_callback(int id, ncl::Cnode* node) override;
    void setActive(bool on) override;
    void paint(juce::Graphics& g) override;

    juce::Label valueLabel;
    juce::Image image;
    FxShowValue showValue;
    bool valueAlwaysShown = false;
    int frame = 0;
    int frames;
    // Frame count 0: the image's offset along the travel, and the travel's length.
    int offset = 0;
    int travel;
    uint32_t markColour;
};

} // namespace gui_modules
