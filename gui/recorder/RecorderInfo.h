#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace gui_modules
{
class TextLabel;
}

// The box over the recorder overview while a long operation runs.
class RecorderInfo : public juce::Component
{
public:
    RecorderInfo(int width, int height, juce::Rectangle<int> box);
    ~RecorderInfo() override;

    void setMessage(const juce::String& text);
    juce::String message() const;
    void paint(juce::Graphics& g) override;

private:
    juce::Rectangle<int> box;
    std::unique_ptr<gui_modules::TextLabel> heading, text;
};

// Darkens a card's half of the overview while its slot holds no card.
class DarkOverlay : public juce::Component
{
public:
    void paint(juce::Graphics& g) override;
};
