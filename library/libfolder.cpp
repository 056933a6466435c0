#include "library/libfolder.h"

#include "library/libfile.h"

#include <algorithm>

#include <sys/stat.h>

namespace
{
struct ExtensionRow
{
    const char* extension;
    const char* label;
    juce::uint32 colour;
};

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

// Read-only as the entry's permission bits say: no one may write it. Not the caller's access, which
// a privileged user always has.
bool readOnly(const juce::File& file)
{
    struct stat info
    {
    };
    return ::stat(file.getFullPathName().toRawUTF8(), &info) == 0 && (info.st_mode & 0222) == 0;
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
    for (FileItem::FType t = 2; t < numTypes; ++t)
        if (filename.endsWith(extensionTable[t].extension)) return t;
    return unrecognised;
}

void read(const juce::File& dir, FileList& list, Order order)
{
    list.items.clear();
    if (!dir.isDirectory()) return;
    const int types = juce::File::findFilesAndDirectories;
    for (const juce::DirectoryEntry& entry : juce::RangedDirectoryIterator(dir, false, "*", types))
    {
        if (list.count() >= list.capacity) break;
        const juce::File file = entry.getFile();
        const juce::String filename = file.getFileName();
        if (filename.isEmpty()) break;
        if (static_cast<int>(filename.getNumBytesAsUTF8()) > maxFilenameBytes ||
            libNamedFile(dir, filename.toRawUTF8()) == juce::File())
            continue;
        FileItem item;
        item.type = entry.isDirectory() ? folder : typeOf(filename);
        if (item.type == unrecognised) continue;
        item.filename = filename;
        item.date = entry.getModificationTime().toISO8601(true).substring(0, 19);
        item.locked = readOnly(file);
        const int cut = item.type == folder ? 0 : extension(item.type).length();
        item.name = filename.dropLastCharacters(cut).substring(0, maxNameChars);
        list.items.push_back(std::move(item));
    }
    sort(list, order);
}

void sort(FileList& list, Order order)
{
    std::stable_sort(list.items.begin(), list.items.end(),
                     [order](const FileItem& b, const FileItem& a) { return before(b, a, order); });
}
} // namespace libfolder
