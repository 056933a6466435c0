#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace gui_modules
{
class Meter;
}

// 32 meters of one card in four groups of eight: what the card plays back while it plays, else
// what it is sent to record.
class SDMeterBox : public juce::Component
{
public:
    static constexpr int numMeters = 32;

    SDMeterBox(int width, int height, int);
    ~SDMeterBox() override;

    void setSdSlot(int captionSet, bool playing);
    void paint(juce::Graphics& g) override;

    gui_modules::Meter& meter(int j) { return *meters[static_cast<size_t>(j)]; }

private:
    std::array<std::unique_ptr<gui_modules::Meter>, numMeters> meters;
    int captions = 0;
};
