#pragma once

#include "gui/widgets/Fader.h"
#include "gui/widgets/FxShowValue.h"

namespace gui_modules
{

// 0 vertical, 1 horizontal; any other value has no travel of its own and draws no image.
using FxFaderType = int;

// The filmstrip fader of the effect pages: a cap image moved along its own travel.
class FxFader : public Fader
{
public:
    // `flag` is accepted for the pages' sake and not used.
    FxFader(int w, int h, juce::Image image, int margin, FxFaderType type, bool flag, FxShowValue show,
            int yOffset);

    void paint(juce::Graphics& g) override;
    void setActive(bool on) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    juce::Image image;
    int margin;
    FxFaderType fxFaderType;
    float capPos = 0.0f;
    int travel;
    uint32_t markColour;
    bool valueAlwaysShown = false;
    juce::Label valueLabel;
    FxShowValue showValue;
};

} // namespace gui_modules
