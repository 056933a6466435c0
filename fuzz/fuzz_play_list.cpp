// Feeds arbitrary bytes to the receiver of the USB player's play list: the first two bytes are the
// big-endian entry count of the record, the rest its payload, held in a buffer of exactly its size
// so that any read past it is caught.
#include "model/audio/ae_audioplayer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ae::Caudioplayer player;
    if (size < 2) return 0;
    const unsigned count = static_cast<unsigned>(data[0]) << 8 | data[1];
    const size_t length = size - 2;
    auto payload = std::make_unique<unsigned char[]>(length);
    if (length > 0) std::memcpy(payload.get(), data + 2, length);
    player.updatePlayListPars(count, payload.get(), static_cast<int>(length));
    if (player.count() > ae::Caudioplayer::capacity) __builtin_trap();
    for (unsigned i = 0; i < player.count(); i++)
    {
        const ae::Caudioplayer::Song s = player.song(i);
        if (std::strlen(s.name) > ae::Caudioplayer::nameWidth ||
            std::strlen(s.type) > ae::Caudioplayer::typeWidth)
            __builtin_trap();
    }
    return 0;
}
