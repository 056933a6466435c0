// Show files as other people and releases write them: read into the editor's scene list, then
// written back, so that whatever was read stays within the records' fields.
#include "fuzz_library_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzlib::Library& lib = fuzzlib::library();
    if (!lib.hold("f.show", data, size)) return 0;
    if (LibAction::load_show("f.show", true) != 0) LibAction::save_show("g.show");
    return 0;
}
