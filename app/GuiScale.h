#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class MainComponent;

// Drawing the main window larger or smaller: the fits the scale selector offers and the steps the
// master section runs on every change of the stored scale.
namespace guiscale
{
constexpr float minScale = 0.3f;
constexpr float maxScale = 3.0f;
constexpr int baseWidth = 1400;
constexpr int baseHeight = 1000;
// The fixed sizes the scale selector offers: "Small", "Standard", "Large" and "XL".
constexpr std::array<float, 4> scaling{0.75f, 1.0f, 1.25f, 1.5f};

// The scale last applied; the width of the next apply is measured against it.
float getScaleOld();
void setScaleOld(float s);

// The scale that fits the main component's current width or height (in logical pixels, at the
// framework's global scale `global`) to the standard size.
float fitWidth(int width, float global);
float fitHeight(int height, float global);

// The main component's size after applying `s` to a width last drawn at `old`.
juce::Point<int> appliedSize(int width, float old, float s);

// Redraws the main window at scale `s`.
void apply(MainComponent& main, float s);
} // namespace guiscale
