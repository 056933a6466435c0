#include "core/file_aside.h"

#include <cstdio>

#include <sys/stat.h>

namespace
{
// Whether the name is taken, by a link that leads nowhere too.
bool taken(const juce::File& file, struct stat& info)
{
    return ::lstat(file.getFullPathName().toRawUTF8(), &info) == 0;
}
} // namespace

juce::File set_file_aside(const juce::File& file)
{
    // The name itself is moved, a link included, never what it leads to; a folder stays. (The
    // framework takes a socket for a folder, so its test is not used here.)
    struct stat info
    {
    };
    if (!taken(file, info) || S_ISDIR(info.st_mode)) return {};
    juce::File aside = file.getSiblingFile(file.getFileName() + ".bad");
    for (int n = 2; taken(aside, info); ++n)
    {
        if (n > 1000) return {};
        aside = file.getSiblingFile(file.getFileName() + "." + juce::String(n) + ".bad");
    }
    // A rename within the folder: the bytes are never copied, so nothing of them can be lost.
    if (std::rename(file.getFullPathName().toRawUTF8(), aside.getFullPathName().toRawUTF8()) != 0) return {};
    return aside;
}
