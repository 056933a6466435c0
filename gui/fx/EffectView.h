#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MainComponent;

// The effect overview page; an empty view until its own page is built.
class EffectView : public juce::Component
{
public:
    explicit EffectView(MainComponent*) { setName("EffectView"); }
};
