#pragma once

#include "core/colors.h"
#include "gui/widgets/VexoButton.h"

namespace gui_modules
{

// A button drawn as a filled or outlined rounded box with a caption; an optional second caption is
// shown while it is unlit.
class TxtButton : public VexoButton
{
public:
    enum class Fill
    {
        filled,
        outlined
    };

    TxtButton(int width, int height, ncl::Cpar* par, juce::String caption, juce::String secondCaption,
              bool outlined);
    TxtButton(int width, int height, juce::String caption, bool outlined);
    TxtButton(int width, int height, ncl::Cpar* par, juce::String caption, juce::String secondCaption,
              Fill fill)
        : TxtButton(width, height, par, std::move(caption), std::move(secondCaption), fill == Fill::outlined)
    {
    }
    TxtButton(int width, int height, juce::String caption, Fill fill)
        : TxtButton(width, height, std::move(caption), fill == Fill::outlined)
    {
    }

    void setTextColor(unsigned onText, unsigned offText);
    void setText(juce::String caption, unsigned inset);

    // The text that the button shows in its current state.
    juce::String shownText() const;

    juce::String caption;
    juce::String secondCaption;
    bool outlined;
    bool hasSecondCaption;
    int32_t lineWidth;
    int32_t textInset = 4;
    uint32_t onTextColor = colours::black;
    uint32_t offTextColor = colours::midGrey;

protected:
    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
};

} // namespace gui_modules
