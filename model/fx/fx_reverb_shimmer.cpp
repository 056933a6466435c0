/*
 * Computes the coefficients and read pointers of a reverb with sixteen delays and hands them to
 * the effects processor of a unit. One routine defines the controls, one loads the start state,
 * and one turns control values into words on a change. The caller's cf, cd and tbl carry the state
 * between them, so the start state must be loaded first: a change resends just part of it.
 */
#include "core/ncl_par.h"
#include "model/audio/dsp_fx.h"
#include "model/dynamics_eq/dspmath_response.h"
#include "model/fx/fx_reverb_common.h"
#include "model/fx/fx_reverbs.h"

#include <algorithm>
#include <cmath>

namespace ae
{

void fx_pardef_shim_reverb(ncl::Cpar** s, int& n)
{
    using namespace ncl;
    // The change routine reads these by index, s[0] to s[7], so their order is fixed. 0x10 marks
    // the two controls that move read pointers.
    s[n++]->defineInt("pdel", "PRE DLY", U_MS | 0x10, 0, 250);
    s[n++]->defineInt("size", "SIZE", 0x10, 1, 50);
    s[n++]->defineLogFloat("dcy", "DECAY", U_S | 0x1, 1.0f, 20.0f, 101, "%.2f");
    s[n++]->defineLogFloat("lc", "LO CUT", U_HZ | 0x1, 25.0f, 250.0f, 51, "%.0f");
    s[n++]->defineLogFloat("hc", "HI CUT", U_HZ | 0x1, 500.0f, 7000.0f, 51, "%kf");
    s[n++]->defineLinFloat("damp", "DAMPING", U_PCT | 0x1, 0.0f, 100.0f, 1.0f, "%.0f");
    s[n++]->defineLinFloat("shim", "SHIMMER", U_PCT | 0x1, 0.0f, 100.0f, 1.0f, "%.0f");
    s[n++]->defineLinFloat("shine", "SHINE", U_PCT | 0x1, 0.0f, 100.0f, 1.0f, "%.0f");
}

void fx_init_shim_reverb(ncl::Cpar**, ncl::Cnode* unit)
{
    applyReverbDefaults(13, unit);
}

// The DSP program's pointer pairs, constants and filter words beyond the named ones are not
// known and stay cleared.
void fx_alginit_shim_reverb(int unit, float* cf, float* cd, unsigned* tbl)
{
    dsp::Cdsp_fxproc* proc = fxproc(unit);
    if (proc == nullptr || tbl == nullptr) return;
    tbl[0] = 99999;
    tbl[1] = 0;
    const float first[4] = {0.9776f, 0.1f, 0.8f, 0.6374f};
    const float second[4] = {0.67523193f, 0.05167176f, 0.8408964f, 0.9695369f};
    std::copy(first, first + 4, cd);
    std::copy(second, second + 4, cd + 8);
    // cd[13] and cd[14] get their values here alone; the change routine sends words 0 to 12.
    cd[13] = 1.0f;
    cd[14] = 0.0f;
    constexpr unsigned write[36] = {};
    proc->set_const(0, 82, cf, true);
    proc->set_dezap(0, 15, cd, true);
    proc->set_write_table(write);
    proc->set_read_table(0, 90, tbl, true);
}

void fx_parchg_shim_reverb(int unit, ncl::Cpar** s, unsigned bits, float* cf, float* cd, unsigned* tbl)
{
    dsp::Cdsp_fxproc* proc = fxproc(unit);
    if (proc == nullptr || tbl == nullptr) return;
    cd[0] = rvb::onePole(s[3]->value);
    cd[3] = rvb::onePole(s[4]->value);
    const float w = linmap(s[1]->value, 1.0f, 50.0f, 1.0f, 1.64f);
    // The delays below grow by the same factor w, so the gain per pass drops with size to hold the
    // decay time. At 1 s, w = 1 gives 0.777 and w = 1.64 gives 0.662.
    cd[11] = static_cast<float>(std::pow(10.0, -0.10939063 * w / s[2]->value));
    // Follows the knob's position, not the decay time.
    cd[12] = linmap5(s[2]->position, 0.0f, 1.0f, 2.86f, 1.96f, 1.54f, 1.42f, 1.24f);
    const float B = linmap3(s[5]->value, 0.0f, 100.0f, 1.0f, 0.8f, 0.5f);
    cd[9] = (1.0f - B) * (rvb::fs() < 46000 ? 0.34781533f : 0.32476807f);
    cd[10] = B;
    cd[1] = s[6]->value * 0.2f / 100.0f;
    cd[2] = rvb::onePole(linmap3(s[7]->value, 0.0f, 100.0f, 700.0f, 2000.0f, 5000.0f));
    proc->set_dezap(0, 13, cd, false);
    if (bits & 0x10)
    {
        cf[76] = 0.0f;
        proc->set_const(76, 1, cf + 76, false);
        tbl[0] = rvb::preDelay(s[0]->value, 100000);
        static constexpr unsigned len[16] = {1109, 1171, 1307, 1481, 1531, 1579, 1583, 1621,
                                             1637, 1697, 1759, 1993, 2063, 2089, 2594, 2791};
        const double L = rvb::fs() / 48000 * w;
        // The bases lie 5000 words apart, and the longest delay, 2791 * 1.64 = 4577 at 48 kHz,
        // still fits. With L = 1 the first pointer is 5016 - 1109 = 3907.
        for (unsigned i = 0; i < 16; ++i)
            tbl[2 + i] = 5000 * (i + 1) + 16 - static_cast<unsigned>(std::floor(len[i] * L));
        proc->set_read_table(0, 18, tbl, false);
    }
}

} // namespace ae
