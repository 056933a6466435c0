#pragma once

#include <juce_core/juce_core.h>

// Where the editor keeps its files on this computer. The framework's answers are taken where they
// follow the XDG base directories; where they do not, the XDG variables are read here.
namespace userfolders
{
// $XDG_CONFIG_HOME when it names an absolute path, else the framework's application-data folder
// (~/.config): the editor's settings, state, key map and log live in its "VexoEdit" folder.
juce::File configHome();

// The folder of the editor's own files under configHome().
juce::File editorFolder();

// The library folder: "VexoEdit/Library" under the framework's documents folder, which takes
// XDG_DOCUMENTS_DIR from the user's user-dirs file.
juce::File library();
} // namespace userfolders
