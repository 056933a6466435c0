#pragma once

#include "gui/widgets/VexoButton.h"

namespace gui_modules
{

// A square pad with an inner square that shows the pad's colour when it is assigned.
class AssignButton : public VexoButton
{
public:
    AssignButton(int width, int height);

    juce::Rectangle<float> outer;
    juce::Rectangle<float> inner;
    bool colored = false;
    uint32_t padColor;

protected:
    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
};

} // namespace gui_modules
