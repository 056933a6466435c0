/*
 * Checks the V-ROOM, V-REV and V-PLATE reverbs at 48 and 44.1 kHz. A test chooses its model, runs
 * text commands and compares the posted words with formulas or with a filter designed on the spot.
 * An empty pointer table is itself an expectation: it shows that a change of level, decay or
 * freeze posted no delay pointers. Since slots keep their values, a run that sets one slot still
 * depends on the commands before it.
 */
#include "model/dynamics_eq/dspmath_biquad.h"
#include "model/fx_reverb_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
using vexotest::FxWords;

class Vintage : public vexotest::FxReverb, public ::testing::WithParamInterface<float>
{
protected:
    void SetUp() override
    {
        FxReverb::SetUp();
        rate(GetParam());
    }
    float fs() const { return GetParam(); }
    float onePole(float f) const
    {
        const float c = static_cast<float>(std::cos(2.0 * f * M_PI / fs()));
        return 2.0f - c - std::sqrt((2.0f - c) * (2.0f - c) - 1.0f);
    }
};

INSTANTIATE_TEST_SUITE_P(Rates, Vintage, ::testing::Values(48000.0f, 44100.0f));

TEST_P(Vintage, RoomFreezeHoldsTheTailUnlessAdding)
{
    choose("V-ROOM");
    const FxWords running = run("frz=0,add=0,dcy=2");
    EXPECT_GT(running.cdf(10), 0.0f);
    EXPECT_NEAR(running.cdf(2), 1.0f - onePole(value("hc")), 1e-6f);

    // Only frz changes; add=0 still holds from the run before, so word 2 is zeroed together with
    // the three decay words.
    const FxWords frozen = run("frz=1");
    for (int i : {2, 9, 10, 11}) EXPECT_EQ(frozen.cdf(i), 0.0f) << i;

    // The unit is still frozen here: the decay words stay 0 while word 2 returns to its running
    // value.
    const FxWords adding = run("add=1");
    for (int i : {9, 10, 11}) EXPECT_EQ(adding.cdf(i), 0.0f) << i;
    EXPECT_NEAR(adding.cdf(2), 1.0f - onePole(value("hc")), 1e-6f);
    EXPECT_TRUE(adding.tbl.empty()) << "no pointer moves without code 0x10";
}

TEST_P(Vintage, RoomWordsFromSizeDecayLevelAndDensity)
{
    choose("V-ROOM");
    const FxWords w = run("size=50,dcy=2,lmult=2,hmult=0.5,lvl=-6,erlvl=50,dens=30");
    // Size 50 gives o = 3. With a decay of 2, word 10 is 3 / 2 = 1.5, word 9 is 3 / (2 * 2) = 0.75
    // and word 11 is 3 / (0.5 * 2) = 3.
    const float o = 50 * 0.058f + 0.1f;
    EXPECT_NEAR(w.cdf(10), o / value("dcy"), 1e-5f);
    EXPECT_NEAR(w.cdf(9), o / (value("lmult") * value("dcy")), 1e-5f);
    EXPECT_NEAR(w.cdf(11), o / (value("hmult") * value("dcy")), 1e-5f);
    EXPECT_NEAR(w.cdf(3), 0.8f, 1e-6f);
    EXPECT_NEAR(w.cdf(13), 0.501187f, 1e-5f) << "the lowest level still sounds";
    EXPECT_NEAR(w.cdf(12), 0.501187f * 0.25f, 1e-5f);

    // The first line (tbl 16, 18, 20) and the last (tbl 59, 61, 63) move with the size.
    const double C = fs() * (50 * 0.058 + 0.1) / 48000;
    // C is 3 at 48 kHz, so tbl 16 is 238016 - 2103 = 235913. Each delay is floored by itself, also
    // where tbl 63 combines two of them.
    EXPECT_EQ(w.t(16), 238016u - static_cast<unsigned>(std::floor(701 * C)));
    EXPECT_EQ(w.t(18), 238016u - static_cast<unsigned>(std::floor(3017 * C)));
    EXPECT_EQ(w.t(63), 508016u - static_cast<unsigned>(std::floor(5622 * C)) +
                           static_cast<unsigned>(std::floor(1303 * C)));
}

TEST_P(Vintage, PreDelayUnder16SamplesKeepsTheBase)
{
    struct Case
    {
        const char* model;
        int word;
        unsigned base;
    } cases[] = {{"V-ROOM", 14, 70000}, {"V-ROOM", 15, 120000}, {"V-REV", 12, 71000}, {"V-PLATE", 0, 100000}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.word));
        choose(c.model);
        // Zero pre-delay must give the bare base. The formula for 10 ms would yield base + 16 at
        // zero, which is why this case is separate.
        EXPECT_EQ(run("pdel=0").t(c.word), c.base);
        const FxWords ten = run("pdel=10");
        EXPECT_EQ(ten.t(c.word), static_cast<unsigned>(std::trunc(c.base - fs() / 100 + 16.5)));
    }
    choose("V-ROOM");
    EXPECT_EQ(run("erl=0,err=100").t(0), 170000u);
}

TEST_P(Vintage, ReverbOutputTransformerAndModulation)
{
    choose("V-REV");
    // Passes through rear first, so that front is a change whatever the slot held before.
    const FxWords front = run("out=rear,out=front,trans=1,mod=50");
    EXPECT_EQ(front.cdf(204), 1.0f);
    EXPECT_EQ(front.cdf(206), 0.0f);
    EXPECT_EQ(front.cdf(2), 1.0f);
    EXPECT_NEAR(front.cdf(58), 1.6666666f, 1e-7f);
    // Words 4 and 7 are fixed point with 16 fraction bits: 49 becomes 3211264 and 25.5 becomes
    // 1671168.
    EXPECT_EQ(front.cfi(4), static_cast<int32_t>(0.98 * 50 * 65536));
    EXPECT_EQ(front.cfi(7), static_cast<int32_t>((50 - 0.49 * 50) * 65536));

    const FxWords rear = run("out=rear,trans=0");
    EXPECT_EQ(rear.cdf(205), 0.0f);
    EXPECT_EQ(rear.cdf(207), 1.0f);
    EXPECT_EQ(rear.cdf(2), 1000.0f);
    EXPECT_EQ(rear.cdf(60), 0.0f);
}

TEST_P(Vintage, ReverbHighCutSectionsAreWrittenOnceAndInPairs)
{
    choose("V-REV");
    const FxWords w = run("hc=8k");
    Cbiquad s;
    // Designed from the slot's own value, not from 8000, because the words must match bit for bit.
    s.lp12(value("hc"), 0.8019246f, BQ_LAYOUT_ALT);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(w.cdf(72 + 2 * i), s.c[i]) << i;
        EXPECT_EQ(w.cdf(164 + 2 * i), s.c[i]) << i;
        EXPECT_EQ(w.cdf(165 + 2 * i), s.c[i]) << i;
    }
    // Longer decays lose less in every loop.
    const FxWords longer = run("dcy=4");
    for (int k : {116, 117, 130})
        EXPECT_GT(longer.cdf(k + 2) + longer.cdf(k + 12), w.cdf(k + 2) + w.cdf(k + 12));
}

TEST_P(Vintage, PlateDecayFollowsTheKnobPosition)
{
    choose("V-PLATE");
    const FxWords low = run("dcy=1,col=0");
    // The decay's end positions select fixed times. At the low end 0.614 is shorter than 0.932, so
    // g1 - g2 is negative and word 139 is about -0.0049 at 48 kHz. At the top 6.003 exceeds 2.831
    // and the word turns positive, about 0.0021.
    const float g4 = static_cast<float>(std::pow(10.0, -0.15104166666666666));
    EXPECT_NEAR(low.cdf(144), g4, 1e-6f);
    const double s1 = fs() > 46000 ? 0.05584502 : 0.06063098;
    const double g1 = std::pow(10.0, -0.090625 / 0.614), g2 = std::pow(10.0, -0.090625 / 0.932);
    EXPECT_NEAR(low.cdf(139), (g1 - g2) * s1, 1e-6);

    const FxWords top = run("dcy=6");
    const double t1 = std::pow(10.0, -0.090625 / 6.003), t2 = std::pow(10.0, -0.090625 / 2.831);
    EXPECT_NEAR(top.cdf(139), (t1 - t2) * s1, 1e-6);
    EXPECT_TRUE(top.tbl.empty());
}

} // namespace
