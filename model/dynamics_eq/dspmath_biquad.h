#pragma once

// One second-order IIR section and its designs. H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 - a1 z^-1 -
// a2 z^-2): the feedback coefficients are stored negated. Sections lie back to back in their
// owners' arrays (n sections = 5n floats); a layout word says where each coefficient sits among the
// five floats: bits 0-3 b0, 4-7 b1, 8-11 b2, 12-15 a1, 16-19 a2.
//
// Plain designs are the bilinear transform of the analogue prototype, prewarped at the corner
// (K = tan(pi f / fs)); the hq designs follow the prototype up to the Nyquist frequency. Every design
// reads the driver's sample rate when called and writes only the five coefficients it addresses.
// Frequencies in Hz, gains in dB; a gain at or below -98 dB is silence where a design says so.

// [b2, b0, b1, a2, a1]: EQ models, crossovers, transforms, effect blocks.
constexpr unsigned BQ_LAYOUT = 0x34021u;
// [a1, a2, b1, b0, b2]: side chains, pre-EQ, some EQ model sections and effect blocks.
constexpr unsigned BQ_LAYOUT_ALT = 0x10423u;
// The numerator of a BQ_LAYOUT section alone, for trims.
constexpr unsigned BQ_LAYOUT_NUM = 0x4021u;

struct Cbiquad
{
    enum Ecoef
    {
        B0 = 0,
        B1,
        B2,
        A1,
        A2
    };

    float c[5];

    // A field beyond the five floats (a malformed word) lands on the last one.
    static unsigned index(unsigned layout, Ecoef k)
    {
        const unsigned i = (layout >> (4 * k)) & 0xfu;
        return i < 5 ? i : 4;
    }
    float get(Ecoef k, unsigned layout) const { return c[index(layout, k)]; }
    float& at(Ecoef k, unsigned layout) { return c[index(layout, k)]; }
    void set(float b0, float b1, float b2, float a1, float a2, unsigned layout);

    void zero();
    void byp(unsigned layout);
    void gain(float dB, unsigned layout);
    void trim(float dB, unsigned layout);
    void trim_f(float factor, unsigned layout);
    // H := 1 - H and H := 1 + H.
    void xnsubbq(unsigned layout);
    void xnaddbq(unsigned layout);

    void lp6(float f, unsigned layout);
    void hp6(float f, unsigned layout);
    void lp12(float f, float Q, unsigned layout);
    void hp12(float f, float Q, unsigned layout);
    // Band-pass with its 0 dB peak at f.
    void bp(float f, float Q, unsigned layout);
    void peq(float f, float dB, float Q, unsigned layout);
    void ls6(float f, float dB, unsigned layout);
    void hs6(float f, float dB, unsigned layout);
    void ls12(float f, float dB, float Q, unsigned layout);
    void hs12(float f, float dB, float Q, unsigned layout);
    // Second-order shelves with q1 for the poles and q2 for the zeros.
    void ls12q2(float f, float dB, float q1, float q2, unsigned layout);
    void hs12q2(float f, float dB, float q1, float q2, unsigned layout);
    // Band-pass of a state-variable structure.
    void sv12(float f, float Q, unsigned layout);
    void ap1o(float f, unsigned layout);
    // First-order all-pass with a phase of phi degrees at f.
    void ap1ophi(float f, float phi, unsigned layout);
    void ap2o(float f, float Q, unsigned layout);
    // A fixed two-corner tone curve; both amounts in percent.
    void sonic(float low, float high, unsigned layout);

    // Matched up to Nyquist: closed forms with the prototype's gain at DC and at Nyquist.
    void hqpeq(float f, float dB, float Q, unsigned layout);
    // Band-pass with a 0 dB peak at f and a floor 40 dB below it.
    void hqbp(float f, float Q, unsigned layout);
    void hqlp6(float f, unsigned layout);
    void hqlp12(float f, float Q, unsigned layout);
    // Table-corrected: above a threshold the corner, gain and Q come from tables measured for 44.1
    // and 48 kHz (the 44.1 kHz set below 46 kHz) and the plain design of the same kind is used.
    void hqhp6(float f, unsigned layout);
    void hqhp12(float f, unsigned layout);
    void hqls6(float f, float dB, unsigned layout);
    void hqls12(float f, float dB, unsigned layout);
    void hqhs6(float f, float dB, unsigned layout);
    void hqhs12(float f, float dB, unsigned layout);
    // The high shelf with Q 0.4: gain limited to 12 dB and corner to 15 kHz.
    void hqhs12q25(float f, float dB, unsigned layout);
};

static_assert(sizeof(Cbiquad) == 5 * sizeof(float), "sections lie back to back as plain floats");
