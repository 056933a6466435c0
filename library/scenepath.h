#pragma once

#include <string>
#include <string_view>

namespace ce
{
class Clibrary;
}

// The texts the main window shows for a loaded scene, show or player file. The paths and scene
// lists come from the console, so every rule reads only inside its string and the scene table.
namespace scenepath
{
// Whose path a folder line describes: each names its drive differently.
enum class Source
{
    editorScene,
    consoleScene,
    editorShow,
    player
};

constexpr size_t maxFolderLine = 100;

// The file name of a path without its folder, cut before a "~" or the extension that follow the
// last "/".
std::string namePart(std::string_view path);

// As namePart, but all after the last "/" when the name part is empty.
std::string nameOrTail(std::string_view path);

// The show's name cut out by the rules of namePart; "NEW SHOW" when nothing cuts it or it is empty.
std::string showName(std::string_view path);

// The folder of a path with its drive prefix (for example "INT: SHOWS/SUB"), at most
// maxFolderLine characters.
std::string folderLine(std::string_view path, Source source);

// Whether the library has a show loaded.
bool hasShow(const ce::Clibrary& lib);

// The name of scene `index` (1-based) of the library, "NO SCENE LOADED" outside its scenes.
std::string sceneName(const ce::Clibrary& lib, int index);
} // namespace scenepath
