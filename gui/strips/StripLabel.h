#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace ae
{
class Cchannel;
}

// How the strip fields name and colour a strip (0..75); out-of-range strips read as missing.
namespace strip_label
{

// The strip's long name ("1", "A1", "B1", "M1", "MX1"), else its node name, else "?".
juce::String shortLabel(int strip);
// The strip's shown name ("$name"), empty for a missing strip.
juce::String shownName(int strip);
// The channel colour of the strip's shown colour ("$col").
uint32_t colour(int strip);

} // namespace strip_label
