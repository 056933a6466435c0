#pragma once

#include <juce_core/juce_core.h>

// Where the editor keeps its files on this computer, by the XDG base directories. The framework's
// own lookup is not used: it reads the user-dirs file whole whatever it is, so a FIFO in its place
// would stop the editor and a link to a device would fill its memory.
namespace userfolders
{
// $XDG_CONFIG_HOME when it names an absolute path, else ~/.config: the editor's settings, state,
// key map and log live in its "VexoEdit" folder.
juce::File configHome();

// The folder of the editor's own files under configHome().
juce::File editorFolder();

// The library folder: "VexoEdit/Library" under the documents folder, which XDG_DOCUMENTS_DIR of the
// user-dirs file under configHome() names, else ~/Documents. A user-dirs file that is not a regular
// file of a few kilobytes is not read: the default folder is taken and the user told once.
juce::File library();
} // namespace userfolders
