#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The viewport of the fader section: every scroll lays the owner out again, so that the
// sections beside it follow.
class MainViewport : public juce::Viewport
{
public:
    explicit MainViewport(juce::Component* owner) : owner(owner) {}

    void visibleAreaChanged(const juce::Rectangle<int>&) override { owner->resized(); }

private:
    juce::Component* const owner;
};
