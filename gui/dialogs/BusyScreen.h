#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The busy overlay: a dark translucent cover with the busy picture in its centre, shown while a long
// library action runs.
class BusyScreen : public juce::Component
{
public:
    void paint(juce::Graphics& g) override;

    // Where the picture's top-left corner goes.
    juce::Point<int> pictureOrigin() const { return {getWidth() / 2 - 45, getHeight() / 2 - 80}; }
};
