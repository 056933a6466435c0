// Text command language decoder: every byte of the input is fed to one parser on a fixed tree.
// The first byte chooses the resend and read-only switches.
#include "core/ncl_nodeexec.h"
#include "tests/core/sample_tree.h"

#include <cstddef>
#include <cstdint>

namespace
{
sample::Tree& tree()
{
    static sample::Tree* t = []
    {
        auto* n = new sample::Tree;
        sample::buildConsole(*n, 2);
        return n;
    }();
    return *t;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const bool resend = data[0] & 1;
    ncl::Cnodeexec parser(&tree().root, 0, false, (data[0] & 2) != 0);
    for (size_t i = 1; i < size; i++) parser.exec_str(static_cast<char>(data[i]), resend);
    parser.finish();
    return 0;
}
