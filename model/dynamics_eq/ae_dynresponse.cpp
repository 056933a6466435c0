/*
 * Computes the curves that show output level against input level in dB, straight from the current
 * slot values and apart from the coefficient code. The gate and ducker work directly in dB. The
 * compressor and expander turn the distance from the threshold into units of 6 dB, pass it through
 * a shared soft knee and scale the result by the ratio. The remaining models ignore both arguments
 * and return a constant, 0 for some and 1 for others.
 */
#include "model/dynamics_eq/ae_dynresponse.h"

#include "core/ncl_par.h"

#include <algorithm>

namespace ae
{

namespace
{
float slotValue(ncl::Cpar* const* s, int i)
{
    // Each slot is read on its own without ordering, so a curve drawn during an edit may mix old
    // and new settings.
    return s[i]->value.load(std::memory_order_relaxed);
}

// The soft knee of the console's compressor and expander: a quadratic blend over d in [-h, h) that
// meets both straight parts with matching slope. d is in units of 6 dB.
float knee(float d, float k, int index)
{
    // With k = 2, h is 1.2 and c is -0.4167, so the blend gives -1.2 at d = -1.2 and 0 at d = 1.2,
    // meeting both sides. With k = 0 the two returns cover every d and the division is not
    // reached.
    const float h = 0.6f * k;
    if (d < -h) return d;
    if (d >= h) return 0.0f;
    const float c = index > 0 ? -1.0f / (1.2f * k) : 1.0f;
    return (d - 0.3f * k + d * d * c) / 2.0f;
}
} // namespace

float gate_respf_corvanline_gate(float x, ncl::Cpar** s)
{
    const float thr = slotValue(s, 0);
    if (x >= thr) return x;
    const ncl::Cpar* range = s[1];
    const int ratio = s[6]->getPos();
    // Steps 1 to 3 multiply the distance below the threshold and step 0 halves it. At threshold
    // -40, input -50 and step 2 the term is -20, for an output of -70 dB.
    const float term = ratio == 4 ? -144.0f : (x - thr) * (ratio == 0 ? 0.5f : static_cast<float>(ratio));
    // The last step of the range shows "oo dB".
    const float floor = range->getPos() == range->steps() - 1
                            ? -144.0f
                            : -static_cast<float>(static_cast<int>(slotValue(s, 1)));
    // Both values are negative, so the larger one is the smaller cut: a range of 15 dB stops the
    // example above at -65 dB.
    return x + std::max(floor, term);
}

float gate_respf_corvanline_ducker(float x, ncl::Cpar** s)
{
    // A step, not a slope: the full range is taken off as soon as the threshold is passed.
    return x > slotValue(s, 0) ? x - slotValue(s, 1) : x;
}

float comp_respf_corvanline_comp(float x, ncl::Cpar** s)
{
    // d is negative above the threshold. With threshold -20, ratio 4 and no knee, an input of -8
    // dB gives d = -2.005 and an output of about -17 dB.
    const float d = slotValue(s, 0) * 0.16666667f - x * 0.16609641f;
    return x + (1.0f / slotValue(s, 1) - 1.0f) * -6.02059991f * knee(d, slotValue(s, 2), s[2]->getPos());
}

float comp_respf_corvanline_exp(float x, ncl::Cpar** s)
{
    // The sign is the reverse of the compressor's, so d is negative below the threshold: -50 dB
    // against -40 at ratio 2 comes out near -60 dB.
    const float d = x * 0.16609641f - slotValue(s, 0) * 0.16666667f;
    return x + (slotValue(s, 1) - 1.0f) * 6.02059991f * knee(d, slotValue(s, 2), s[2]->getPos());
}

float gate_respf_neve88rs(float, ncl::Cpar**)
{
    return 0.0f;
}

float gate_respf_ssl9000j(float, ncl::Cpar**)
{
    return 0.0f;
}

float gate_respf_drawmer241(float, ncl::Cpar**)
{
    return 0.0f;
}

float dyn_respf_dbx902(float, ncl::Cpar**)
{
    return 0.0f;
}

float dyn_respf_dyneq(float, ncl::Cpar**)
{
    return 0.0f;
}

float dyn_respf_dyneq2(float, ncl::Cpar**)
{
    return 0.0f;
}

float dyn_respf_warmth(float, ncl::Cpar**)
{
    return 0.0f;
}

float comp_respf_triband(float, ncl::Cpar**)
{
    return 0.0f;
}

float comp_respf_neve88rs(float, ncl::Cpar**)
{
    return 0.0f;
}

float comp_respf_lmcplus(float, ncl::Cpar**)
{
    return 0.0f;
}

float comp_respf_oneknob(float, ncl::Cpar**)
{
    return 0.0f;
}

float comp_respf_dbx160(float, ncl::Cpar**)
{
    return 1.0f;
}

float comp_respf_dbx560(float, ncl::Cpar**)
{
    return 1.0f;
}

float comp_respf_d241c(float, ncl::Cpar**)
{
    return 1.0f;
}

float comp_respf_n33609(float, ncl::Cpar**)
{
    return 1.0f;
}

float comp_respf_ssl9000(float, ncl::Cpar**)
{
    return 1.0f;
}

float comp_respf_sslgbus(float, ncl::Cpar**)
{
    return 1.0f;
}

float comp_respf_d3(float, ncl::Cpar**)
{
    return 1.0f;
}

float comp_respf_u1176(float, ncl::Cpar**)
{
    return 1.0f;
}

float comp_respf_la2a(float, ncl::Cpar**)
{
    return 1.0f;
}

float comp_respf_f670(float, ncl::Cpar**)
{
    return 1.0f;
}

float comp_respf_mpress(float, ncl::Cpar**)
{
    return 1.0f;
}

float comp_respf_distress(float, ncl::Cpar**)
{
    return 1.0f;
}

float comp_respf_api225l(float, ncl::Cpar**)
{
    return 1.0f;
}

float comp_respf_tla100a(float, ncl::Cpar**)
{
    return 1.0f;
}

float dyn_respf_pse545(float, ncl::Cpar**)
{
    return 1.0f;
}

float dyn_respf_transient(float, ncl::Cpar**)
{
    return 1.0f;
}

float dyn_respf_autogain(float, ncl::Cpar**)
{
    return 1.0f;
}

float dyn_respf_combo(float, ncl::Cpar**)
{
    return 1.0f;
}

} // namespace ae
