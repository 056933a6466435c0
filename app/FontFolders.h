#pragma once

#include <juce_core/juce_core.h>

// Where Debian installs Arial (msttcorefonts) and Liberation Sans.
juce::StringArray defaultFontFolders();

// The framework reads every font file of the system's font folders the first time it needs a font,
// a large part of the start on a desktop with many fonts. The editor draws in Arial or its metric
// twin Liberation Sans, so unless the user chose the folders (JUCE_FONT_PATH), only those of
// `candidates` that exist are read; when none exists every folder is, as without this.
// Returns the folders now chosen, empty when the framework's own choice stands.
juce::String limitFontFolders(const juce::StringArray& candidates = defaultFontFolders());
