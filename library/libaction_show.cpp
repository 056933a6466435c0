/*
 * Saves the scene list as a JSON show file and reads one back into the library's records. Scenes
 * are members "1", "2" and so on beside a "count", and a scene file below the show's folder is
 * stored relative to it, so the folder can be moved as a whole. sceneObject and readScene are the
 * two directions for one record and have to agree on the keys. A load reads the file and looks for
 * its scene list before it clears the open show, so a refused file leaves that show as it was.
 */
#include "core/user_ui.h"
#include "library/libaction.h"
#include "library/libjson_path.h"
#include "model/control/ce.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace libjson;

namespace
{
const char* const showType = "showfile.1";

// Only these types store the five targets and the scope texts; an effect scene, type 2, has a
// single "target".
bool channelType(int type)
{
    return type >= ce::Clibrary::firstChannelType && type < ce::Clibrary::numTypes;
}

// Copies at most cap - 1 bytes and terminates.
template <size_t N> void copyText(char (&dst)[N], const std::string& src)
{
    const size_t n = std::min(src.size(), N - 1);
    std::memcpy(dst, src.data(), n);
    dst[n] = 0;
}

// A text member copied when it is a truthy text; members of other kinds are skipped.
template <size_t N> void copyMember(char (&dst)[N], const LibJson& obj, const char* key)
{
    // A missing member leaves dst untouched, which means empty for the fresh record load_show
    // hands in.
    const LibJson* v = field(obj, key);
    if (truthy(v) && v->is_string()) copyText(dst, v->get_ref<const std::string&>());
}

// The show's folder with its final '/'; empty for a file outside any folder.
std::string folderOf(const juce::File& file)
{
    const std::string full = file.getFullPathName().toStdString();
    const size_t slash = full.rfind('/');
    return slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
}

void setFolder(ce::Clibrary* lib, const std::string& folder)
{
    copyText(lib->showFolder, folder);
}

// "/a" and "C:/a" are absolute. "C:a" is not, and readScene puts the show's folder in front of it.
bool absolutePath(const std::string& f)
{
    return (!f.empty() && f[0] == '/') || (f.size() >= 3 && f[1] == ':' && f[2] == '/');
}

LibJson sceneObject(const ce::SceneRecord& r, const std::string& folder)
{
    LibJson o = LibJson::object();
    o["name"] = r.name;
    o["skip"] = r.skip != 0;
    o["link"] = r.link != 0;
    // The table is read only within its range; any other type is written as an empty text.
    o["type"] = r.type >= 0 && r.type < ce::Clibrary::numTypes ? ce::Clibrary::typestrings[r.type] : "";
    o["info"] = r.info;
    o["tag"] = r.tag;
    o["midi_tx"] = r.miditx;
    if (r.type == 2) o["target"] = r.targets[0];
    if (channelType(r.type))
    {
        o["targets"] = LibJson::array();
        for (int t : r.targets) o["targets"].push_back(t);
        o["scope_content"] = r.scopeContent;
        o["scope_main"] = r.scopeMain;
        o["scope_send"] = r.scopeSend;
        // Left out when empty. A fresh record already holds an empty text, so the load gives the
        // same result.
        if (r.scopeFeed[0] != 0) o["scope_feed"] = r.scopeFeed;
    }
    const std::string file = r.file;
    // The folder ends in '/', so for /a/show/ the file /a/show2/x.snap does not count as below,
    // while /a/show/x.snap is stored as x.snap.
    const bool below = !folder.empty() && file.compare(0, folder.size(), folder) == 0;
    o["file"] = below ? file.substr(folder.size()) : file;
    return o;
}

// The members "1".."count" that are there, in number order: a huge count costs nothing.
std::vector<std::pair<long long, const LibJson*>> numberedScenes(const LibJson& scenes, int count)
{
    std::vector<std::pair<long long, const LibJson*>> out;
    for (const auto& [key, value] : scenes.items())
    {
        // Lets through at most ten digits without a leading 0, so std::stoll cannot fail and keys
        // such as "count" or "01" are passed over.
        if (key.empty() || key.size() > 10 || key[0] == '0') continue;
        if (!std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        const long long k = std::stoll(key);
        // The pointers lead into scenes, which has to outlive the returned list.
        if (k <= count) out.emplace_back(k, &value);
    }
    // By number, since in text order "10" would come before "2".
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

// Fills r from a scene object; false when the scene has no usable type.
bool readScene(ce::SceneRecord& r, const LibJson& o, const std::string& folder)
{
    if (!o.is_object() || !truthy(field(o, "type"))) return false;
    copyMember(r.name, o, "name");
    r.skip = truthy(field(o, "skip")) ? 1 : 0;
    r.link = truthy(field(o, "link")) ? 1 : 0;
    copyMember(r.info, o, "info");
    copyMember(r.miditx, o, "midi_tx");
    copyMember(r.tag, o, "tag");
    const std::string* label = text(field(o, "type"));
    // Stays -1 when the type is no text or not in the table. The record is then refused with some
    // members already filled, and load_show wipes it before the next use.
    int type = -1;
    for (int t = 0; label != nullptr && t < ce::Clibrary::numTypes && type < 0; ++t)
        if (*label == ce::Clibrary::typestrings[t]) type = t;
    if (type < 0) return false;
    if (const std::string* f = text(field(o, "file")))
    {
        const std::string path = absolutePath(*f) ? *f : folder + *f;
        // A path that does not fit is not cut into another one: the scene keeps no file and fails.
        if (path.size() < sizeof r.file)
            copyText(r.file, path);
        else
            r.error = 1;
    }
    r.type = type;
    if (type == 2) r.targets[0] = integer(field(o, "target"));
    if (channelType(type))
    {
        // A short or missing array is filled up with 0: [3, 4] gives 3, 4, 0, 0, 0.
        const LibJson* targets = field(o, "targets");
        for (size_t k = 0; k < 5; ++k)
            r.targets[k] = targets != nullptr && targets->is_array() && targets->size() > k
                               ? integer(&(*targets)[k])
                               : 0;
        copyMember(r.scopeContent, o, "scope_content");
        copyMember(r.scopeMain, o, "scope_main");
        copyMember(r.scopeSend, o, "scope_send");
        copyMember(r.scopeFeed, o, "scope_feed");
    }
    return true;
}
} // namespace

int LibAction::save_show(const char* path)
{
    ce::Clibrary* lib = CE != nullptr ? CE->lib : nullptr;
    const juce::File file = libPathFile(getLibraryFolder(), path);
    if (file == juce::File() || lib == nullptr)
    {
        libReportWriteError(juce::String::fromUTF8(path != nullptr ? path : ""), false);
        return 0;
    }
    const std::string folder = folderOf(file);
    setFolder(lib, folder);
    LibJson doc = LibJson::object();
    fill_json_header(doc, showType);
    LibJson& scenes = doc["scenes"] = LibJson::object();
    // load_show takes only members numbered up to this count, so it has to match the scenes
    // written below.
    scenes["count"] = lib->sceneCount;
    for (int i = 0; i < lib->sceneCount; ++i)
        scenes[std::to_string(i + 1)] = sceneObject(lib->records[i], folder);
    const bool written = libWriteFile(file, doc, LibFileKind::Show, false);
    libNotifyChanged();
    return written ? 1 : 0;
}

int LibAction::load_show(const char* path, bool quiet)
{
    ce::Clibrary* lib = CE != nullptr ? CE->lib : nullptr;
    const juce::File file = libPathFile(getLibraryFolder(), path);
    if (file == juce::File() || lib == nullptr) return 0;
    LibJson doc;
    if (libReadFile(file, LibFileKind::Show, doc, LibParseReport::Show, quiet) != LibReadResult::Ok) return 0;
    // Without a scene list the file is another kind, not an empty show: the open show stays.
    if (objectAt(doc, {"scenes"}) == nullptr)
    {
        libReportInvalid(LibParseReport::Show, file.getFileName(), quiet);
        return 0;
    }

    const std::string folder = folderOf(file);
    setFolder(lib, folder);
    // From here the open show is replaced. The count drops to 0 before the records are rewritten
    // and rises only when all are filled, so code that goes by the count meets no half-read scene.
    lib->sceneCount = 0;
    lib->updateListPars();
    // The full path, so that scene paths resolve against the show's folder later.
    lib->actshow->setString(file.getFullPathName().toRawUTF8(), -1, false, 0);
    lib->actidx->setPos(0);
    lib->activeid->setPos(0);
    lib->scenenum->setPos(0);

    int accepted = 0;
    bool cut = false;
    const LibJson* scenes = objectAt(doc, {"scenes"});
    const LibJson* count = scenes != nullptr ? field(*scenes, "count") : nullptr;
    // A count that is missing, no number or below 1 gives an empty show, and the load still
    // succeeds.
    const int n = count != nullptr && count->is_number() ? integer(count) : 0;
    if (n >= 1)
        for (const auto& [k, scene] : numberedScenes(*scenes, n))
        {
            // The list holds 1000 scenes; a scene beyond them is left out and the user told.
            ce::SceneRecord spare{};
            // Once the list is full, further scenes are read into spare. The warning therefore
            // comes only when a scene beyond the limit would have been accepted, not for one
            // without a usable type.
            ce::SceneRecord& r = accepted < ce::Clibrary::capacity ? lib->records[accepted] : spare;
            // Wiped each time, because readScene skips missing members and a refused scene leaves
            // its texts in the slot the next one takes.
            r = ce::SceneRecord{};
            if (!readScene(r, *scene, folder)) continue;
            if (accepted == ce::Clibrary::capacity)
            {
                cut = true;
                break;
            }
            // Refused scenes leave no gap: if the second of three has no type, the third lands at
            // index 1.
            ++accepted;
        }
    lib->sceneCount = accepted;
    lib->updateListPars();
    if (cut)
        userUi().alert(UserUi::WARNING, {"SHOW LOAD WARNING", "ONLY THE FIRST 1000 SCENES LOADED"}, !quiet);
    return 1;
}
