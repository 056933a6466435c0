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

    // The box at the knob's top or bottom, as wide as its widest value, that its value label and the
    // label's hover box take; empty for a knob without a label.
    juce::Rectangle<int> valueBand() const;
    // Where the knob's picture is drawn: a frame at its own size, centred, unless that would reach
    // into the value band; then moved just clear of it, or, where the rest of the knob is too small,
    // smaller and centred there, so that a value never covers the knob's scale. A single image that
    // moves: all it sweeps along its travel.
    juce::Rectangle<int> pictureArea() const;
    // A knob inside a larger one (a gain in the middle of a stepped frequency knob) shows its value
    // over its own cap: any edge of it lies over the outer knob's scale.
    void showValueOnCap();
    // The value goes to the knob's top or bottom edge, or `inset` pixels in from it, towards the
    // picture; where it would go so.
    void setValuePlace(bool top, int inset = 0);
    juce::Rectangle<int> valuePlace(bool top, int inset) const;
    // A frame of the picture at its own size, centred in the knob.
    juce::Rectangle<int> frameArea() const;

    juce::Label valueLabel;
    juce::Image image;
    FxShowValue showValue;
    bool valueAlwaysShown = false;
    bool valueOnCap = false;
    // How far in from the knob's edge its page wants the value at rest.
    int restInset = 0;
    int frame = 0;
    int frames;
    // Frame count 0: the image's offset along the travel, and the travel's length.
    int offset = 0;
    int travel;
    uint32_t markColour;

private:
    // Puts the value label in its band.
    void placeLabel();
    // The widest text the label shows for the bound parameter, in pixels.
    int widestValue() const;
    int valueWidth = 0;
    // How far the value stands in from the knob's edge; how far the label is moved down.
    int valueInset = 0;
    int labelOffset;
};

} // namespace gui_modules
