#pragma once

#include "core/colors.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ae
{
class Cchannel;
class Cchmain;
class Cchsend;
} // namespace ae

// One numbered feed dot: the state of one send to the strip being looked at, as a colour.
class SetupViewSendDot : public juce::Component
{
public:
    static constexpr uint32_t offFill = colours::nearBlack;
    static constexpr uint32_t offText = colours::ashGrey;

    explicit SetupViewSendDot(int number);

    // A bus or matrix send of `owner` (null for a bus's own send, which has no mode).
    void set(ae::Cchsend* send, ae::Cchannel* owner);
    void set(ae::Cchmain* main);
    void paint(juce::Graphics& g) override;

    uint32_t fill() const { return fillColour; }
    uint32_t textColour() const;

private:
    void show(bool on, bool bright, uint32_t brightFill, uint32_t dimFill);

    gui_modules::TextLabel label;
    uint32_t fillColour;
};
