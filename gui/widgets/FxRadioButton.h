#pragma once

#include "gui/widgets/FxButton.h"

namespace gui_modules
{

// A two-frame filmstrip button for one position of a shared parameter (rows of mode keys); it can
// stand for a second position as well.
class FxRadioButton : public VexoButton
{
public:
    // Which frame shows while lit, and whether the button takes clicks or lets them through, as for
    // the other filmstrip buttons of the pages.
    using Frames = FxButton::Frames;
    using Role = FxButton::Role;

    FxRadioButton(int width, int height, int pos, juce::Image strip, Frames frames, Role role);

    void listener_callback(int id, ncl::Cnode* node) override;

    juce::Image strip;
    bool offFrameWhenLit;
    // A further position at which the button is lit; equal to radioPos when there is none.
    int32_t secondPos;

protected:
    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
};

} // namespace gui_modules
