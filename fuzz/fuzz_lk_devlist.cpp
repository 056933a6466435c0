// Feeds arbitrary device lists of the stage-box link to its decoder.
#include "fuzz_devlist.h"
#include "model/audio/ae_devlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzDevList(ae::a2b_lkdevc, data, size);
}
