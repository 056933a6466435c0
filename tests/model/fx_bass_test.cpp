/*
 * Checks the four bass models P-BASS, SUB, SUB-M and BODY: their slots, the ranges a change posts,
 * the coefficients at chosen settings and the initial loads. As in the amplifier tests, use()
 * selects a model, set() changes it and cd() or cf() reads the words. Filter words are compared
 * with Cbiquad and Cxover24 designs made in the test, which therefore have to be made after use()
 * has fixed the rate.
 */
#include "model/dynamics_eq/dspmath_biquad.h"
#include "model/dynamics_eq/dspmath_xover.h"
#include "model/fx_model_posts.h"

#include <cmath>

namespace
{
using vexotest::FxArea;
using vexotest::FxModel;

TEST_F(FxModel, BassSlotsDefaultsAndSends)
{
    // Each row gives the code, the defaults, the labels, one command and the ranges that this
    // command must post. The command moves a control away from its default, as in solo=0 to
    // solo=1.
    expectSlotsAndSends({
        {"P-BASS",
         "int=-10,bass=-3,xf=60,solo=0",
         "INTENSITY,BASS GAIN,X/O FREQ,SOLO",
         "solo=1",
         {{FxArea::cd, 0, 8, false}, {FxArea::cd, 16, 8, false}}},
        {"SUB",
         "rng=low,oct1=50,oct2=0",
         "RANGE,OCTAVE 1,OCTAVE 2",
         "oct2=10",
         {{FxArea::cd, 44, 20, false}, {FxArea::cd, 84, 4, false}}},
        {"SUB-M",
         "mix=50,freq=50,bd1=60,bd2=80,bd3=100,bd4=80,bd5=60",
         "MIX,FREQ,BAND 1,BAND 2,BAND 3,BAND 4,BAND 5",
         "mix=10",
         {{FxArea::cd, 0, 225, false}}},
        {"BODY", "body=25", "BODY", "body=10", {{FxArea::cd, 30, 34, false}}},
    });
}

TEST_F(FxModel, PsychoBassCoefficients)
{
    for (float rate : {48000.0f, 44100.0f})
    {
        SCOPED_TRACE(rate);
        use("P-BASS", rate);
        set("int=0,bass=-60,xf=200");
        EXPECT_FLOAT_EQ(cd(16), 0.015625f);
        EXPECT_FLOAT_EQ(cd(19), -22.6527693f);
        EXPECT_NEAR(cd(22), 0.001f, 1e-7f);
        EXPECT_EQ(cd(20), 1.0f);
        for (int i = 0; i < 2; ++i)
        {
            // The second section works at a third of X/O FREQ, so 200 Hz gives 66.7 Hz.
            const double f = i == 0 ? 200.0 : 200.0 / 3.0;
            // k is the coefficient of a first-order all-pass. For 200 Hz at 48 kHz t is about
            // 0.01309 and k about 0.9742.
            const double t = std::tan(M_PI * f / rate), k = (1 - t) / (1 + t);
            EXPECT_NEAR(cd(4 * i), k, 1e-6) << i;
            EXPECT_NEAR(cd(4 * i + 3), -(k + 1) * std::cos(2 * M_PI * f / rate), 1e-6) << i;
        }
    }
}

TEST_F(FxModel, SubOctaverRanges)
{
    struct Case
    {
        const char* range;
        float lp6, lp12, q;
    };
    for (const Case& c : {Case{"low", 89.9f, 119.5f, 0.8519f}, Case{"mid", 78.2f, 183.9f, 0.9301f},
                          Case{"high", 69.2f, 306.7f, 0.8132f}})
        for (float rate : {48000.0f, 44100.0f})
        {
            SCOPED_TRACE(std::string(c.range) + " " + std::to_string(rate));
            use("SUB", rate);
            set(std::string("rng=") + c.range);
            // The designs take no rate argument yet must match at both rates, so they depend on
            // the rate that use() set just before.
            Cbiquad a, b;
            a.lp6(c.lp6, BQ_LAYOUT_ALT);
            b.lp12(c.lp12, c.q, BQ_LAYOUT_ALT);
            for (int k = 0; k < 5; ++k)
            {
                // Each coefficient is sent twice: a fills words 44 to 53 and b words 54 to 63,
                // together the 20-word range that the slot test expects.
                EXPECT_EQ(cd(44 + 2 * k), a.c[k]) << k;
                EXPECT_EQ(cd(45 + 2 * k), a.c[k]) << k;
                EXPECT_EQ(cd(54 + 2 * k), b.c[k]) << k;
                EXPECT_EQ(cd(55 + 2 * k), b.c[k]) << k;
            }
        }
    set("oct1=100,oct2=50");
    EXPECT_FLOAT_EQ(cd(84), 8.0f);
    EXPECT_FLOAT_EQ(cd(87), 3.0f);
}

TEST_F(FxModel, SubMonsterMixBandsAndBanks)
{
    use("SUB-M");
    EXPECT_FLOAT_EQ(cd(224), 0.75f);
    EXPECT_FLOAT_EQ(cd(222), 3.0f);
    set("bd1=0,bd5=100,bd3=50");
    EXPECT_EQ(cd(0), 0.0f);
    EXPECT_EQ(cd(1), 0.0f);
    // Band gains are pairs of words, so bd1 is at 0, bd3 at 4 and bd5 at 8. A setting of 0 is true
    // silence, not merely a low level, while 50 gives -10 dB, about 0.316.
    EXPECT_FLOAT_EQ(cd(8), 1.0f);
    EXPECT_NEAR(cd(4), std::pow(10.0f, -0.5f), 1e-6f);

    // Band j: bank A (even words) at twice the edges of bank B (odd words).
    set("freq=45");
    // 2.75567596 is 1.5^2.5, which makes FREQ the geometric middle of five bands, each 1.5 times
    // as wide in frequency as the one before. For 45 Hz the lowest edge is 16.33 Hz, and band 4
    // runs from 82.7 to 124 Hz.
    const float f0 = 45.0f / 2.75567596f;
    for (int j : {0, 4})
    {
        SCOPED_TRACE(j);
        const float lo = f0 * static_cast<float>(std::pow(1.5, j)),
                    hi = f0 * static_cast<float>(std::pow(1.5, j + 1));
        Cxover24 a, b, c, d;
        a.bw24lo(2 * lo, BQ_LAYOUT);
        b.bw24lo(lo, BQ_LAYOUT);
        c.bw24hi(2 * hi, BQ_LAYOUT);
        d.bw24hi(hi, BQ_LAYOUT);
        for (int i = 0; i < 10; ++i)
        {
            // A band takes 40 words: ten coefficients of two filters for two banks. i / 5 picks
            // the biquad and i % 5 the coefficient in it, and band 4 ends at word 215.
            EXPECT_EQ(cd(16 + 40 * j + 2 * i), a.bq[i / 5].c[i % 5]) << i;
            EXPECT_EQ(cd(17 + 40 * j + 2 * i), b.bq[i / 5].c[i % 5]) << i;
            EXPECT_EQ(cd(36 + 40 * j + 2 * i), c.bq[i / 5].c[i % 5]) << i;
            EXPECT_EQ(cd(37 + 40 * j + 2 * i), d.bq[i / 5].c[i % 5]) << i;
        }
    }
}

TEST_F(FxModel, BodyResonatorAtZeroIsFlat)
{
    use("BODY");
    set("body=0");
    EXPECT_EQ(cd(30), 0.0f);
    EXPECT_EQ(cd(32), 1.0f);
    EXPECT_EQ(cd(33), 1.0f);
    for (int first : {34, 44, 54})
    {
        SCOPED_TRACE(first);
        const std::vector<float> w = section(first);
        EXPECT_NEAR(vexotest::dcGain(w.data()), 1.0f, 1e-4f);
        EXPECT_NEAR(vexotest::nyquistGain(w.data()), 1.0f, 1e-4f);
    }
    set("body=100");
    // BODY 100 means 6 dB at DC in the first section, a factor of about 1.995, and 3 dB in the
    // gain word.
    EXPECT_NEAR(vexotest::dcGain(section(34).data()), std::pow(10.0f, 6.0f / 20.0f), 3e-3f);
    EXPECT_NEAR(cd(32), std::pow(10.0f, 3.0f / 20.0f), 1e-5f);
}

TEST_F(FxModel, BassInitialLoads)
{
    expectInitialLoad("SUB", 16, 90);
    expectInitialLoad("P-BASS", 54, 28);
    // These reads refer to the load just made, so each has to stay right after its own call.
    EXPECT_EQ(cfInt(28), -1);
    EXPECT_FLOAT_EQ(cf(53), 1.0000069f);
    expectInitialLoad("SUB-M", 5, 226);
    EXPECT_EQ(cfInt(0), 3);
    EXPECT_FLOAT_EQ(cf(4), 0.9966722f);
    expectInitialLoad("BODY", 52, 98);
    EXPECT_EQ(cfInt(4), 1440);
}

} // namespace
