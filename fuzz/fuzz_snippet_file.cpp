// Snippet files as other people and releases write them: the parameter count, the marks they stand
// for and their recall with and without the safes.
#include "fuzz_library_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzlib::Library& lib = fuzzlib::library();
    if (!lib.hold("f.snip", data, size)) return 0;
    int pars = 0;
    LibAction::extract_snippet_data("f.snip", &pars);
    LibAction::load_snippet_recscope("f.snip");
    const auto opt = size > 0 && (data[0] & 1) != 0 ? LibAction::LOAD_SCOPED_GLOBALS_NOSAFES
                                                    : LibAction::LOAD_SCOPED_GLOBALS;
    LibAction::load_snapshot("f.snip", nullptr, nullptr, opt, true, false);
    return 0;
}
