/*
 * Builds low-cut and high-cut filters by giving each biquad of a cascade its own corner and Q.
 * Cxover24 has one member per curve and side, while Cxover48 picks the curve from a type code and
 * the side from a flag. Both set the sections a curve does not need to pass, so a filter can be
 * switched in place without keeping parts of the previous curve.
 */
#include "model/dynamics_eq/dspmath_xover.h"

namespace
{
constexpr float qBw = 0.70710677f;
constexpr float qBs12 = 0.57735026f;
constexpr float qBw24a = 0.5411961f, qBw24b = 1.306563f;
constexpr float qBs24a = 0.8055383f, qBs24b = 0.52193457f;
constexpr float kBs1 = 1.058817516f, kBs2 = 0.944449808f;
} // namespace

void Cxover24::byp(unsigned layout)
{
    bq[0].byp(layout);
    bq[1].byp(layout);
}

void Cxover24::bw6lo(float f, unsigned layout)
{
    bq[0].hqhp6(f, layout);
    bq[1].byp(layout);
}

void Cxover24::bw6hi(float f, unsigned layout)
{
    bq[0].hqlp6(f, layout);
    bq[1].byp(layout);
}

void Cxover24::bw12lo(float f, unsigned layout)
{
    bq[0].hqhp12(f, layout);
    bq[1].byp(layout);
}

void Cxover24::bw12hi(float f, unsigned layout)
{
    bq[0].hqlp12(f, qBw, layout);
    bq[1].byp(layout);
}

void Cxover24::bs12lo(float f, unsigned layout)
{
    // hqhp12 takes no Q, so a low-cut with any Q of its own goes through hp12.
    bq[0].hp12(f, qBs12, layout);
    bq[1].byp(layout);
}

void Cxover24::bs12hi(float f, unsigned layout)
{
    bq[0].hqlp12(f, qBs12, layout);
    bq[1].byp(layout);
}

void Cxover24::lr12lo(float f, unsigned layout)
{
    bq[0].hqhp6(f, layout);
    bq[1].hqhp6(f, layout);
}

void Cxover24::lr12hi(float f, unsigned layout)
{
    bq[0].hqlp6(f, layout);
    bq[1].hqlp6(f, layout);
}

void Cxover24::bw18lo(float f, unsigned layout)
{
    // The first-order section is 3 dB down at f and the one with Q 1 is level there, which leaves
    // -3 dB in all.
    bq[0].hqhp6(f, layout);
    bq[1].hp12(f, 1.0f, layout);
}

void Cxover24::bw18hi(float f, unsigned layout)
{
    bq[0].hqlp6(f, layout);
    bq[1].hqlp12(f, 1.0f, layout);
}

void Cxover24::bw24lo(float f, unsigned layout)
{
    bq[0].hp12(f, qBw24a, layout);
    bq[1].hp12(f, qBw24b, layout);
}

void Cxover24::bw24hi(float f, unsigned layout)
{
    bq[0].hqlp12(f, qBw24a, layout);
    bq[1].hqlp12(f, qBw24b, layout);
}

void Cxover24::bs24lo(float f, unsigned layout)
{
    bq[0].hp12(kBs1 * f, qBs24a, layout);
    bq[1].hp12(kBs2 * f, qBs24b, layout);
}

void Cxover24::bs24hi(float f, unsigned layout)
{
    bq[0].hqlp12(kBs1 * f, qBs24b, layout);
    bq[1].hqlp12(kBs2 * f, qBs24a, layout);
}

void Cxover24::lr24lo(float f, unsigned layout)
{
    // Two Butterworth sections in a row give 0.7071 * 0.7071 = 0.5, or -6 dB at f.
    bq[0].hp12(f, qBw, layout);
    bq[1].hp12(f, qBw, layout);
}

void Cxover24::lr24hi(float f, unsigned layout)
{
    bq[0].hqlp12(f, qBw, layout);
    bq[1].hqlp12(f, qBw, layout);
}

Cxover48::Cxover48(int type, bool highcut, float f, unsigned layout)
{
    setFilter(type, highcut, f, layout);
}

int Cxover48::getBands(int type)
{
    // Indexed by the type code, so the entries must follow the order of Etype.
    static const int bands[] = {0, 1, 1, 1, 2, 2, 2, 2, 2, 4, 4};
    return type >= 0 && type <= LR48 ? bands[type] : 0;
}

void Cxover48::setFilter(int type, bool highcut, float f, unsigned)
{
    constexpr unsigned L = BQ_LAYOUT;
    // Plain high-passes on the low-cut side; matched low-passes on the high-cut side.
    const auto second = [&](Cbiquad& s, float fc, float Q)
    {
        if (highcut)
            s.hqlp12(fc, Q, L);
        else
            s.hp12(fc, Q, L);
    };
    const auto first = [&](Cbiquad& s)
    {
        if (highcut)
            s.hqlp6(f, L);
        else
            s.hqhp6(f, L);
    };
    switch (type)
    {
    case BW6:
        first(bq[0]);
        break;
    case BW12:
        if (highcut)
            bq[0].hqlp12(f, qBw, L);
        else
            bq[0].hqhp12(f, L);
        break;
    case BS12:
        second(bq[0], f, qBs12);
        break;
    case LR12:
        first(bq[0]);
        first(bq[1]);
        break;
    case BW18:
        first(bq[0]);
        second(bq[1], f, 1.0f);
        break;
    case BW24:
        second(bq[0], f, qBw24a);
        second(bq[1], f, qBw24b);
        break;
    case BS24:
        second(bq[0], kBs1 * f, qBs24a);
        second(bq[1], kBs2 * f, qBs24b);
        break;
    case LR24:
        second(bq[0], f, qBw);
        second(bq[1], f, qBw);
        break;
    case BW48:
    {
        // The four Qs multiply to about 0.7071, which keeps the corner at -3 dB.
        const float qs[4] = {0.8999762f, 2.5629156f, 0.5097956f, 0.6013449f};
        for (int i = 0; i < 4; ++i) second(bq[i], f, qs[i]);
        break;
    }
    case LR48:
    {
        const float qs[4] = {1.3065629f, 0.5411961f, 1.3065629f, 0.5411961f};
        for (int i = 0; i < 4; ++i) second(bq[i], f, qs[i]);
        break;
    }
    default:
        break;
    }
    // Relies on getBands matching the switch: too low a count would undo a section just set, too
    // high a one would leave an old section running. BW18 passes bq[2] and bq[3]; OFF passes all
    // four.
    for (int i = getBands(type); i < 4; ++i) bq[i].byp(L);
}
