/*
 * Checks the CF and CD words that the rotary, phaser, panner, mood and tape effects derive from
 * their settings. A test picks a model with use(), applies comma-separated commands with set(),
 * then reads words back and compares them with a formula or constant of its own. Settings carry
 * over from one set() to the next, so the order of commands within a test matters. use() brings
 * the defaults back, which the second pass of the rate loops relies on.
 */
#include "model/dynamics_eq/dspmath_biquad.h"
#include "model/fx_model_posts.h"

#include <cmath>

namespace
{
using vexotest::FxArea;
using vexotest::FxModel;

TEST_F(FxModel, ModulationSlotsDefaultsAndSends)
{
    // Each row gives a model, its default settings, its slot labels in slot order, one command,
    // and the blocks that command must send as area, first word and count. The defaults need not
    // follow slot order: ROTARY lists lo first, while its first slot is SPD CTL. Slot indexes used
    // elsewhere count along the labels, so inserting a label shifts them.
    expectSlotsAndSends({
        {"ROTARY",
         "lo=0.66,hi=5,dac=80,hac=70,dist=20,bal=-10,mix=80,sw=slow",
         "SPD CTL,LO SPEED,HI SPEED,BALANCE,MIX,DISTANCE,DRUM ACCEL,HORN ACCEL",
         "mix=10",
         {{FxArea::cf, 16, 4, false}, {FxArea::cf, 115, 4, false}, {FxArea::cd, 2, 30, false}}},
        {"PHASER",
         "spd=0.83,phase=120,wave=-25,range=20,depth=50,emod=0,att=20,hld=50,rel=200,mix=50,stg=6,reso=20",
         "SPEED,PHASE,WAVE,RANGE,DEPTH,ENV MOD,ATTACK,HOLD,RELEASE,MIX,STAGES,RESO",
         "mix=10",
         {{FxArea::cd, 0, 16, false}, {FxArea::cf, 8, 16, false}}},
        {"PANNER",
         "att=20,hld=50,rel=200,espd=0,edep=0,spd=1.45,phase=180,wave=0,depth=100",
         "ATTACK,HOLD,RELEASE,ENV>SPEED,ENV>DEPTH,SPEED,PHASE,WAVE,DEPTH",
         "depth=10",
         {{FxArea::cd, 0, 20, false}}},
        {"MOOD",
         "fbase=100,filt=lp,slope=24,reso=0,drv=0,env=0,att=20,hld=20,rel=100,mix=100,lfo=100,spd=1,phase=0,"
         "wave=sin",
         "BASE,TYPE,SLOPE,RESO,DRIVE,ENV,ATTACK,HOLD,RELEASE,MIX,LFO,SPEED,PHASE,LFO WAVE",
         "mix=10",
         {{FxArea::cd, 0, 16, false}, {FxArea::cf, 13, 13, false}}},
        {"TAPE",
         "drv=0,spd=15,low=0,hi=0,out=0",
         "DRIVE,SPEED,LOW BUMP,HIGH SHELV,OUT GAIN",
         "out=1",
         {{FxArea::cd, 0, 132, false}, {FxArea::cd, 154, 8, false}}},
    });
}

TEST_F(FxModel, RotarySpeedsAndAcceleration)
{
    for (float rate : {48000.0f, 44100.0f})
    {
        SCOPED_TRACE(rate);
        use("ROTARY", rate);
        // One-pole smoothing coefficient scaled to a 32-bit integer: a longer t brings it closer
        // to full scale. At 48 kHz and t = 5000 the exponent is about -9.2e-6.
        const auto accel = [&](double t)
        { return static_cast<int32_t>(std::exp(-2200.0 / rate / t) * 2147483647.0); };
        set("hac=0,dac=50,sw=fast,hi=10");
        // hac=0 gives the longest horn time, 6000, and dac=50 gives 5000 for the drum. Both are
        // kept as truncated integers because the speed words below are computed from the truncated
        // value.
        const int32_t wh = accel(6000), wd = accel(5000);
        EXPECT_EQ(cfInt(16), wh);
        EXPECT_EQ(cfInt(17), wh);
        EXPECT_EQ(cfInt(115), wd);
        // The speed word is scaled by what the coefficient leaves to full scale, so it depends on
        // the acceleration too. At 48 kHz that remainder is 16405, and 16405 x 10 / 48000 x 2048
        // gives 6999.
        EXPECT_EQ(cfInt(18), static_cast<int32_t>((2147483647.0 - wh) * 10 / rate * 2048));
        EXPECT_EQ(cfInt(118), static_cast<int32_t>(1865.0 * 10 / rate * (2147483647.0 - wd)));
        set("hac=100");
        EXPECT_EQ(cfInt(16), accel(100));
        // STOP zeroes the speed words and still sends the acceleration.
        set("sw=stop");
        EXPECT_EQ(cfInt(18), 0);
        EXPECT_EQ(cfInt(19), 0);
        EXPECT_EQ(cfInt(117), 0);
        EXPECT_EQ(cfInt(118), 0);
        EXPECT_EQ(cfInt(16), accel(100));
        EXPECT_EQ(cfInt(115), accel(5000));
    }
}

TEST_F(FxModel, PhaserWaveWordsAndStages)
{
    use("PHASER");
    struct Case
    {
        const char* wave;
        int32_t shape;
        // Unsigned, because 2^31 does not fit a positive int32_t; the checks cast the word read
        // back in the same way.
        uint32_t word;
    };
    // The rows fit a different scale for each sign: 25 gives 25/50 of 2^31, while -50 gives 50/100
    // of 2^31, so both end at 2^30. The shape word tells the two apart.
    const Case cases[] = {
        {"0", 0, 0},
        {"-50", 0, 1u << 30},
        {"25", 2147483647, 1u << 30},
        // Full scale: the low 32 bits of 2^31.
        {"50", 2147483647, 0x80000000u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.wave);
        set(std::string("wave=") + c.wave);
        EXPECT_EQ(cfInt(18), c.shape);
        EXPECT_EQ(cfInt(19), c.shape);
        EXPECT_EQ(static_cast<uint32_t>(cfInt(16)), c.word);
        EXPECT_EQ(static_cast<uint32_t>(cfInt(17)), c.word);
    }
    set("phase=180");
    // A full turn is 2^32, so 180 degrees is 2^31 and 90 degrees is 2^30.
    EXPECT_EQ(static_cast<uint32_t>(cfInt(15)), 0x80000000u);
    set("phase=90");
    EXPECT_EQ(cfInt(15), 1 << 30);

    // Other slots leave the stage words alone: not sent, and the C[8..23] range carries the
    // stage count as before.
    set("mix=10");
    EXPECT_FALSE(sentCf(36));
    // The stage word fits 2 x stages - 4: the default 6 gives 8, and 12 gives 20 below.
    EXPECT_EQ(cfInt(22), 8);
    // STAGES clears C[36..37] first, then sends the new count.
    set("stg=12");
    // An ASSERT, since the lines below index posts and must not run on an empty list.
    ASSERT_GE(posts.size(), 3u);
    EXPECT_EQ(posts[0].area, FxArea::cf);
    EXPECT_EQ(posts[0].first, 36u);
    EXPECT_EQ(posts[0].count, 2);
    EXPECT_EQ(cf(36), 0.0f);
    EXPECT_EQ(cfInt(22), 20);
    EXPECT_EQ(cfInt(23), 20);
}

TEST_F(FxModel, PannerPhaseAndMoodFilterWords)
{
    use("PANNER");
    // The word is -phase/180: the default of 180 gives -1, and -180 gives 1.
    EXPECT_EQ(cd(10), -1.0f);
    set("phase=-180");
    EXPECT_EQ(cd(10), 1.0f);

    for (float rate : {48000.0f, 44100.0f})
    {
        SCOPED_TRACE(rate);
        use("MOOD", rate);
        set("fbase=20");
        // The base frequency maps logarithmically, independent of the rate. The values fit log10(f
        // / 20) / 3: 20 gives 0, and 15000 gives 2.875 / 3 = 0.958.
        EXPECT_NEAR(cd(4), 0.0f, 1e-6f);
        set("fbase=15000");
        EXPECT_NEAR(cd(4), 0.958f, 1e-3f);
        // Slot 11 is the LFO SPEED. The step covers 2^32 per cycle: 1 Hz at 48 kHz is about
        // 89478.5 per sample, and 48000 such steps make one full wrap.
        const float inc = static_cast<float>(unit()->slots[11]->value * 2.0 / rate * 2147483648.0);
        set("wave=saw+");
        EXPECT_FLOAT_EQ(cd(3), inc);
        // Saved before the wave changes, to show that saw- reverses the direction through the sign
        // of the step and leaves these four words as they were.
        const std::vector<float> up = {cf(18), cf(20), cf(22), cf(24)};
        set("wave=saw-");
        EXPECT_FLOAT_EQ(cd(3), -inc);
        EXPECT_EQ(up, (std::vector<float>{cf(18), cf(20), cf(22), cf(24)}));
        EXPECT_EQ(cf(24), 0.5f);
        set("phase=180");
        EXPECT_EQ(static_cast<uint32_t>(cfInt(13)), 0x80000000u);
    }

    // TYPE and SLOPE pick the output weights; other slots leave them.
    struct Weights
    {
        const char* set;
        std::vector<float> w;
    };
    // Read as coefficients of rising powers of one filter stage x, the rows are products of
    // low-pass x and high-pass (1 - x). For example, hp at 24 is 2(1 - x)^4 = 2, -8, 12, -8, 2,
    // and notch at 12 is 2((1 - x)^2 + x^2) = 2, -4, 4.
    const Weights weights[] = {
        {"filt=hp,slope=24", {2, -8, 12, -8, 2}},
        {"filt=notch,slope=12", {2, -4, 4, 0, 0}},
        {"filt=bp,slope=24", {0, 0, 8, -16, 8}},
        {"filt=lp,slope=12", {0, 0, 2, 0, 0}},
    };
    for (const Weights& k : weights)
    {
        SCOPED_TRACE(k.set);
        set(k.set);
        EXPECT_EQ((std::vector<float>{cd(9), cd(10), cd(11), cd(12), cd(13)}), k.w);
    }
    set("reso=10,mix=100,drv=0");
    EXPECT_FLOAT_EQ(cd(15), 0.3f);
    EXPECT_FLOAT_EQ(cd(8), -6.5f);
    // Still zero because the last row left the filter at lp with slope 12.
    EXPECT_EQ(cd(9), 0.0f);
}

TEST_F(FxModel, TapeSpeedMapsAndGains)
{
    for (float rate : {48000.0f, 44100.0f})
    {
        SCOPED_TRACE(rate);
        use("TAPE", rate);
        // DRIVE and OUT GAIN 0.
        EXPECT_FLOAT_EQ(cd(0), 0.63f);
        EXPECT_FLOAT_EQ(cd(1), 0.63f);
        EXPECT_FLOAT_EQ(cd(160), 1.587f);
        EXPECT_FLOAT_EQ(cd(161), 1.587f);
        // SPEED 15 is the middle of every map.
        EXPECT_NEAR(cd(42), 0.8854892f, 1e-6f);
        EXPECT_NEAR(cd(51), 1.023098f, 1e-6f);
        EXPECT_NEAR(cd(154), 2 * std::sin(30.4 * M_PI / rate), 1e-6);
        Cbiquad b;
        b.peq(399.7f, 0.341f, 0.995f, BQ_LAYOUT);
        // The five coefficients are interleaved, each stored in an even word and the odd word
        // after it, here 62 to 71. Exact equality works because the expected values come from the
        // same biquad helper.
        for (int k = 0; k < 5; ++k)
        {
            EXPECT_EQ(cd(62 + 2 * k), b.c[k]) << k;
            EXPECT_EQ(cd(63 + 2 * k), b.c[k]) << k;
        }
        set("drv=10,out=-2,low=1");
        // DRIVE counts in dB, so 10 multiplies by 10^(10/20), giving about 1.99. OUT GAIN moves 6
        // dB per unit, so -2 is -12 dB, a factor of about 0.25.
        EXPECT_NEAR(cd(0), 0.63f * std::pow(10.0f, 0.5f), 1e-5f);
        EXPECT_NEAR(cd(160), 1.587f * std::pow(10.0f, -0.6f), 1e-5f);
        EXPECT_FLOAT_EQ(cd(156), 0.79887f);
        // The playback shelves mirror the record ones.
        set("spd=7.5");
        Cbiquad rec, play;
        rec.ls6(5.26f, 19.723f, BQ_LAYOUT);
        play.ls6(5.26f, -19.723f, BQ_LAYOUT);
        // Same frequency, opposite gain; comparing the leading coefficient of each shelf is enough
        // to catch a swapped sign.
        EXPECT_EQ(cd(12), rec.c[0]);
        EXPECT_EQ(cd(112), play.c[0]);
    }
}

TEST_F(FxModel, ModulationInitialLoads)
{
    expectInitialLoad("PANNER", 40, 20);
    expectInitialLoad("MOOD", 96, 16);
    expectInitialLoad("PHASER", 42, 16);
    // The word readers show the model loaded last, so each group of checks must stay directly
    // after its own expectInitialLoad() call.
    EXPECT_EQ(cfInt(16), 2147483647);
    EXPECT_EQ(cfInt(20), -31);
    EXPECT_EQ(cfInt(22), 4);
    EXPECT_EQ(cfInt(35), 288);
    EXPECT_FLOAT_EQ(cd(2), 99264.0f);
    expectInitialLoad("TAPE", 14, 182);
    EXPECT_EQ(cfInt(2), 3);
    EXPECT_EQ(cfInt(12), 9);
    EXPECT_FLOAT_EQ(cf(6), 2.5f);
    expectInitialLoad("ROTARY", 210, 32);
    EXPECT_FLOAT_EQ(cd(10), 0.1953125f);
    EXPECT_FLOAT_EQ(cd(23), 1.0f);
    EXPECT_FLOAT_EQ(cd(24), 16.0f);
}

} // namespace
