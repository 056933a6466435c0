#pragma once

#include "gui/widgets/VexoButton.h"

namespace gui_modules
{

// A switch or lamp of the graphical editor pages, drawn from a two-frame filmstrip (off and on).
// A lamp that is not clickable lets clicks through to what lies beneath it.
class FxButton : public VexoButton
{
public:
    FxButton(int width, int height, juce::Image strip, bool offFrameWhenLit, bool clickable, bool vertical);

    void listener_callback(int id, ncl::Cnode* node) override;

    juce::Image strip;
    // The first frame is shown while the lit state equals this.
    bool offFrameWhenLit;
    // Frames stacked instead of side by side.
    bool vertical;

protected:
    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
};

} // namespace gui_modules
