#include "core/rsrc.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace
{
constexpr int cacheEntries = 64;
constexpr size_t nameCapacity = 256;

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

// The whole file in a block behind its size word; null when it cannot be read completely or
// its size does not fit the size word.
std::unique_ptr<uint32_t[]> loadBlock(const char* name)
{
    const juce::File file(
        juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory).getFullPathName() +
        "/VexoEdit/" + juce::String::fromUTF8(name));
    if (!file.existsAsFile()) return nullptr;
    juce::FileInputStream in(file);
    if (in.failedToOpen()) return nullptr;
    const juce::int64 length = in.getTotalLength();
    if (length < 0 || length > INT32_MAX - 8) return nullptr;

    const auto bytes = static_cast<int>(length);
    std::unique_ptr<uint32_t[]> block(new uint32_t[1 + (bytes + 3) / 4]());
    block[0] = static_cast<uint32_t>(bytes);
    auto* bytesOut = reinterpret_cast<char*>(block.get() + 1);
    for (int done = 0; done < bytes;)
    {
        const int got = in.read(bytesOut + done, bytes - done);
        if (got <= 0) return nullptr;
        done += got;
    }
    return block;
}

const void* locate_resource_int(const char* name, unsigned* size, bool withLength)
{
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
