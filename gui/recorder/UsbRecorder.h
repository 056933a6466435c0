#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The USB recorder window's content; an empty view until its own page is built.
class UsbRecorder : public juce::Component
{
public:
    UsbRecorder() { setName("UsbRecorder"); }
};
