#pragma once

#include "gui/widgets/EditorLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace gui_modules
{

// The editor's look for the call-out boxes of the large pickers. The framework draws a box's shadow
// by blurring a picture of the whole box, built anew for each box outline: for a picker of a
// thousand by seven hundred pixels, most of the time its first opening took, and again wherever
// the box's arrow points elsewhere. Here the shadow of the box's body is blurred only in the bands
// along its edge where it fades (inside them it is a plain fill) and kept for every box of that
// size, and only the part around the arrow is blurred for each box. It looks as the framework's.
class PickerLook : public EditorLookAndFeel
{
public:
    void drawCallOutBoxBackground(juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                  juce::Image& cachedImage) override;

    // Blurs the shadow of the body of a box around content of `size`, ahead of the first such box.
    void prepareShadow(juce::Point<int> size);
    // How often the shadow of a body was blurred.
    int bodiesBlurred() const { return blurs; }

    // The shadow of `path`, the outline of a box around `inside` (the box's content) with corners
    // rounded by `cornerSize`.
    void drawShadow(juce::Graphics& g, const juce::Path& path, juce::Rectangle<int> inside, float cornerSize);
    // Where the shadow of `path` is blurred: bands along the edges of the shadow's area, around the
    // part that is filled.
    static std::vector<juce::Rectangle<int>> blurredBands(const juce::Path& path,
                                                          juce::Rectangle<int> inside);
    // The part of the shadow that the arrow of `path` reaches; empty for an outline without one.
    static juce::Rectangle<int> arrowPart(const juce::Path& path, juce::Rectangle<int> inside);

private:
    void blurBody(juce::Rectangle<float> body, juce::Rectangle<int> inside, float cornerSize);

    // A blurred band of the body's shadow: the shadow's strength over its area.
    struct Band
    {
        juce::Rectangle<int> area;
        juce::Image strength;
    };
    juce::Rectangle<float> keptBody;
    juce::Rectangle<int> keptInside;
    float keptCorner = 0.0f;
    std::vector<Band> kept;
    int blurs = 0;
};

} // namespace gui_modules
