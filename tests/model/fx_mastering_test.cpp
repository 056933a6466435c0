/*
 * Checks the *MASTER* model's four stages, tape, equaliser, enhancer and limiter, by the words
 * they post. A test selects the model at a sample rate, sets slots by text commands and reads
 * words by index: cd for the smoothed coefficients, cf for the constants. Expected values come
 * from the biquad designers, from fixed tables or from short formulas. The fixture keeps the last
 * word seen at each index and the unit keeps its settings, so successive set calls in a test build
 * on each other.
 */
#include "model/dynamics_eq/dspmath_biquad.h"
#include "model/fx_model_posts.h"

#include <cmath>

namespace
{
using vexotest::FxArea;
using vexotest::FxModel;

// One item per slot, in slot order: expectDefaults pairs item i with label i and with slot i, so a
// new slot must go into both lists at the same place.
const char* const preset =
    "t_drv=0,t_spd=15,t_low=0,t_hi=0,t_on=0,sub=0,40=0,160=0,650=0,2k5=0,air=0,airm=40k,eq_on=0,"
    "e_stlvl=0,e_lmf=0,e_mlvl=0,e_st=0,e_m=0,e_bass=0,e_mid=0,e_high=0,e_bassf=15,e_midq=15,e_highf=25,e_on="
    "0,"
    "l_gin=0,l_gout=-0.5,l_sqz=0,l_knee=3,l_again=1,l_att=0.05,l_rel=500,l_on=1";

float lin(float dB)
{
    return std::pow(10.0f, dB / 20.0f);
}

// Each stage sends only its own ranges, smoothed words before constants.
TEST_F(FxModel, MasteringSlotsDefaultsAndSends)
{
    struct Change
    {
        const char* set;
        std::vector<vexotest::FxPost> sends;
    };
    // The cases run one after another on the same unit, so each one has to move a slot away from
    // where it stands. The smoothed ranges of the last three stages adjoin: 182 + 30 = 212, 212 +
    // 76 = 288, 288 + 10 = 298, the full count of the initial load.
    const Change changes[] = {
        {"t_drv=3", {{FxArea::cd, 0, 102, false}, {FxArea::cd, 154, 8, false}}},
        {"sub=1", {{FxArea::cd, 182, 30, false}}},
        {"airm=5k", {{FxArea::cd, 182, 30, false}}},
        {"e_bass=10", {{FxArea::cd, 212, 76, false}}},
        {"l_sqz=10",
         {{FxArea::cd, 288, 10, false},
          {FxArea::cf, 64, 4, false},
          {FxArea::cf, 76, 8, false},
          {FxArea::cf, 114, 4, false}}},
    };
    // Unit 0 is a full unit and 8 a reduced one, with arrays at other addresses; the indices and
    // counts must agree.
    for (int u : {0, 8})
    {
        SCOPED_TRACE(u);
        use("*MASTER*", 44100.0f, u);
        expectDefaults(preset,
                       "DRIVE,SPEED,LOW BUMP,HIGH SHELV,T-ON,SUB,40,160,650,2k5,AIR,AIR MODE,EQ-ON,ST "
                       "LVL,LMF SPRD,MONO LVL,ST PAN,MONO PAN,BASS GAIN,MID GAIN,HIGH GAIN,BASS FREQ,MID "
                       "Q,HIGH FREQ,ENH-ON,IN GAIN,OUT GAIN,SQUEEZE,KNEE,AUTO GAIN,ATTACK,RELEASE,LIM-ON");
        for (const Change& c : changes)
        {
            SCOPED_TRACE(c.set);
            set(c.set);
            expectSends(c.sends);
        }
    }
}

TEST_F(FxModel, MasteringInitialLoad)
{
    use("*MASTER*");
    alginit();
    // The fixture joins adjoining chunks of an area into one post, so this counts ranges and not
    // single writes.
    ASSERT_EQ(posts.size(), 3u); // smoothed words, their target copy, constants
    EXPECT_EQ(posts[0].area, FxArea::cd);
    EXPECT_EQ(posts[0].count, 298);
    EXPECT_TRUE(posts[0].flag);
    EXPECT_EQ(posts[2].area, FxArea::cf);
    EXPECT_EQ(posts[2].count, 120);
    EXPECT_TRUE(posts[2].flag);
    const std::vector<uint32_t> head = {1, 0, 3, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(posts[2].words[static_cast<size_t>(i)], head[static_cast<size_t>(i)]);
    const float heads[8] = {0.006f, 0.006f, 2.5f, 2.5f, 1.1f, 1.1f, 0.9f, 0.9f};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(posts[2].f(4 + i), heads[i]);
    EXPECT_EQ(posts[2].words[12], 9u);
    const float cross[4] = {1, -1, -1, 1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(posts[0].f(262 + i), cross[i]);
    EXPECT_EQ(posts[0].f(292), 0.5f);
    EXPECT_EQ(posts[0].f(293), 0.5f);
    EXPECT_EQ(posts[0].f(290), 0.0f);
}

TEST_F(FxModel, MasteringTapeStage)
{
    for (float rate : {48000.0f, 44100.0f})
    {
        SCOPED_TRACE(rate);
        use("*MASTER*", rate);
        // SPEED 15 is the middle of every map.
        set("t_spd=15,t_drv=0,t_on=1,t_hi=0,t_low=1");
        // Input and output gain cancel at drive 0: 0.63 * 1.587 is almost exactly 1.
        EXPECT_FLOAT_EQ(cd(0), 0.63f);
        EXPECT_FLOAT_EQ(cd(160), 1.587f);
        EXPECT_EQ(cd(158), 0.0f);
        Cbiquad b;
        b.hs12q2(13430.9f, 18.5f, 1.0f / 2.55438f, 1.0f / 2.0096f, BQ_LAYOUT);
        // Coefficients are stored in equal pairs, so number k of the section at 2 is at 2 + 2k and
        // again at 3 + 2k. The tolerance is relative with a small fixed part, as coefficients near
        // 0 could not meet a purely relative one.
        for (int k = 0; k < 5; ++k)
        {
            EXPECT_NEAR(cd(2 + 2 * k), b.c[k], 1e-5f * std::fabs(b.c[k]) + 1e-6f) << k;
            EXPECT_EQ(cd(3 + 2 * k), cd(2 + 2 * k)) << k;
        }
        b.hqlp12(8081.8f, 2.26f, BQ_LAYOUT);
        for (int k = 0; k < 5; ++k)
            EXPECT_NEAR(cd(32 + 2 * k), b.c[k], 1e-5f * std::fabs(b.c[k]) + 1e-6f) << k;
        b.hs12q2(7770.5f, -0.143f, 1.0f / 2.0723f, 1.0f / 2.0476f, BQ_LAYOUT);
        for (int k = 0; k < 5; ++k)
            EXPECT_NEAR(cd(62 + 2 * k), b.c[k], 1e-5f * std::fabs(b.c[k]) + 1e-6f) << k;
        // Playback high shelf is the record one; the low shelves are mirror images.
        for (int i = 0; i < 10; ++i) EXPECT_EQ(cd(92 + i), cd(22 + i)) << i;
        b.ls6(5.26f, -9.723f, BQ_LAYOUT);
        for (int k = 0; k < 5; ++k) EXPECT_NEAR(cd(82 + 2 * k), b.c[k], 1e-6f) << k;
        // The form is 2 * sin(pi * f / rate) with f = 30.4 Hz, about 0.00398 at 48 kHz, so the
        // word has to follow the sample rate.
        EXPECT_NEAR(cd(154), 2 * std::sin(30.4 * M_PI / rate), 1e-7);
        EXPECT_FLOAT_EQ(cd(156), 0.79887f);
        EXPECT_FLOAT_EQ(cd(50), 1.023098f);
        // Off, the dry path is whole whatever the drive.
        set("t_on=0,t_drv=12,t_spd=30,t_hi=1,t_low=0");
        EXPECT_EQ(cd(158), 1.0f);
        EXPECT_EQ(cd(159), 1.0f);
        EXPECT_EQ(cd(160), 0.0f);
        EXPECT_EQ(cd(161), 0.0f);
        // The stage goes on following its settings while it is off: the drive gives 0.63 * 3.98 =
        // 2.51 here, and the speed still moves the filter at 62.
        EXPECT_NEAR(cd(0), 0.63f * lin(12.0f), 1e-5f);
        EXPECT_EQ(cd(156), 0.0f);
        b.hs12q2(15300.5f, -0.754f, 1.0f / 2.5879f, 1.0f / 2.6215f, BQ_LAYOUT);
        for (int k = 0; k < 5; ++k)
            EXPECT_NEAR(cd(62 + 2 * k), b.c[k], 1e-5f * std::fabs(b.c[k]) + 1e-6f) << k;
        // At 30 the record side's low shelf is flat.
        b.ls6(5.26f, 0.0f, BQ_LAYOUT);
        for (int k = 0; k < 5; ++k) EXPECT_NEAR(cd(12 + 2 * k), b.c[k], 1e-6f) << k;
    }
}

// The band sections' fixed words (k0..k4 as stored) at each rate.
const float bands48[5][5] = {
    {0.9910684f, 1.006379f, -1.997446f, -0.9974474f, 1.997446f},
    {0.9641091f, 1.025682f, -1.989764f, -0.9897909f, 1.989764f},
    {0.8582807f, 1.101184f, -1.959047f, -0.9594647f, 1.959047f},
    {0.502801f, 1.43089f, -1.927356f, -0.8449067f, 1.838572f},
    {0.0f, 8.272604f, -8.122821f, 0.0f, 0.8502169f},
};
// In the last row k0 and k3 are 0, which makes that section first order.
const float bands44[5][5] = {
    {0.9902796f, 1.006942f, -1.99722f, -0.9972219f, 1.99722f},
    {0.9609528f, 1.02794f, -1.988862f, -0.9888931f, 1.988862f},
    {0.8460256f, 1.109934f, -1.955466f, -0.9559594f, 1.955466f},
    {0.4660917f, 1.470088f, -1.92873f, -0.8322212f, 1.824771f},
    {0.0f, 8.224518f, -8.062502f, 0.0f, 0.8379834f},
};
const float air40k48[5] = {-0.1962378f, 3.045005f, -1.675789f, 0.01389224f, -0.1868699f};
const float air40k44[5] = {-0.3204609f, 2.903693f, -1.303757f, 0.004071123f, -0.2835461f};

TEST_F(FxModel, MasteringEqualiserSections)
{
    for (float rate : {48000.0f, 44100.0f})
    {
        SCOPED_TRACE(rate);
        // The 48 kHz rows are for rates above 46 kHz, the same limit for the bands and the air
        // section.
        const auto& bands = rate > 46000.0f ? bands48 : bands44;
        const float* air = rate > 46000.0f ? air40k48 : air40k44;
        use("*MASTER*", rate);
        // Off: a sixth of the dry signal through every section, whatever the bands say.
        set("eq_on=0,sub=3,air=7,airm=40k");
        for (int k = 0; k < 6; ++k)
        {
            // The feed-forward words are the section's own denominator divided by 6, so poles and
            // zeros cancel and a plain gain of 1/6 remains; six of them add up to 1. For the first
            // band at 48 kHz, word 0 is 0.9974474 / 6 = 0.16624.
            const float* s = k < 5 ? bands[k] : air;
            const int w = 182 + 5 * k;
            EXPECT_NEAR(cd(w), -s[3] / 6.0f, 1e-6f) << k;
            EXPECT_NEAR(cd(w + 1), 1.0f / 6.0f, 1e-6f) << k;
            EXPECT_NEAR(cd(w + 2), -s[4] / 6.0f, 1e-6f) << k;
            EXPECT_NEAR(cd(w + 3), s[3], 1e-5f) << k;
            EXPECT_NEAR(cd(w + 4), s[4], 1e-5f) << k;
        }
        // The fifth section has no second-order feedback term, so its first word is exactly 0.
        EXPECT_EQ(cd(182 + 20), 0.0f);
        // On with every band at 0: the rows' offsets, normalised together.
        set("eq_on=1,sub=0,air=0,airm=40k");
        const float g[6] = {-21.66f, -21.56f, -22.02f, -22.52f, -22.34f, -39.1f};
        float sum = 0;
        for (float x : g) sum += lin(x);
        // At these offsets the gains already add up to about 0.40771, so n comes out at 1. It
        // departs from 1 once a band is moved.
        const float n = std::sqrt(0.4077065f / sum);
        for (int k = 0; k < 6; ++k)
        {
            const float* s = k < 5 ? bands[k] : air;
            const float w = n * lin(g[k]);
            // Only the three feed-forward words carry the gain.
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(cd(182 + 5 * k + j), s[j] * w, 2e-5f * std::fabs(s[j] * w) + 1e-7f)
                    << k << " " << j;
        }
        // AIR MODE "OFF" silences the air section and takes the other sum.
        set("airm=off");
        for (int j = 0; j < 3; ++j) EXPECT_EQ(cd(207 + j), 0.0f) << j;
        // 0.3966148 is the earlier target less the air row's lin(-39.1) = 0.01109, so n is again 1
        // while the bands are flat.
        const float nOff = std::sqrt(0.3966148f / (sum - lin(g[5])));
        EXPECT_NEAR(cd(183), bands[0][1] * nOff * lin(g[0]), 1e-6f);
        // A band's setting runs over its row's breakpoints: +5 is the top one.
        set("sub=5");
        const float top = lin(-21.66f + 23.7f);
        // The top point is 2.04 dB, a gain of 1.2647. The sum rises to 1.5788 and n falls to
        // sqrt(0.3966 / 1.5788) = 0.501, so boosting one band turns the other sections down by
        // about 6 dB.
        const float nTop = std::sqrt(0.3966148f / (sum - lin(g[5]) - lin(g[0]) + top));
        EXPECT_NEAR(cd(183), bands[0][1] * nTop * top, 1e-5f);
    }
}

TEST_F(FxModel, MasteringEnhancerStage)
{
    use("*MASTER*");
    for (const char* spread : {"-100", "100"})
    {
        SCOPED_TRACE(spread);
        set(std::string("e_lmf=") + spread);
        Cbiquad want;
        // The ends of the spread range are -12.3 and +12.3 dB on one low shelf. This section is
        // stored in the ALT word order, unlike the tape filters.
        want.ls6(341.6f, spread[0] == '-' ? -12.3f : 12.3f, BQ_LAYOUT_ALT);
        for (int k = 0; k < 5; ++k)
        {
            EXPECT_EQ(cd(266 + 2 * k), want.c[k]) << k;
            EXPECT_EQ(cd(267 + 2 * k), want.c[k]) << k;
        }
    }
    set("e_on=0,e_bass=100,e_mid=50,e_high=20,e_mlvl=100,e_m=100,e_st=-100,e_stlvl=100");
    // With the stage off these words are 0 although all three gains are set; once it is on they
    // hold the settings as squared fractions: 0.2 * 0.2 = 0.04, 1 and 0.5 * 0.5 = 0.25.
    for (int i = 254; i < 260; ++i) EXPECT_EQ(cd(i), 0.0f) << i;
    EXPECT_EQ(cd(282), 0.0f);
    EXPECT_EQ(cd(286), 1.0f);
    EXPECT_EQ(cd(212), 1.0f);
    EXPECT_EQ(cd(260), 1.0f);
    // B is 0.6225 * 3.500675 = 2.179. The two pans are set fully to opposite sides, which leaves
    // one word of each pair at 0. These levels are worked out even while the stage is off.
    const float B = 0.1314f * 0.6225f + 3.369275f * 0.6225f;
    EXPECT_FLOAT_EQ(cd(276), 0.0f);
    EXPECT_FLOAT_EQ(cd(277), B);
    EXPECT_FLOAT_EQ(cd(280), 4.0f * 0.6225f);
    EXPECT_FLOAT_EQ(cd(281), 0.0f);
    set("e_on=1");
    EXPECT_FLOAT_EQ(cd(254), 0.04f);
    EXPECT_FLOAT_EQ(cd(256), 1.0f);
    EXPECT_FLOAT_EQ(cd(258), 0.25f);
    EXPECT_EQ(cd(283), 1.0f);
    EXPECT_EQ(cd(287), 0.0f);
}

TEST_F(FxModel, MasteringLimiterStage)
{
    for (float rate : {48000.0f, 44100.0f})
    {
        SCOPED_TRACE(rate);
        use("*MASTER*", rate);
        set("l_knee=0,l_on=1,l_gout=-0.5,l_gin=6,l_sqz=40,l_again=0,l_att=0.5,l_rel=20");
        // This word is the reciprocal of the knee word at 66. At knee 0 that would divide by zero,
        // so 256 stands in; at knee 10 it is 1 / 0.0519 = 19.27.
        EXPECT_EQ(cf(64), 256.0f);
        EXPECT_EQ(cf(65), 256.0f);
        EXPECT_EQ(cf(66), 0.0f);
        // The gains fit 18 dB of headroom: 6 - 18 = -12 dB going in and -0.5 + 18 = 17.5 dB coming
        // out, a net 5.5 dB.
        EXPECT_NEAR(cd(288), lin(-12.0f), 1e-6f);
        EXPECT_EQ(cd(294), 0.0f);
        EXPECT_NEAR(cd(296), lin(17.5f), 1e-4f);
        EXPECT_FLOAT_EQ(cf(114), 0.6f);
        EXPECT_FLOAT_EQ(cf(117), 0.7f);
        EXPECT_EQ(cf(76), 0.0f);
        // Both time words fit 1 / (seconds * rate) with the settings in milliseconds: a release of
        // 20 gives 50 / rate, an attack of 0.5 gives 2000 / rate.
        EXPECT_FLOAT_EQ(cf(80), 50.0f / rate);
        EXPECT_FLOAT_EQ(cf(83), 2000.0f / rate);
        set("l_knee=10,l_on=0,l_again=1");
        EXPECT_FLOAT_EQ(cf(66), 0.05190504f);
        EXPECT_FLOAT_EQ(cf(64), 1.0f / 0.05190504f);
        // Off, the words at 294 and 295 go to 1 and the output gain at 296 and 297 to 0, while the
        // input gain keeps its value.
        EXPECT_EQ(cd(294), 1.0f);
        EXPECT_EQ(cd(295), 1.0f);
        EXPECT_EQ(cd(296), 0.0f);
        EXPECT_EQ(cd(297), 0.0f);
        EXPECT_NEAR(cd(289), lin(-12.0f), 1e-6f);
        EXPECT_EQ(cf(77), 1.0f);
    }
}

} // namespace
