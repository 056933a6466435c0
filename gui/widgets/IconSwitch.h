#pragma once

#include "gui/widgets/VexoButton.h"

#include <utility>

namespace gui_modules
{

// Two icons side by side (stacked when the switch is not wider than high): a two-state parameter
// picks the left or the right one, a three-state one the left, the right or both.
class IconSwitch : public VexoButton
{
public:
    // 0 two-state, 3 three-state (0 = A, 1 = B, 2 = both).
    using IconSwType = int;
    enum class States : int
    {
        two = 0,
        three = 3
    };

    IconSwitch(int width, int height, juce::Image a, juce::Image b, IconSwType type);
    IconSwitch(int width, int height, juce::Image a, juce::Image b, States states)
        : IconSwitch(width, height, std::move(a), std::move(b), static_cast<IconSwType>(states))
    {
    }

    void setSecondColor(unsigned color);
    void mouseDown(const juce::MouseEvent& e) override;

    juce::Rectangle<float> halfA;
    juce::Rectangle<float> halfB;
    juce::Image imageA;
    juce::Image imageB;
    IconSwType type;
    // Fill of the lit right half of a two-state switch; 1 means onColor.
    uint32_t secondColor = 1;

protected:
    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
};

} // namespace gui_modules
