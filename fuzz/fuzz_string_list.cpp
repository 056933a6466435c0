// Feeds arbitrary bytes to the receiver of the recorder's string lists: the first two bytes are the
// big-endian entry count of the record, the rest its payload, held in a buffer of exactly its size
// so that any read past it is caught.
#include "model/audio/ae_stringlist.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ae::Cstringlist list(nullptr, "sessionlist", ncl::F_READONLY, 101, 24);
    if (size < 2) return 0;
    const unsigned count = static_cast<unsigned>(data[0]) << 8 | data[1];
    const size_t length = size - 2;
    auto payload = std::make_unique<unsigned char[]>(length);
    if (length > 0) std::memcpy(payload.get(), data + 2, length);
    list.updateStringListPars(count, payload.get(), static_cast<int>(length));
    if (list.count() > list.capacity) __builtin_trap();
    for (unsigned i = 0; i < list.count(); i++)
        if (std::strlen(list.getEnum(static_cast<int>(i), true)) > list.width) __builtin_trap();
    return 0;
}
