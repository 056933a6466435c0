/*
 * Adapts a strip EQ model to the effect slot and coefficient layout. The mix occupies slot 0, so
 * the model is handed the array from slot 1 and sees its own indices unchanged.
 */
#include "model/fx/fx_eq_model.h"

#include "model/fx/fx_words.h"

namespace ae::fxeq
{

namespace
{
constexpr unsigned UPD_ALL = 0x1;
constexpr int sectionWords = 5;
constexpr int maxSections = 10;
} // namespace

void pardef(ncl::Cpar** s, int& n, Pardef model, float minPercent)
{
    const float max = minPercent >= 100.0f ? 100.0f : 125.0f;
    s[n++]->defineLinFloat("mix", "MIX", ncl::U_PCT | UPD_ALL, minPercent, max, 1.0f, "%.f", 100.0f);
    int count = 0;
    model(s + n, count, EQU_BUS);
    n += count;
}

void init(ncl::Cpar** s, ncl::Cnode* unit, Init model)
{
    s[0]->set(100.0f, false, 0);
    model(s + 1, unit, EQU_BUS, 0);
}

void parchg(int unit, ncl::Cpar** s, unsigned bits, float* cd, Parchg model, int usage, int sections)
{
    // Has room for ten sections, so a caller's section count must not exceed that; ten post words
    // 0 to 49.
    Cbiquad designed[maxSections];
    model(unit, s + 1, fxw::val(s, 0) / 100.0f, bits, usage, designed);
    for (int j = 0; j < sections; ++j) fxw::spread(cd, sectionWords * j, 1, designed[j].c);
    fxw::sendCoefs(unit, cd, 0, static_cast<unsigned>(sectionWords * sections - 1));
}

} // namespace ae::fxeq
