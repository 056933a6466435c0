#pragma once

#include <framework/FrameworkText.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The pages' fonts by name. Every text is set in one face; where it is not installed, its
// metric-compatible twin Liberation Sans stands in.
namespace fonts
{

inline constexpr const char* face = "Arial";
// The face that stands in where `face` is not installed.
inline constexpr const char* faceTwin = "Liberation Sans";

inline juce::Font plain(float height)
{
    return framework_text::font(face, height, juce::Font::plain);
}

inline juce::Font bold(float height)
{
    return framework_text::font(face, height, juce::Font::bold);
}

} // namespace fonts
