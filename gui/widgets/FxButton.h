#pragma once

#include "gui/widgets/VexoButton.h"

namespace gui_modules
{

// A switch or lamp of the graphical editor pages, drawn from a two-frame filmstrip (off and on).
// A lamp that is not clickable lets clicks through to what lies beneath it.
class FxButton : public VexoButton
{
public:
    // Which frame shows while lit: the second (the usual), or the first.
    enum class Frames
    {
        offThenOn,
        onThenOff
    };
    // A switch takes clicks; a lamp lets them through.
    enum class Role
    {
        lamp,
        key
    };
    // How the filmstrip's two frames lie.
    enum class Strip
    {
        sideBySide,
        stacked
    };

    FxButton(int width, int height, juce::Image strip, Frames frames, Role role, Strip layout);

    void listener_callback(int id, ncl::Cnode* node) override;

    juce::Image strip;
    // The first frame is shown while the lit state equals this.
    bool offFrameWhenLit;
    // Frames stacked instead of side by side.
    bool vertical;

protected:
    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
};

// The frame a switch or lamp shows while lit, as the pages' tables spell it.
constexpr FxButton::Frames litSecond = FxButton::Frames::offThenOn;
constexpr FxButton::Frames litFirst = FxButton::Frames::onThenOff;

} // namespace gui_modules
