// Feeds arbitrary bytes to the readers of the recorder's console texts: each field is held in a
// buffer of exactly its width, without a terminator, so that any read past it is caught.
#include "model/audio/ae_recorder_texts.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace
{
std::unique_ptr<char[]> field(const uint8_t* data, size_t size, size_t width)
{
    auto out = std::make_unique<char[]>(width);
    std::memcpy(out.get(), data, size < width ? size : width);
    if (size < width) std::memset(out.get() + size, 'x', width - size);
    return out;
}

void check(bool ok)
{
    if (!ok) __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    // The first byte cuts the field short (with a terminator) or leaves it full.
    const size_t cut = data[0];
    data++;
    size--;
    auto terminated = [&](std::unique_ptr<char[]>& f, size_t width)
    {
        if (cut < width) f[cut] = '\0';
    };

    auto session = field(data, size, 24);
    terminated(session, 24);
    const ae::SessionEntry e = ae::parseSessionEntry(session.get(), 24);
    check(e.date.size() <= 10 && e.time.size() <= 8);
    check(e.link >= -2 && e.link <= 0 && e.rate >= -1 && e.rate <= 1 && e.channels >= -1 && e.channels <= 2);

    auto name = field(data, size, 20);
    terminated(name, 20);
    check(ae::sessionTitle(name.get(), 20, session.get(), 24).size() <= 20);

    auto marker = field(data, size, 16);
    terminated(marker, 16);
    check(ae::markerTimeText(marker.get(), 16).size() <= 16);

    auto song = field(data, size, 96);
    terminated(song, 96);
    check(ae::songName(song.get(), 96).size() <= 96);

    auto path = field(data, size, 256);
    terminated(path, 256);
    const ae::UsbPath p = ae::parseUsbPath(path.get(), 256);
    check(p.name.size() <= 256 && p.folder.size() <= 256 + 5);

    int64_t total = 0;
    int64_t elapsed = 0;
    if (size >= 16)
    {
        std::memcpy(&total, data, 8);
        std::memcpy(&elapsed, data + 8, 8);
    }
    const unsigned left = ae::timeLeft(total, elapsed);
    check(elapsed < total || left == 0);
    return 0;
}
