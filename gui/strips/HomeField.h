#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The "HOME" caption on top of a strip in home mode.
class HomeField : public juce::Component
{
public:
    HomeField(int w, int h);
    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Label caption;
};

// The highlight over the field of the page being edited.
class ActiveField : public juce::Component
{
public:
    ActiveField(int w, int h);
    void paint(juce::Graphics& g) override;
};
