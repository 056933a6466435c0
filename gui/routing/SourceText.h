#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/colors.h"

#include <cstdint>

namespace ae
{
class Csource;
}

// Texts, colours and drawing pieces that the routing tiles share.
namespace sourcetext
{

constexpr uint32_t monoColour = colours::steelBlue;
constexpr uint32_t stereoColour = colours::olive;
constexpr uint32_t midSideColour = colours::ochre;
constexpr uint32_t clipColour = colours::coral;
constexpr uint32_t naColour = colours::dimGrey;

// Colour of a mode step (0 M, 1 ST, 2 M/S), darker for a source that does not exist.
uint32_t modeColour(int mode, bool available);
juce::String shortGroupName(int group);
// "A 1/2" for both sources of a two-channel pair, "A 2" for a mono one.
juce::String pairConnector(const ae::Csource& s);
// The small tile's connector: "LCL 1/L" (or "1L" compact, for head-amp inputs on the source page).
juce::String smallConnector(const ae::Csource& s, bool compact);
// The output tile's source: "BUS 1L", "A 3".
juce::String outputConnector(const ae::Csource& s);
// Connectors are cut to what the labels hold.
juce::String cutConnector(const juce::String& text);

// Adds a label that lets clicks through, hidden; the owner places it.
void addLabel(juce::Component& owner, juce::Label& label);
// A rounded bar behind a caption.
void pill(juce::Graphics& g, juce::Rectangle<int> r, uint32_t argb);
// Four rising bars in a square of `size`: the sign of an internal signal.
void signalBars(juce::Graphics& g, int x, int y, int size, uint32_t argb);

} // namespace sourcetext
