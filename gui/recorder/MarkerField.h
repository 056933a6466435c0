#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

namespace gui_modules
{
class TextLabel;
}

// One row of a card's marker list: the marker's number and time.
class MarkerField : public juce::Component
{
public:
    MarkerField(int width, int height, int slot, int row);
    ~MarkerField() override;

    void setMarker(int index, const std::string& entry);
    void paint(juce::Graphics& g) override;

    juce::String numberText() const;
    juce::String timeText() const;

    // The owning list marks the current entry's row.
    void select(bool on);
    bool selected = false;

private:
    std::unique_ptr<gui_modules::TextLabel> number, time;
    int slot;
    int row;
};
