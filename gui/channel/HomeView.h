#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MainComponent;

// The channel home area; an empty view until its own page is built.
class HomeView : public juce::Component
{
public:
    explicit HomeView(MainComponent*) { setName("HomeView"); }
};
