#pragma once

#include <juce_graphics/juce_graphics.h>

#include <utility>

namespace gui_modules
{

// The two halves of a two-part switch: side by side when it is wider than high, else one above
// the other. Odd sizes leave the last pixel to neither half.
inline std::pair<juce::Rectangle<float>, juce::Rectangle<float>> switchHalves(int width, int height)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    if (width > height)
    {
        const float half = static_cast<float>(width / 2);
        return {{0.0f, 0.0f, half, h}, {half, 0.0f, half, h}};
    }
    const float half = static_cast<float>(height / 2);
    return {{0.0f, 0.0f, w, half}, {0.0f, half, w, half}};
}

} // namespace gui_modules
