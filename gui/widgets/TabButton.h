#pragma once

#include "gui/widgets/VexoButton.h"

namespace gui_modules
{

// A tab with a caption or a picture (drawn as a mask), lit while the bound parameter is at its
// position.
class TabButton : public VexoButton
{
public:
    TabButton(int width, int height, int pos, juce::Image picture, const char* text);

    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    juce::Label label;
    juce::Image picture;
    uint32_t textColor;

protected:
    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
};

} // namespace gui_modules
