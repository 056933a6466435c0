#pragma once

#include "model/dynamics_eq/dspmath_biquad.h"

// Low-cut (high-pass) and high-cut (low-pass) filters of 6 to 48 dB per octave from cascaded
// sections. Butterworth (BW), Bessel (BS) and Linkwitz-Riley (LR) characteristics; the low-cut side
// uses the matched designs only for its first-order and Butterworth 12 dB sections.

// Two sections, both in the layout the members are given. Names ending in lo are low-cuts, in hi
// high-cuts; a member that needs one section leaves the second passing.
struct Cxover24
{
    Cbiquad bq[2];

    void byp(unsigned layout);
    void bw6lo(float f, unsigned layout);
    void bw6hi(float f, unsigned layout);
    void bw12lo(float f, unsigned layout);
    void bw12hi(float f, unsigned layout);
    void bs12lo(float f, unsigned layout);
    void bs12hi(float f, unsigned layout);
    void lr12lo(float f, unsigned layout);
    void lr12hi(float f, unsigned layout);
    void bw18lo(float f, unsigned layout);
    void bw18hi(float f, unsigned layout);
    void bw24lo(float f, unsigned layout);
    void bw24hi(float f, unsigned layout);
    void bs24lo(float f, unsigned layout);
    // Pairs Q 0.52193457 with the upper corner and Q 0.8055383 with the lower one, the other way round
    // from bs24lo and the 24 dB Bessel of Cxover48.
    void bs24hi(float f, unsigned layout);
    void lr24lo(float f, unsigned layout);
    void lr24hi(float f, unsigned layout);
};

// Four sections, always in BQ_LAYOUT, set up by a type code; sections a type does not use pass.
struct Cxover48
{
    enum Etype : int
    {
        OFF = 0,
        BW6,
        BW12,
        BS12,
        LR12,
        BW18,
        BW24,
        BS24,
        LR24,
        BW48,
        LR48,
    };

    Cbiquad bq[4];

    Cxover48(int type, bool highcut, float f, unsigned layout);
    // The layout is accepted for the callers' sake and ignored.
    void setFilter(int type, bool highcut, float f, unsigned layout);
    // Sections a type uses: 0 for OFF and any code outside 1..10.
    static int getBands(int type);
};
