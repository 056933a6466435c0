// Feeds arbitrary device lists of an AES50 port to its decoder.
#include "fuzz_devlist.h"
#include "model/audio/ae_devlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzDevList(ae::dev_to_devc, data, size);
}
