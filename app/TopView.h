#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MainComponent;

// The top status bar; an empty view until its own page is built.
class TopView : public juce::Component
{
public:
    explicit TopView(MainComponent*) { setName("TopView"); }
};
