#pragma once

#include <juce_core/juce_core.h>

namespace shelltest
{

// Starts a child command on a virtual display of its own (arguments: [-s "SERVER ARGUMENTS"] COMMAND).
inline juce::String ownDisplay()
{
    return juce::String(VEXO_SOURCE_DIR) + "/scripts/own-display";
}

} // namespace shelltest
