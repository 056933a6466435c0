#pragma once

#include "core/colors.h"
#include "gui/widgets/VexoButton.h"

namespace gui_modules
{

// A page tab: a coloured top bar, an optional icon drawn as a mask, and a caption that turns bold
// and takes the accent colour while its position is selected. A row of them on one parameter
// selects the page; a click on the selected tab writes the base's altPos unless the page sets
// fixedPos.
class TabField : public VexoButton
{
public:
    TabField(int width, int height, ncl::Cpar* par, int pos, const char* text, juce::Image picture,
             unsigned accentColor);

    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    juce::Image picture;
    juce::Label onLabel;
    juce::Label offLabel;
    uint32_t accentColor;
    uint32_t offTextColor = colours::midGrey;

protected:
    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;

private:
    void showLabels();
};

} // namespace gui_modules
