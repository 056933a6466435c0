#pragma once

#include "gui/widgets/EditorLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace gui_modules
{

// The editor's look for the call-out boxes of the large pickers. The framework draws a box's shadow
// by blurring a picture of the whole box, built anew for each box outline: for a picker of a
// thousand by seven hundred pixels, most of the time its first opening took, and again wherever
// the box's arrow points elsewhere. The shadow is whole inside the outline and fades only near its
// edge, so only that band is blurred and the inside is a plain fill; it looks as the framework's.
class PickerLook : public EditorLookAndFeel
{
public:
    void drawCallOutBoxBackground(juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                  juce::Image& cachedImage) override;

    // The shadow of `path`, the outline of a box around `inside` (the box's content).
    static void drawShadow(juce::Graphics& g, const juce::Path& path, juce::Rectangle<int> inside);
    // Where drawShadow blurs: bands along the edges of the shadow's area, around the part that it
    // fills.
    static std::vector<juce::Rectangle<int>> blurredBands(const juce::Path& path,
                                                          juce::Rectangle<int> inside);
};

} // namespace gui_modules
