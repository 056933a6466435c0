#include "core/file_pattern.h"

FilePattern FilePattern::saving(const juce::String& extension, Other other)
{
    FilePattern pattern("*" + extension);
    pattern.extension = extension;
    pattern.other = other;
    return pattern;
}

juce::File FilePattern::savedAs(const juce::File& chosen) const
{
    if (chosen == juce::File()) return {};
    juce::String name = chosen.getFileName().trim();
    if (name.isEmpty()) return {};
    if (extension.isNotEmpty())
    {
        const int dot = name.lastIndexOfChar('.');
        const juce::String own = dot < 0 ? juce::String() : name.substring(dot);
        // A name that ends in a bare dot has no extension to keep.
        if (own == "." || own.equalsIgnoreCase(extension) || (other == Other::replaced && own.isNotEmpty()))
            name = name.substring(0, dot);
        name += extension;
    }
    // Joined by hand: the framework would take a name that begins with '~' for one in the home folder.
    return juce::File(chosen.getParentDirectory().getFullPathName().trimCharactersAtEnd("/") + "/" + name);
}
