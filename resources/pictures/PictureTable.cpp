/*
 * Finds pictures by name with a binary search in a sorted table and hands out their stored bytes,
 * a reader over them or the unpacked image. The BinaryData lookups go through the same search, so
 * an unknown or null name yields null there too.
 */
#include "PictureTable.h"

#include "BinaryData.h"

#include <algorithm>
#include <cstring>

namespace vexo_pictures
{

namespace detail
{
// Written by the picture tool, sorted by name in byte order.
extern const Entry table[];
// Needed because the table is declared without a length; it must equal the number of entries.
extern const int tableSize;
} // namespace detail

const Entry* entries()
{
    return detail::table;
}

int entryCount()
{
    return detail::tableSize;
}

const Entry* find(const char* name)
{
    if (name == nullptr) return nullptr;
    const Entry* end = detail::table + detail::tableSize;
    const Entry* it = std::lower_bound(
        detail::table, end, name, [](const Entry& e, const char* n) { return std::strcmp(e.name, n) < 0; });
    // The search stops at the first name not less than the wanted one, which may be the end or
    // another name.
    return it != end && std::strcmp(it->name, name) == 0 ? it : nullptr;
}

juce::Image decode(const Entry& e)
{
    return pixel_form::unpack(e.data, e.size, e.width, e.height);
}

pixel_form::Reader storedForm(const Entry& e)
{
    return {e.data, e.size, e.width, e.height};
}

} // namespace vexo_pictures

namespace BinaryData
{

const char* getNamedResource(const char* resourceNameUTF8, int& dataSizeInBytes)
{
    const auto* e = vexo_pictures::find(resourceNameUTF8);
    dataSizeInBytes = e != nullptr ? e->size : 0;
    return e != nullptr ? e->data : nullptr;
}

const char* getNamedResourceOriginalFilename(const char* resourceNameUTF8)
{
    const auto* e = vexo_pictures::find(resourceNameUTF8);
    // Uses the entry's table position as index, so originalFilenames must keep the table's order.
    return e != nullptr ? originalFilenames[e - vexo_pictures::entries()] : nullptr;
}

} // namespace BinaryData
