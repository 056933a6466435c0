// State-file images as they come back from the disk after crashes, full disks and other releases:
// checked and, when intact, applied to three small trees of the stored shape. When the first byte
// is odd, the image's CRC is put right first, so that the blobs' texts get past the check.
#include "core/crc.h"
#include "core/sdlconsole.h"
#include "model/control/state_storage.h"
#include "model/state_trees.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
class NullStream : public Ctextstream
{
public:
    void putchr(char) override {}
};

uint32_t get32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// The CRC over the blobs as far as their headers stay inside the image; the check decides the rest.
void fixCrc(unsigned char* image)
{
    using ce::Cstatestorage;
    const uint64_t total = std::min<uint64_t>(get32(image + 4), Cstatestorage::bufferSize);
    const uint32_t count = std::min<uint32_t>(get32(image + 8), Cstatestorage::maxBlobs);
    Ccrc32 crc{0xFFFFFFFFu};
    uint32_t sum = ~crc.crc;
    uint64_t pos = Cstatestorage::headerSize;
    for (uint32_t j = 0; j < count && pos + Cstatestorage::blobHeaderSize <= total; j++)
    {
        const uint64_t length = get32(image + pos + 8);
        if (length > total - pos - Cstatestorage::blobHeaderSize) break;
        sum = crc.updateCrc(image + pos + Cstatestorage::blobHeaderSize, static_cast<int>(length));
        pos += Cstatestorage::blobHeaderSize + length;
    }
    for (int i = 0; i < 4; i++) image[12 + i] = static_cast<unsigned char>(sum >> (8 * i));
}

struct Fixture
{
    Fixture()
    {
        cns = &quiet;
        juce::MessageManager::getInstance();
    }
    NullStream quiet;
    statetest::StateTrees trees;
    ce::Cstatestorage storage{trees.trees(), ce::Cstatestorage::periodMs};
    std::vector<unsigned char> image = std::vector<unsigned char>(ce::Cstatestorage::bufferSize);
};

Fixture& fixture()
{
    static Fixture* f = new Fixture();
    return *f;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    Fixture& f = fixture();
    const size_t n = std::min(size - 1, f.image.size());
    std::memcpy(f.image.data(), data + 1, n);
    std::memset(f.image.data() + n, 0, f.image.size() - n);
    if ((data[0] & 1) != 0 && n >= ce::Cstatestorage::headerSize) fixCrc(f.image.data());
    f.storage.load_snapshot(f.image.data());
    return 0;
}
