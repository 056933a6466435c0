/*
 * Limits the font search by setting JUCE_FONT_PATH for this process, so it must run before the
 * first font is needed.
 */
#include "app/FontFolders.h"

#include <cstdlib>

juce::StringArray defaultFontFolders()
{
    return {"/usr/share/fonts/truetype/msttcorefonts", "/usr/share/fonts/truetype/liberation",
            "/usr/share/fonts/truetype/liberation2"};
}

juce::String limitFontFolders(const juce::StringArray& candidates)
{
    // A variable that is set but empty also counts as chosen.
    if (std::getenv("JUCE_FONT_PATH") != nullptr) return {};
    juce::StringArray found;
    for (const auto& folder : candidates)
        if (juce::File(folder).isDirectory()) found.add(folder);
    if (found.isEmpty()) return {};
    const juce::String chosen = found.joinIntoString(";");
    setenv("JUCE_FONT_PATH", chosen.toRawUTF8(), 0);
    return chosen;
}
