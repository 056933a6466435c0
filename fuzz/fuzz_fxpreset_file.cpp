// Effect presets as other people and releases write them: the model name and source unit read back,
// and their recall into the unit the first byte names.
#include "core/ncl_par.h"
#include "fuzz_library_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzlib::Library& lib = fuzzlib::library();
    if (size < 1 || !lib.hold("f.fx", data + 1, size - 1)) return 0;
    static ncl::CparInt unit(nullptr, "", nullptr, 0, 0, 15);
    char text[24] = {};
    Cstrref info(text, sizeof text, false);
    LibAction::extract_fx_data("f.fx", &info, &unit);
    LibAction::load_fxpreset("f.fx", data[0] % 16, true);
    return 0;
}
