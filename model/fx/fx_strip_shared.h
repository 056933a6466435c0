#pragma once

#include "model/audio/ae_eqmodel.h"
#include "model/fx/fx_words.h"

#include <algorithm>
#include <cstring>

// What the channel strips share: the EQ switch and mix slots, the EQ step and the initial load.
namespace ae::strip
{

using EqDesign = void (*)(int index, Ceqslots slots, float mix, unsigned bits, int usage, Cbiquad* sections);

inline void eqSwitch(ncl::Cpar* s)
{
    s->defineInt("eq_on", "EQ-ON", 1, 0, 1);
}

inline void eqMix(ncl::Cpar* s)
{
    s->defineLinFloat("mix", "EQMIX", ncl::U_PCT | 1, 0.0f, 125.0f, 1.0f, "%.f", 100.0f);
}

// The EQ emulation's slots from s[n] on.
inline void eqSlots(void (*pardef)(ncl::Cpar* const*, int&, int), ncl::Cpar** s, int& n)
{
    int count = 0;
    pardef(s + n, count, EQU_CHANNEL);
    n += count;
}

// The EQ emulation's six channel sections at amount mix into cf[first..first + 29], sent as constants.
inline void eqStep(int unit, EqDesign design, ncl::Cpar* const* eqSlots, float mix, unsigned bits, float* cf,
                   int first)
{
    Cbiquad bq[6];
    design(unit, eqSlots, mix, bits, EQU_CHANNEL, bq);
    std::memcpy(cf + first, bq, sizeof bq);
    fxw::sendConsts(unit, cf, first, first + 29);
}

// The amount of an EQ with its own switch and mix slots: off is the design at amount 0.
inline float eqAmount(ncl::Cpar* const* s, int eqOn, int mix)
{
    return fxw::on(s, eqOn) ? fxw::val(s, mix) / 100.0f : 0.0f;
}

// The start of a strip's constant block: zeros with six pass-through EQ sections from eq on; the
// caller adds its named words and sends it with initialLoad.
inline void clearBlock(float* cf, int count, int eq)
{
    std::fill(cf, cf + count, 0.0f);
    for (int k = 0; k < 6; ++k)
    {
        Cbiquad b;
        b.byp(BQ_LAYOUT);
        std::memcpy(cf + eq + 5 * k, b.c, sizeof b.c);
    }
}

inline void initialLoad(int unit, const float* cf, unsigned count)
{
    fxproc(unit)->set_const(0, count, cf, true);
}

} // namespace ae::strip
