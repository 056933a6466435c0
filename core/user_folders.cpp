#include "core/user_folders.h"

#include <cstdlib>

namespace userfolders
{

juce::File configHome()
{
    // XDG ignores a relative path in the variable.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/') return juce::File(juce::String::fromUTF8(xdg));
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory);
}

juce::File editorFolder()
{
    return configHome().getChildFile("VexoEdit");
}

juce::File library()
{
    return juce::File::getSpecialLocation(juce::File::userDocumentsDirectory)
        .getChildFile("VexoEdit/Library");
}

} // namespace userfolders
