#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace guitest
{

// The components of type T in `root` and beneath it.
template <typename T> int countOf(const juce::Component& root)
{
    int n = dynamic_cast<const T*>(&root) != nullptr ? 1 : 0;
    for (const auto* child : root.getChildren()) n += countOf<T>(*child);
    return n;
}

} // namespace guitest
