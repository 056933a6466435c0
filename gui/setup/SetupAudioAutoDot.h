#pragma once

#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

// A small status dot of the audio set-up page: the hue tells the main (blue) from the alternative
// input (amber), the brightness whether automatic input selection is on.
class SetupAudioAutoDot : public juce::Component
{
public:
    explicit SetupAudioAutoDot(int number);

    // The fill for a channel's input and automatic selection; repaints only when it changes.
    void set(bool alt, bool automatic);
    static uint32_t fillFor(bool alt, bool automatic);

    void paint(juce::Graphics& g) override;

    uint32_t fill;
    gui_modules::TextLabel number;
};
