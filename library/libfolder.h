#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// One entry of a library folder as the file browser lists it.
struct FileItem
{
    // 0 unrecognised, 1 folder, 2..15 the rows of the extension table.
    using FType = int;

    // The file name without its recognised extension, or the whole folder name.
    juce::String name;
    // The name on disk, with its extension.
    juce::String filename;
    // Modification time as local "YYYY-MM-DDTHH:MM:SS".
    juce::String date;
    FType type = 0;
    bool locked = false;
    bool selected = false;
};

// The entries of the folder the browser shows, in the order it lists them.
struct FileList
{
    static constexpr int defaultCapacity = 1000;

    std::vector<FileItem> items;
    int capacity = defaultCapacity;

    int count() const { return static_cast<int>(items.size()); }
};

// Reading, sorting and naming of the library folder's entries; no GUI.
namespace libfolder
{
constexpr FileItem::FType unrecognised = 0;
constexpr FileItem::FType folder = 1;
constexpr FileItem::FType numTypes = 16;
constexpr FileItem::FType showType = 5;

// Row t of the extension table: extension, label, colour; "." for both texts and the colour of row 0
// outside 0..15.
juce::String extension(FileItem::FType t);
juce::String label(FileItem::FType t);
juce::uint32 colour(FileItem::FType t);
// The first row from 2 on whose extension the name ends with, compared case-sensitively; else 0.
FileItem::FType typeOf(const juce::String& filename);

// The browser's orders: 0 "NAME", 1 "TYPE", 2 "0->9" (oldest first), 3 "9->0" (newest first).
enum class Order
{
    name = 0,
    type = 1,
    oldest = 2,
    newest = 3
};

// Reads one level of `dir` into `list` (hidden entries too, "." and ".." never): folders and files of
// a recognised type, at most the list's capacity, then sorts. An entry whose name or full path the
// library's fixed strings could not hold is left out, so it is never cut into another name. A folder
// that cannot be read gives an empty list.
void read(const juce::File& dir, FileList& list, Order order);
// Folders first by name; then files by the order. Equal entries keep their order.
void sort(FileList& list, Order order);

} // namespace libfolder
