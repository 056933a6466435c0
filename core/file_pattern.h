#pragma once

#include <juce_core/juce_core.h>

// The files a chooser lists and, for a save, the file that a chosen name is written to. The save
// dialog asks before it replaces the file named here and the writer writes that same file, so that
// the question names the file written.
class FilePattern
{
public:
    // What a name whose extension is not the kind's becomes.
    enum class Other
    {
        kept,    // the kind's extension is added after it
        replaced // the kind's extension takes its place
    };

    FilePattern() = default;
    // Lists the files that match `wildcards` ("*.snap", ';' between several); names stay as chosen.
    FilePattern(const juce::String& wildcards) : listed(wildcards) {}
    FilePattern(const char* wildcards) : listed(wildcards) {}
    // Lists the files of `extension` (".snap"), to which a name chosen for a save is settled.
    static FilePattern saving(const juce::String& extension, Other other);

    const juce::String& wildcards() const { return listed; }

    // The file that a name chosen for a save stands for: the name without the spaces around it, ending
    // in the kind's extension as the kind spells it (a name that ends in it in another case gets it so).
    // A name of nothing but spaces stands for none.
    juce::File savedAs(const juce::File& chosen) const;

private:
    juce::String listed;
    juce::String extension;
    Other other = Other::kept;
};
