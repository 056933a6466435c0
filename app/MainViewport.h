#pragma once

#include "gui/widgets/MyViewport.h"

// The viewport of the fader section: every scroll lays the owner out again, so that the
// sections beside it follow.
class MainViewport : public juce::MyViewport
{
public:
    explicit MainViewport(juce::Component* owner) : owner(owner) {}

    void visibleAreaChanged(const juce::Rectangle<int>&) override { owner->resized(); }

private:
    juce::Component* const owner;
};
