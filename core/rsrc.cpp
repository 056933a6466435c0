/*
 * Serves files by name from a ring of 64 cached blocks. The public functions share one lookup and
 * differ in whether they report the size and whether the pointer starts at the size word or behind
 * it. A miss reads the whole file first and takes a slot only once that has succeeded, so a failed
 * load evicts nothing, and the next request tries the file again.
 */
#include "core/rsrc.h"

#include "core/regular_file.h"
#include "core/user_folders.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace
{
constexpr int cacheEntries = 64;
constexpr size_t nameCapacity = 256;
// Nothing the editor keeps there comes near this.
constexpr size_t resourceBudget = size_t{16} << 20;

struct RsrcEntry
{
    char name[nameCapacity];
    int32_t size;
    // A size word, then the bytes padded to whole words.
    std::unique_ptr<uint32_t[]> block;
};

RsrcEntry rsrc_cache[cacheEntries];
int rsrc_cache_ptr = 0;

const void* result(const RsrcEntry& entry, unsigned* size, bool withLength)
{
    if (size != nullptr) *size = static_cast<unsigned>(entry.size);
    return withLength ? entry.block.get() : entry.block.get() + 1;
}

const void* notFound(unsigned* size)
{
    if (size != nullptr) *size = 0;
    return nullptr;
}

// The whole file in a block behind its size word; null when it is not a regular file of at most
// resourceBudget bytes that reads completely.
std::unique_ptr<uint32_t[]> loadBlock(const char* name)
{
    const juce::File file(userfolders::configHome().getFullPathName() + "/VexoEdit/" +
                          juce::String::fromUTF8(name));
    juce::MemoryBlock bytes;
    if (fio::readRegularFile(file, resourceBudget, bytes) != fio::ReadStatus::Ok) return nullptr;
    // Rounds up to whole words behind the size word, and the trailing () zeroes the padding: 5
    // bytes take 1 + 8 / 4 = 3 words, the last 3 bytes zero.
    std::unique_ptr<uint32_t[]> block(new uint32_t[1 + (bytes.getSize() + 3) / 4]());
    block[0] = static_cast<uint32_t>(bytes.getSize());
    if (bytes.getSize() > 0) std::memcpy(block.get() + 1, bytes.getData(), bytes.getSize());
    return block;
}

const void* locate_resource_int(const char* name, unsigned* size, bool withLength)
{
    // Keeps the strcpy below within entry.name: the longest name accepted has 255 bytes plus its
    // NUL.
    if (std::strlen(name) >= nameCapacity) return notFound(size);

    for (const RsrcEntry& entry : rsrc_cache)
        if (entry.block != nullptr && std::strcmp(entry.name, name) == 0)
            return result(entry, size, withLength);

    std::unique_ptr<uint32_t[]> block = loadBlock(name);
    if (block == nullptr) return notFound(size);

    RsrcEntry& entry = rsrc_cache[rsrc_cache_ptr];
    rsrc_cache_ptr = (rsrc_cache_ptr + 1) % cacheEntries;
    std::strcpy(entry.name, name);
    entry.size = static_cast<int32_t>(block[0]);
    // Frees the block that was in this slot, so pointers handed out for its old name end here.
    entry.block = std::move(block);
    return result(entry, size, withLength);
}
} // namespace

const void* locate_resource(const char* name)
{
    return locate_resource_int(name, nullptr, false);
}

const void* locate_resource(const char* name, unsigned* size)
{
    return locate_resource_int(name, size, false);
}

const void* locate_resource_including_length(const char* name)
{
    return locate_resource_int(name, nullptr, true);
}
