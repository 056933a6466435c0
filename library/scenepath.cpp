/*
 * Cuts display texts out of path strings and scene records. nameStart and cutEnd find the two ends
 * of the name, namePart takes what lies between them, and nameOrTail and showName add their own
 * fallbacks for an empty result. folderLine works on the part before the last "/" instead.
 */
#include "library/scenepath.h"

#include "model/control/ce_library.h"

#include <algorithm>
#include <cstring>

namespace scenepath
{
namespace
{
// Position after the last "/", 0 without one.
size_t nameStart(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

// End of the name part, or npos when neither a "~" nor a "." follows the last "/".
size_t cutEnd(std::string_view path)
{
    // For "I:/SHOWS/A~1.snap" the name starts at 9 and the "~" at 10 ends it, giving "A". A mark
    // before the start belongs to a folder and does not cut.
    const size_t start = nameStart(path);
    const size_t tilde = path.find('~');
    if (tilde != std::string_view::npos && tilde >= start) return tilde;
    const size_t dot = path.rfind('.');
    if (dot != std::string_view::npos && dot >= start) return dot;
    return std::string_view::npos;
}

const char* drivePrefix(char drive, Source source)
{
    const bool console = source == Source::consoleScene;
    if (drive == 'I') return console ? "MIXER INT: " : "INT: ";
    if (drive == 'U' && source == Source::editorScene) return "USB: ";
    if (drive == 'U' && console) return "MIXER USB: ";
    return "";
}
} // namespace

std::string namePart(std::string_view path)
{
    const size_t start = nameStart(path);
    // npos is the largest size_t, so the minimum turns "no cut" into the end of the path.
    const size_t end = std::min(cutEnd(path), path.size());
    return std::string(path.substr(start, end - start));
}

std::string nameOrTail(std::string_view path)
{
    std::string name = namePart(path);
    return name.empty() ? std::string(path.substr(nameStart(path))) : name;
}

std::string showName(std::string_view path)
{
    if (cutEnd(path) == std::string_view::npos) return "NEW SHOW";
    std::string name = namePart(path);
    return name.empty() ? "NEW SHOW" : name;
}

std::string folderLine(std::string_view path, Source source)
{
    const size_t slash = path.rfind('/');
    const size_t lowest = source == Source::editorShow ? 1 : 2;
    if (slash == std::string_view::npos || slash <= lowest) return {};
    std::string line;
    size_t start = 0;
    if (path.size() > 2 && path[1] == ':')
    {
        // For "I:/SHOWS/SUB/a.snap" the last "/" is at 12 and start becomes 3, so nine characters
        // follow the prefix. An unknown drive gets an empty prefix, and its letter is still
        // dropped.
        line = drivePrefix(path[0], source);
        start = path[2] == '/' ? 3 : 2;
    }
    // "I:/" with nothing after the drive's own "/" has no folder.
    if (slash > start) line.append(path.substr(start, slash - start));
    if (line.size() > maxFolderLine) line.resize(maxFolderLine);
    return line;
}

bool hasShow(const ce::Clibrary& lib)
{
    return !lib.actshow->textCopy().empty();
}

std::string sceneName(const ce::Clibrary& lib, int index)
{
    const int count = std::min(lib.sceneCount, ce::Clibrary::capacity);
    if (index < 1 || index > count || lib.records == nullptr) return "NO SCENE LOADED";
    const char* name = lib.records[static_cast<size_t>(index - 1)].name;
    // The length is bounded by the field, so a name that fills it without a closing zero is still
    // read correctly.
    return std::string(name, strnlen(name, sizeof(ce::SceneRecord::name)));
}
} // namespace scenepath
