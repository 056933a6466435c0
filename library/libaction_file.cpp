/*
 * Writes whole files for the library and answers which folder it works in. The override and the
 * last used folder live in function-local statics that start out empty, and an empty one makes its
 * getter fall back: from the last folder to the library folder, and from there to the user's own.
 */
#include "core/safe_file_write.h"
#include "core/user_folders.h"
#include "library/libaction.h"

namespace
{
juce::File& libraryFolderOverride()
{
    static juce::File folder;
    return folder;
}

juce::File& lastFolder()
{
    static juce::File folder;
    return folder;
}
} // namespace

juce::CriticalSection sceneiolock;
ce::Cscopes* LibAction::loadscopes = nullptr;

bool LibAction::overwriteFileContents(const juce::File& file, const void* data, size_t length)
{
    if (data == nullptr && length > 0) return false;
    return safe_file_write(file, data, length);
}

juce::File LibAction::getLibraryFolder()
{
    if (libraryFolderOverride() != juce::File()) return libraryFolderOverride();
    return userfolders::library();
}

void LibAction::setLibraryFolder(const juce::File& folder)
{
    libraryFolderOverride() = folder;
    // The remembered folder is dropped with the change, so getLastFolder follows the new library
    // folder until another one is set.
    lastFolder() = juce::File();
}

juce::File LibAction::getLastFolder()
{
    if (lastFolder() != juce::File()) return lastFolder();
    return getLibraryFolder();
}

void LibAction::setLastFolder(const juce::File& folder)
{
    lastFolder() = folder;
}
