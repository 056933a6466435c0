// Channel presets as other people and releases write them: their page data read back, and their
// recall into a strip of the kind the first byte names.
#include "core/ncl_par.h"
#include "fuzz_library_file.h"

// Stores everything after the first byte as f.chn in the temporary library, then has LibAction
// extract its page data, recall it and update its scope, in that order. The library and the
// parameters are static, so their state carries over between inputs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzlib::Library& lib = fuzzlib::library();
    // The size test comes first: an empty input has no selector byte, and size - 1 would wrap.
    if (size < 1 || !lib.hold("f.chn", data + 1, size - 1)) return 0;
    static ncl::CparInt source(nullptr, "", nullptr, 0, 0, 75);
    static ncl::CparStr content(nullptr, "", nullptr, 0, 16), mainsend(nullptr, "", nullptr, 0, 6),
        bussend(nullptr, "", nullptr, 0, 26), feed(nullptr, "", nullptr, 0, 50);
    static ncl::CparInt fx1(nullptr, "", nullptr, 0, 0, 16), fx2(nullptr, "", nullptr, 0, 0, 16);
    static ncl::CparInt model1(nullptr, "", nullptr, 0, 0, 255), model2(nullptr, "", nullptr, 0, 0, 255);
    ncl::Cpar* fx[2] = {&fx1, &fx2};
    ncl::Cpar* models[2] = {&model1, &model2};
    char text[32] = {};
    Cstrref info(text, sizeof text, false);
    LibAction::extract_channel_data("f.chn", &source, &info, &content, &mainsend, &bussend, &feed, fx,
                                    models);
    const int kind = data[0] % 5;
    static const int firstOfKind[5] = {0, 40, 48, 64, 68};
    // One byte sets kind, strip and both targets: 0x47 (71) gives kind 1, strip 40 and targets 7
    // and 4.
    int targets[2] = {data[0] & 0x0f, data[0] >> 4};
    LibAction::load_channel("f.chn", kind, firstOfKind[kind], "+++++++++++++++", "++++",
                            "++++++++++++++++++++++++", "", targets, true);
    LibAction::update_channel_scope("f.chn", "+ + + + + + + +", "+ +", "", "", targets);
    return 0;
}
