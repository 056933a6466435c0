// Fader-layer files as other people and releases write them, chosen for a layer of the area the
// first byte names (the editor's own area included).
#include "fuzz_library_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzlib::Library& lib = fuzzlib::library();
    if (size < 1 || !lib.hold("f.layer", data + 1, size - 1)) return 0;
    LibAction::loadFaderbank(data[0] % 9, (data[0] >> 4) % 11);
    return 0;
}
