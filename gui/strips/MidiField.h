#pragma once

#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Names a MIDI controller placed on a fader: its number and MIDI channel.
class MidiField : public juce::Component
{
public:
    MidiField(int w, int h);

    // channel 0..15, cc the controller number.
    void setIdx(int channel, int cc);

    void paint(juce::Graphics& g) override;
    void resized() override;

    gui_modules::TextLabel titleLabel;
    gui_modules::TextLabel ccLabel;
    gui_modules::TextLabel channelLabel;
};
