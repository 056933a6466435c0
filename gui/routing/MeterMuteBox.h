#pragma once

#include "core/colors.h"
#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace gui_modules
{
class TextLabel;
}
namespace ncl
{
class Cpar;
}

// The mute indicator under a meter column: dark when unmuted, solid red when muted, an outlined
// translucent box with a red "M" when muted by a group or solo (state 2).
class MeterMuteBox : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr uint32_t red = colours::coral;

    MeterMuteBox(int width, int height, ncl::Cpar* mute);
    ~MeterMuteBox() override;

    void paint(juce::Graphics& g) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    int getState() const { return state; }
    const gui_modules::TextLabel& darkLabel() const { return *label1; }
    const gui_modules::TextLabel& redLabel() const { return *label2; }

private:
    int state = 0;
    std::unique_ptr<gui_modules::TextLabel> label1;
    std::unique_ptr<gui_modules::TextLabel> label2;
    ncl::Clistener muteListener;
};
