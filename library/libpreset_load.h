#pragma once

#include <juce_core/juce_core.h>

// The recalls of presets from a file anywhere, as show scenes name them; LibAction's forms take
// names in the library folder.
int libLoadFxpreset(const juce::File& file, int unit, bool quiet);
int libLoadChannel(const juce::File& file, int kind, int strip, const char* content, const char* mainsend,
                   const char* bussend, const char* feed, const int* fxtargets, bool quiet);
