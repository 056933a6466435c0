// Feeds arbitrary bytes to the decoder of the console's scene list: the first two bytes are the
// big-endian scene count that precedes the list, the rest is the list itself, held in a buffer of
// exactly its size so that any read past it is caught.
#include "model/control/ce_library.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ce::Clibrary lib(nullptr);
    if (size < 2) return 0;
    const unsigned count = static_cast<unsigned>(data[0]) << 8 | data[1];
    const size_t length = size - 2;
    auto payload = std::make_unique<char[]>(length);
    if (length > 0) std::memcpy(payload.get(), data + 2, length);
    lib.updateSceneListPars(count, payload.get(), length);
    if (lib.sceneCount < 0 || lib.sceneCount > ce::Clibrary::capacity) __builtin_trap();
    for (int i = 0; i < lib.sceneCount; i++)
        if (std::strlen(lib.records[i].name) >= sizeof lib.records[i].name) __builtin_trap();
    lib.updateListPars();
    return 0;
}
