#include "core/file_aside.h"

#include <cstdio>

juce::File set_file_aside(const juce::File& file)
{
    if (!file.existsAsFile()) return {};
    juce::File aside = file.getSiblingFile(file.getFileName() + ".bad");
    for (int n = 2; aside.exists(); ++n)
    {
        if (n > 1000) return {};
        aside = file.getSiblingFile(file.getFileName() + "." + juce::String(n) + ".bad");
    }
    // A rename within the folder: the bytes are never copied, so nothing of them can be lost.
    if (std::rename(file.getFullPathName().toRawUTF8(), aside.getFullPathName().toRawUTF8()) != 0) return {};
    return aside;
}
