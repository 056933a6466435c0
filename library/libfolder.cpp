/*
 * Lists one folder of the library for the file browser. A read goes through the directory entry by
 * entry, takes type, date and lock state from a single stat, drops what has no known type or too
 * long a path, and sorts at the end. The extension table drives the rest: a file's type is its row
 * number there, which also serves as a sort key.
 */
#include "library/libfolder.h"

#include "library/libfile.h"

#include <algorithm>
#include <string>

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

namespace
{
struct ExtensionRow
{
    const char* extension;
    const char* label;
    juce::uint32 colour;
};

// The row number is the type stored in FileItem, so moving a row changes the type of its files,
// and the constants folder (1) and showType (5) must still match.
const ExtensionRow extensionTable[libfolder::numTypes] = {
    {"", "", 0xFF5F5F5F},
    {"", "", 0xFF5F5F5F},
    {".vexofw", "FW", 0xFFF25056},
    {".bmp", "BMP", 0xFF8E8E8E},
    {".plist", "PLIST", 0xFF4A90E2},
    {".show", "SHOW", 0xFF1EACFF},
    {".snap", "SNAP", 0xFFF3A22F},
    {".rout", "ROUT", 0xFFF3A22F},
    {".wav", "WAV", 0xFF98BB71},
    {".fx", "FX", 0xFFB87BBA},
    {".snip", "SNIP", 0xFFE0B274},
    {".chn", "CHN", 0xFFE4E08A},
    {".aux", "AUX", 0xFFE4E08A},
    {".bus", "BUS", 0xFFE4E08A},
    {".main", "MAIN", 0xFFE4E08A},
    {".mtx", "MTX", 0xFFE4E08A},
};

// Local time as "YYYY-MM-DDTHH:MM:SS".
juce::String localDate(time_t t)
{
    struct tm parts
    {
    };
    // The text needs 19 characters and a closing zero. With its fixed width and the largest unit
    // first, comparing two dates as text also orders them by local time.
    char text[24] = {};
    if (::localtime_r(&t, &parts) == nullptr) return {};
    ::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    return text;
}

bool inTable(FileItem::FType t)
{
    return t >= 0 && t < libfolder::numTypes;
}

// The record's name field holds 95 characters; the on-disk name field 127 bytes.
constexpr int maxNameChars = 95;
constexpr int maxFilenameBytes = 127;

// Whether b belongs before a.
bool before(const FileItem& b, const FileItem& a, libfolder::Order order)
{
    const bool bFolder = b.type == libfolder::folder;
    const bool aFolder = a.type == libfolder::folder;
    if (bFolder != aFolder) return bFolder;
    const int byName = b.name.compareIgnoreCase(a.name);
    if (bFolder) return byName < 0;
    switch (order)
    {
    case libfolder::Order::name:
        return byName != 0 ? byName < 0 : b.type < a.type;
    case libfolder::Order::type:
        return b.type != a.type ? b.type < a.type : byName < 0;
    case libfolder::Order::oldest:
        return b.date.compare(a.date) < 0;
    case libfolder::Order::newest:
        return b.date.compare(a.date) > 0;
    }
    return false;
}
} // namespace

namespace libfolder
{
juce::String extension(FileItem::FType t)
{
    return inTable(t) ? extensionTable[t].extension : ".";
}

juce::String label(FileItem::FType t)
{
    return inTable(t) ? extensionTable[t].label : ".";
}

juce::uint32 colour(FileItem::FType t)
{
    return extensionTable[inTable(t) ? t : 0].colour;
}

FileItem::FType typeOf(const juce::String& filename)
{
    // Starts at 2 because the empty extensions of rows 0 and 1 would match every name.
    for (FileItem::FType t = 2; t < numTypes; ++t)
        if (filename.endsWith(extensionTable[t].extension)) return t;
    return unrecognised;
}

void read(const juce::File& dir, FileList& list, Order order)
{
    list.items.clear();
    // One stat per entry gives all the list needs; the framework's iterator would take two.
    DIR* d = ::opendir(dir.getFullPathName().toRawUTF8());
    if (d == nullptr) return;
    const std::string base = dir.getFullPathName().toStdString() + "/";
    // The capacity counts accepted entries and ends the reading before the sort, so in a larger
    // folder the directory's own order decides which entries are listed.
    while (list.count() < list.capacity)
    {
        const dirent* e = ::readdir(d);
        if (e == nullptr || e->d_name[0] == '\0') break;
        const std::string filename = e->d_name;
        if (filename == "." || filename == "..") continue;
        if (static_cast<int>(filename.size()) > maxFilenameBytes ||
            static_cast<int>(base.size() + filename.size()) > libMaxPathBytes)
            continue;
        struct stat info
        {
        };
        // Links are followed, as a user's library may hold them.
        if (::stat((base + filename).c_str(), &info) != 0) continue;
        FileItem item;
        item.filename = juce::String::fromUTF8(filename.c_str(), static_cast<int>(filename.size()));
        // The directory test comes first, so a folder called old.show is listed as a folder and
        // keeps its whole name.
        item.type = S_ISDIR(info.st_mode) ? folder : typeOf(item.filename);
        if (item.type == unrecognised) continue;
        item.date = localDate(info.st_mtim.tv_sec);
        // Read-only as the permission bits say, not as the caller may act: a privileged user may
        // write anything.
        item.locked = (info.st_mode & 0222) == 0;
        // For mix.show the extension has 5 characters, which leaves mix.
        const int cut = item.type == folder ? 0 : extension(item.type).length();
        item.name = item.filename.dropLastCharacters(cut).substring(0, maxNameChars);
        list.items.push_back(std::move(item));
    }
    ::closedir(d);
    sort(list, order);
}

void sort(FileList& list, Order order)
{
    std::stable_sort(list.items.begin(), list.items.end(),
                     [order](const FileItem& b, const FileItem& a) { return before(b, a, order); });
}
} // namespace libfolder
