#pragma once

#include "gui/widgets/CloseOnRelease.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// The chooser of an input channel's send tap: the signal chain as eight taps between the
// processing blocks; a press on a tap sets the selected channel's tap and closes the chooser.
class PreTapSelect : public juce::Component
{
public:
    static constexpr int taps = 8;

    PreTapSelect();

    // Names the four movable blocks from a process order (four letters of G, D, E, I).
    void setBlockLabels(const char* order);
    // The tap a press at (x, y) chooses, or -1 between the zones.
    static int tapAt(int x, int y);

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    const gui_modules::TextLabel& blockLabel(int j) const { return *blocks[static_cast<size_t>(j)]; }

private:
    std::array<std::unique_ptr<gui_modules::TextLabel>, taps> numbers;
    std::array<std::unique_ptr<gui_modules::TextLabel>, taps> names;
    std::array<std::unique_ptr<gui_modules::TextLabel>, taps> blocks;
    gui_modules::TextLabel postLabel;

    // A press that closes the pop-up closes it on the release.
    CloseOnRelease closer{*this};
};
