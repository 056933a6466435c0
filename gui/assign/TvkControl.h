#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MainComponent;

// The Tavix encoder-assignment window's content; an empty view until its own page is built.
class TvkControl : public juce::Component
{
public:
    TvkControl(MainComponent*, juce::DocumentWindow*) { setName("TvkControl"); }
};
