#include "core/user_folders.h"

#include "core/regular_file.h"
#include "core/user_notice.h"

#include <cstdlib>

namespace userfolders
{

namespace
{
// The file that xdg-user-dirs writes holds a dozen short lines.
constexpr size_t userDirsBudget = 64 * 1024;

juce::File home()
{
    return juce::File::getSpecialLocation(juce::File::userHomeDirectory);
}

// The folder that the user-dirs file names for `key` ("XDG_DOCUMENTS_DIR"), or `fallback` when it
// names none that exists.
juce::File userDir(const char* key, const juce::File& fallback)
{
    const juce::File file = configHome().getChildFile("user-dirs.dirs");
    juce::MemoryBlock bytes;
    const fio::ReadStatus status = fio::readRegularFile(file, userDirsBudget, bytes);
    if (status == fio::ReadStatus::Missing) return fallback;
    if (status != fio::ReadStatus::Ok)
    {
        notice::tellOnce("user-dirs", notice::Kind::Warning, "USER FOLDERS FILE NOT READ, DEFAULTS IN USE",
                         file.getFullPathName());
        return fallback;
    }
    for (const juce::String& line : juce::StringArray::fromLines(bytes.toString()))
    {
        if (line.upToFirstOccurrenceOf("=", false, false).trim() != key) continue;
        const juce::String value = line.fromFirstOccurrenceOf("=", false, false).trim().unquoted();
        const juce::String path = value.replace("$HOME", home().getFullPathName());
        if (!path.startsWithChar('/')) continue;
        const juce::File folder(path);
        if (folder.isDirectory()) return folder;
    }
    return fallback;
}
} // namespace

juce::File configHome()
{
    // XDG ignores a relative path in the variable.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/') return juce::File(juce::String::fromUTF8(xdg));
    return home().getChildFile(".config");
}

juce::File editorFolder()
{
    return configHome().getChildFile("VexoEdit");
}

juce::File library()
{
    return userDir("XDG_DOCUMENTS_DIR", home().getChildFile("Documents")).getChildFile("VexoEdit/Library");
}

} // namespace userfolders
