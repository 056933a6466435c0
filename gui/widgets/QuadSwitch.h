#pragma once

#include "gui/widgets/VexoButton.h"

namespace gui_modules
{

// Four icons in two halves for a four-position parameter: positions 0 and 1 belong to half A, 2 and
// 3 to half B. A press on the inactive half returns to the position last shown there, a press on the
// active half toggles between its two positions.
class QuadSwitch : public VexoButton
{
public:
    QuadSwitch(int width, int height, juce::Image a0, juce::Image a1, juce::Image b0, juce::Image b1);

    void listener_callback(int id, ncl::Cnode* node) override;
    void mouseDown(const juce::MouseEvent& e) override;

    juce::Rectangle<float> halfA;
    juce::Rectangle<float> halfB;
    // A0, A1, B0, B1.
    juce::Image images[4];
    bool subA = false;
    bool subB = false;
    // Set by pages that offer the four positions in turn (the file browser's sort order): a press
    // anywhere steps the parameter, from the last position back to the first.
    bool stepping = false;

protected:
    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;

private:
    // Remembers which position of the active half the parameter holds.
    void followPosition(int pos);
};

} // namespace gui_modules
