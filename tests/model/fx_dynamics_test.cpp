/*
 * Checks four dynamics models, LIMITER, DE-S2, ENHANCE and EXCITER, by the words they leave in the
 * cd and cf areas. use loads a model, at a given rate where the words depend on it, set applies a
 * command string, and cd and cf read back one word by index. Settings add up between calls to set,
 * so later checks in a test rest on the earlier ones. The first and last tests cover what all four
 * share: the slots with their defaults, the blocks sent on a change, and the load on a switch.
 */
#include "model/dynamics_eq/dspmath_biquad.h"
#include "model/fx_model_posts.h"

#include <cmath>

namespace
{
using vexotest::FxArea;
using vexotest::FxModel;

// A row gives the code, the slots with their defaults, their long names, one command and the
// blocks this command must send, as area, first word and word count. A LIMITER change thus sends
// cd 0 to 9 and three separate runs of cf. DE-S2 sends 76 and ENHANCE 70 coefficients here, fewer
// than the 80 and 76 of their initial loads below.
TEST_F(FxModel, DynamicsSlotsDefaultsAndSends)
{
    expectSlotsAndSends({
        {"LIMITER",
         "gin=0,gout=-0.5,sqz=0,knee=3,again=1,att=0.05,rel=500",
         "IN GAIN,OUT GAIN,SQUEEZE,KNEE,AUTO GAIN,ATTACK,RELEASE",
         "knee=4",
         {{FxArea::cd, 0, 10, false},
          {FxArea::cf, 26, 4, false},
          {FxArea::cf, 38, 8, false},
          {FxArea::cf, 76, 4, false}}},
        {"DE-S2",
         "lo=0,hi=0,los=0,his=0,gdr=f,mode=st",
         "LOW,HIGH,LOW (S),HIGH (S),GENDER,MODE",
         "lo=1",
         {{FxArea::cd, 0, 76, false}}},
        {"ENHANCE",
         "stlvl=0,lmf=0,mlvl=0,st=0,m=0,bass=0,mid=0,high=0,g=0,solo=0,bassf=15,midq=15,highf=25",
         "ST LVL,LMF SPRD,MONO LVL,ST PAN,MONO PAN,BASS GAIN,MID GAIN,HIGH GAIN,GAIN,SOLO,BASS FREQ,MID "
         "Q,HIGH FREQ",
         "g=1",
         {{FxArea::cd, 0, 70, false}}},
        {"EXCITER",
         "tune=3k5,peak=28,zero=24,tmb=14,hrm=30,solo=0,mix=30",
         "TUNE,PEAK,ZFILL,TIMBRE,HARM,MIX,DRY OFF",
         "peak=30",
         {{FxArea::cd, 0, 22, false}}},
    });
}

TEST_F(FxModel, LimiterKneeGainsAndTimes)
{
    for (float rate : {48000.0f, 44100.0f})
    {
        SCOPED_TRACE(rate);
        use("LIMITER", rate);
        set("knee=0");
        // A knee of 0 gives exact limit values, so these are compared exactly; the curve computed
        // for knee=1 needs a tolerance.
        EXPECT_EQ(cf(26), 256.0f);
        EXPECT_EQ(cf(27), 256.0f);
        EXPECT_EQ(cf(28), 0.0f);
        EXPECT_EQ(cf(29), 0.0f);
        set("knee=1");
        EXPECT_NEAR(cf(26), 192.66f, 0.01f);
        EXPECT_FLOAT_EQ(cf(29), 0.005190504f);
        set("gin=18,gout=0");
        EXPECT_FLOAT_EQ(cd(0), 1.0f);
        EXPECT_FLOAT_EQ(cd(1), 1.0f);
        // 18 dB is 10^(18 / 20) = 7.943, while gout=0 leaves words 0 and 1 at 1.
        EXPECT_NEAR(cd(8), 7.943f, 1e-3f);
        EXPECT_NEAR(cd(9), 7.943f, 1e-3f);
        set("sqz=100,again=0,rel=20,att=1");
        EXPECT_FLOAT_EQ(cf(76), 0.0f);
        EXPECT_FLOAT_EQ(cf(79), 1.0f);
        EXPECT_EQ(cf(38), 0.0f);
        // Times become 1000 / (ms x rate): rel=20 gives 50 / rate, and att=1 gives 1000 / rate.
        EXPECT_FLOAT_EQ(cf(42), 50.0f / rate);
        EXPECT_FLOAT_EQ(cf(45), 1000.0f / rate);
    }
}

TEST_F(FxModel, DeesserLanesRowsAndGender)
{
    struct Case
    {
        float rate;
        const char* set;
        // Words 32 and 33 depend on the rate and on whether the lane's LOW is zero, not on its
        // amount: lo=1 and lo=20 both give -0.3395227 at 48 kHz. Words 24 and 25 carry the amount,
        // 20 becoming 0.02. Words 4, 5 and 23 follow gender and rate, words 1 and 72 the mode. The
        // last row sets los=30 to show that STEREO ignores it.
        float d32, d33, d24, d25, d4, d23, d1, d72;
    };
    const Case cases[] = {
        // MID/SIDE: the second lane takes LOW (S).
        {48000, "mode=ms,lo=20,los=0,gdr=f", -0.3395227f, -0.2979795f, 0.02f, 0.0f, 1.326916f, -0.8225655f,
         -1, 0.5f},
        {44100, "mode=ms,lo=20,los=0,gdr=m", -0.2660349f, -0.224152f, 0.02f, 0.0f, 1.471761f, -0.8174509f, -1,
         0.5f},
        // STEREO: both lanes take LOW.
        {48000, "mode=st,lo=1,los=0,gdr=m", -0.3395227f, -0.3395227f, 0.001f, 0.001f, 1.4736f, -0.8272894f, 1,
         1},
        {44100, "mode=st,lo=0,los=30,gdr=f", -0.224152f, -0.224152f, 0.0f, 0.0f, 1.313164f, -0.8144256f, 1,
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.set) + " " + std::to_string(c.rate));
        use("DE-S2", c.rate);
        set(c.set);
        EXPECT_FLOAT_EQ(cd(32), c.d32);
        EXPECT_FLOAT_EQ(cd(33), c.d33);
        EXPECT_FLOAT_EQ(cd(24), c.d24);
        EXPECT_FLOAT_EQ(cd(25), c.d25);
        EXPECT_FLOAT_EQ(cd(4), c.d4);
        EXPECT_FLOAT_EQ(cd(5), c.d4);
        EXPECT_FLOAT_EQ(cd(23), c.d23);
        EXPECT_FLOAT_EQ(cd(1), c.d1);
        EXPECT_FLOAT_EQ(cd(72), c.d72);
    }
}

// The response of a section in the alternative layout (-a1, -a2, b1, b0, b2) at DC.
float altDcGain(const std::vector<float>& w)
{
    // At DC every delay term is 1, so the response is the sum of the b words over 1 + a1 + a2; the
    // stored signs turn that into 1 - w[0] - w[1]. A section that passes through, with b0 = 1 and
    // the rest 0, gives 1.
    return (w[3] + w[2] + w[4]) / (1.0f - w[0] - w[1]);
}

// Only the sign of the spread shapes the shelf: 50 and 100 both expect +12.3 dB, a DC gain of
// about 4.12, and the negative values expect its inverse.
TEST_F(FxModel, EnhancerSpreadShelfAndPans)
{
    use("ENHANCE");
    for (const char* spread : {"-100", "100", "-50", "50"})
    {
        SCOPED_TRACE(spread);
        set(std::string("lmf=") + spread);
        const float sign = spread[0] == '-' ? -1.0f : 1.0f;
        Cbiquad want;
        want.ls6(341.6f, 12.3f * sign, BQ_LAYOUT_ALT);
        std::vector<float> w;
        for (int k = 0; k < 5; ++k)
        {
            // The two lanes are interleaved, the even words for one and the odd words for the
            // other, and both must hold the same section.
            EXPECT_EQ(cd(54 + 2 * k), want.c[k]) << k;
            EXPECT_EQ(cd(55 + 2 * k), want.c[k]) << k;
            w.push_back(cd(54 + 2 * k));
        }
        EXPECT_NEAR(altDcGain(w), std::pow(10.0f, 12.3f * sign / 20.0f), 1e-3f);
    }
    set("mlvl=100,stlvl=-100,m=100,st=-100,g=-12,solo=1,high=50");
    const float B = 3.369275f * 0.6225f;
    EXPECT_FLOAT_EQ(cd(64), 0.0f);
    EXPECT_FLOAT_EQ(cd(65), B);
    EXPECT_FLOAT_EQ(cd(67), B);
    EXPECT_FLOAT_EQ(cd(68), 0.0f);
    EXPECT_FLOAT_EQ(cd(69), 0.0f);
    EXPECT_NEAR(cd(0), std::pow(10.0f, -12.0f / 20.0f), 1e-6f);
    EXPECT_EQ(cd(48), 0.0f);
    EXPECT_FLOAT_EQ(cd(42), 0.25f);
}

TEST_F(FxModel, ExciterPeakLawSwitchesWithTune)
{
    for (float rate : {48000.0f, 44100.0f})
    {
        SCOPED_TRACE(rate);
        use("EXCITER", rate);
        // About 3.5 kHz (the nearest step) keeps w below 1.
        const double tune = unit()->slots[0]->value;
        EXPECT_NEAR(tune, 3500, 50);
        const float w35 = static_cast<float>(2 * std::sin(M_PI * tune / rate));
        // The word is the filter's frequency coefficient 2 sin(pi f / rate), about 0.454 for 3.5
        // kHz at 48 kHz.
        EXPECT_NEAR(cd(2), w35, 1e-6f);
        // The default peak=28 leaves 1 - 0.28 = 0.72 for this law.
        EXPECT_FLOAT_EQ(cd(0), 0.72f * 1.5f + 0.14f);
        // 10 kHz takes it past 1.
        set("tune=10k,peak=0");
        const float w = static_cast<float>(2 * std::sin(M_PI * 10000 / rate));
        // The next check holds only for w above 1, so the test stops here if the premise fails. At
        // 48 kHz w is about 1.218.
        ASSERT_GT(w, 1.0f);
        // With peak=0 the law used below 1 would give 1.5 + 0.14 = 1.64; the other law gives about
        // 0.89 at 48 kHz, so the two cannot be confused.
        EXPECT_NEAR(cd(0), 4.3f - 2.8f * w, 1e-6f);
        set("solo=1,mix=100,zero=100");
        EXPECT_EQ(cd(20), 0.0f);
        EXPECT_FLOAT_EQ(cd(16), 2.0f);
        EXPECT_FLOAT_EQ(cd(18), 0.25f);
        EXPECT_FLOAT_EQ(cd(4), 0.5f);
    }
}

TEST_F(FxModel, DynamicsInitialLoads)
{
    struct Case
    {
        const char* code;
        int constants, coefficients;
        // The loaded words are not those of the default settings: LIMITER loads 8 into words 8 and
        // 9, where gin=0 stands for a gain of 1. An empty list leaves only the two counts to
        // check.
        std::vector<float> named; // D from 0 on
    };
    const Case cases[] = {
        {"LIMITER", 82, 10, {1, 1, 0, 0, 0.5f, 0.5f, 0, 0, 8, 8}},
        {"DE-S2", 68, 80, {}},
        {"ENHANCE", 24, 76, {}},
        {"EXCITER", 56, 22, {0.5f, 0.5f, 0.57f, 0.57f, 0.5f,  0.5f,  0,     0,     0.5f,  0.5f, 0.5f,
                             0.5f, 0.5f, 0.5f,  0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 1,    1}},
    };
    for (const Case& c : cases)
    {
        expectInitialLoad(c.code, c.constants, c.coefficients);
        for (size_t i = 0; i < c.named.size(); ++i) EXPECT_EQ(cd(static_cast<int>(i)), c.named[i]) << i;
    }
}

} // namespace
