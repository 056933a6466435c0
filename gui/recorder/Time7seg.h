#pragma once

#include "gui/recorder/RecorderLaws.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace gui_modules
{
class TextLabel;
}

// A card's position in digit pictures: hours, minutes, seconds and, with four groups, hundredths.
class Time7seg : public juce::Component
{
public:
    // `digits` / 2 groups are shown.
    Time7seg(int width, int height, int digits);
    ~Time7seg() override;

    void setTime(int64_t ms);
    void setTimeInSeconds(int64_t seconds);
    void paint(juce::Graphics& g) override;

    const recorder::laws::Clock& shown() const { return clock; }

private:
    int groups;
    recorder::laws::Clock clock{0, 0, 0, 0};
    std::array<std::unique_ptr<gui_modules::TextLabel>, 3> units;
};
