// Text command language decoder: every byte of the input is fed to one parser on a fixed tree.
// The first byte chooses the resend and read-only switches.
#include "core/ncl_nodeexec.h"
#include "fuzz_tree.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const bool resend = data[0] & 1;
    ncl::Cnodeexec parser(&fuzzTree().root, 0, false, (data[0] & 2) != 0);
    for (size_t i = 1; i < size; i++) parser.exec_str(static_cast<char>(data[i]), resend);
    parser.finish();
    return 0;
}
