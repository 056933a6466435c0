/*
 * Checks the C5-CMB, DEQ3, SPKMAN and V-IMG models: slots and defaults, filter and dynamics words,
 * and initial loads. Controls are set by name and the resulting words read from the coefficient
 * and constant arrays, or from posts where the order or extent of an update matters. Crossovers
 * and band-pass filters are compared with designs made here, other words with formulas or measured
 * constants. Most tests keep changing one loaded model, so later checks build on earlier settings.
 */
#include "model/dynamics_eq/dspmath_biquad.h"
#include "model/fx_model_posts.h"

#include <cmath>

namespace
{
using vexotest::FxArea;
using vexotest::FxModel;
using vexotest::FxPost;

TEST_F(FxModel, CombinatorFamilySlotsAndDefaults)
{
    struct Case
    {
        const char* code;
        const char* preset;
        const char* labels;
    };
    // Adjacent string literals are joined with nothing between them, so a break may fall inside a
    // key such as width_1. A comma that separates two entries has to be inside one of the
    // literals.
    const Case cases[] = {
        {"C5-CMB",
         "thr=0,gain=0,ratio=2.5,slope=48,bandsel=3,att=5,rel=500,arel=1,sbc=5,sbcon=1,thr_1=0,thr_2=0,thr_3="
         "0,thr_4=0,"
         "thr_5=0,gain_1=0,gain_2=0,gain_3=0,gain_4=0,gain_5=0,byp_1=0,byp_2=0,byp_3=0,byp_4=0,byp_5=0,width_"
         "1=0,"
         "width_2=0,width_3=0,width_4=0,width_5=0,mix=100,$bdsolo=0",
         "THR,GAIN,RATIO,SLOPE,BAND SELECT,ATTACK,RELEASE,AUTO REL,SBC SPEED,SBC "
         "ON,1-THR,2-THR,3-THR,4-THR,5-THR,1-"
         "GAIN,2-GAIN,3-GAIN,4-GAIN,5-GAIN,1-BYP,2-BYP,3-BYP,4-BYP,5-BYP,1-WIDTH,2-WIDTH,3-WIDTH,4-WIDTH,5-"
         "WIDTH,MIX,"
         "BAND SOLO"},
        {"DEQ3",
         "1-thr=-20,1-ratio=2,1-att=50,1-rel=300,1-filt=bp,1-g=0,1-f=150,1-q=1,1-mode=high,2-thr=-20,2-ratio="
         "2,2-att=50,"
         "2-rel=300,2-filt=bp,2-g=0,2-f=800,2-q=1,2-mode=high,3-thr=-20,3-ratio=2,3-att=50,3-rel=300,3-filt="
         "bp,3-g=0,3-"
         "f=4000,3-q=1,3-mode=high",
         "1-THR,1-RATIO,1-ATT,1-REL,1-FILTER,1-GAIN,1-FREQ,1-Q,1-MODE,2-THR,2-RATIO,2-ATT,2-REL,2-FILTER,2-"
         "GAIN,2-FREQ,"
         "2-Q,2-MODE,3-THR,3-RATIO,3-ATT,3-REL,3-FILTER,3-GAIN,3-FREQ,3-Q,3-MODE"},
        {"SPKMAN",
         "hpf=100,hptype=flat,lpf=2000,lptype=flat,tiltf=1000,tiltg=0,phase=0,invert=0,dist=0,pos=0,dyneq=0,"
         "deqthr=-20,"
         "deqratio=2,deqatt=50,deqrel=300,deqfilt=bp,deqg=0,deqf=1000,deqq=1,deqmode=high,lim=0,limthr=0,"
         "limrms=1,"
         "limrel=150",
         "HP FREQ,HP TYPE,LP FREQ,LP TYPE,TILT F,TILT,PHASE,INVERT,DIST,POS,DYN "
         "EQ,THR,RATIO,ATTACK,RELEASE,FILTER,GAIN,"
         "FREQ,Q,MODE,LIMITER,LIM THR,LIMRMS,RELEASE"},
        {"V-IMG", "wid=0,st=75,g=0,mode=K-STEREO,deep=0", "WIDTH,STEREO,GAIN,MODE,DEEP"},
    };
    for (const Case& c : cases)
        for (int u : {0, 8})
        {
            SCOPED_TRACE(std::string(c.code) + " unit " + std::to_string(u));
            use(c.code, 44100.0f, u);
            expectDefaults(c.preset, c.labels);
        }
}

TEST_F(FxModel, CombinatorCrossoversRatioAndStereoWords)
{
    for (float rate : {48000.0f, 44100.0f})
    {
        SCOPED_TRACE(rate);
        use("C5-CMB", rate);
        // Widths 0: crossovers at 20 x 10^(0.6 n).
        set("mix=99");
        for (int n = 0; n < 4; ++n)
        {
            // With equal widths each of the five bands gets 0.6 of the three decades above 20 Hz,
            // which puts the crossovers near 79.6, 317, 1262 and 5024 Hz.
            const float F = 20.0f * static_cast<float>(std::pow(10.0, 0.6 * (n + 1)));
            Cbiquad hp, lp;
            // 0.541196108 and 1.30656302 are the two Q values of a fourth-order Butterworth
            // filter. Each crossover takes 40 words; the high-pass is checked with the lower Q at
            // its start and the low-pass with the higher one from word 30.
            hp.hp12(F, 0.541196108f, BQ_LAYOUT_ALT);
            lp.lp12(F, 1.30656302f, BQ_LAYOUT_ALT);
            for (int i = 0; i < 5; ++i)
            {
                EXPECT_NEAR(cd(40 * n + 2 * i), hp.c[i], 1e-6f) << n << " " << i;
                EXPECT_NEAR(cd(40 * n + 30 + 2 * i), lp.c[i], 1e-6f) << n << " " << i;
            }
        }
        // Every odd word equals the even one before it, in both arrays.
        ASSERT_EQ(posts.size(), 2u);
        // at() also fails for a word that was not posted, so these loops prove that all 204 and
        // 132 words went out.
        for (int i = 0; i < 204; i += 2) EXPECT_EQ(cdWords.at(i), cdWords.at(i + 1)) << i;
        for (int i = 0; i < 132; i += 2) EXPECT_EQ(cfWords.at(i), cfWords.at(i + 1)) << i;
        EXPECT_EQ(cfInt(122), -4);
    }

    // Width 50 on band 1 alone moves crossover 1 to 20 x 10^(9/7).
    set("width_1=50,slope=24");
    Cbiquad hp;
    // 10^(9/7) puts the crossover near 386 Hz. Band 1 then spans 9/7 of a decade, which leaves 3/7
    // for each of the other four if they share the rest of the three decades equally.
    hp.hp6(20.0f * static_cast<float>(std::pow(10.0, 9.0 / 7.0)), BQ_LAYOUT_ALT);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(cd(10 + 2 * i), hp.c[i], 1e-6f) << i;

    struct Ratio
    {
        const char* r;
        float word;
    };
    for (const Ratio& r : {Ratio{"2.5", -0.9478f}, Ratio{"7", -1.50219679f}, Ratio{"100", -1.70906365f}})
    {
        SCOPED_TRACE(r.r);
        set(std::string("ratio=") + r.r);
        for (int j = 0; j < 5; ++j) EXPECT_NEAR(cd(162 + 8 * j), r.word, 1e-4f) << j;
    }
}

TEST_F(FxModel, CombinatorBandPowerBypassAndSolo)
{
    use("C5-CMB");
    // The two power words of band j for the level g and the exponent q.
    const auto expectPower = [&](int j, float g, float q)
    {
        // j counts bands from 0, while the control names count from 1.
        SCOPED_TRACE(j);
        EXPECT_FLOAT_EQ(cf(4 * j), static_cast<float>(std::exp(q) * 2.16222564e-12));
        EXPECT_FLOAT_EQ(cf(4 * j + 2), 8.6761558f - 0.1029353f * g);
    };
    set("thr=-40,thr_2=-10,byp_3=1,thr_3=-10,thr_1=5");
    // Band 2 below -40 dB, band 3 bypassed (0 dB), band 1 at -35 dB.
    expectPower(1, -18, -2.11683276f);
    // g is the band's level plus 22: -40 gives -18, the bypassed 0 gives 22 and -35 gives -13. For
    // band 2 the sum of -40 and -10 is -50, but the level is held at -40.
    expectPower(2, 22, 2.58724004f);
    expectPower(0, -13, 0.11760182f * -13);

    set("$bdsolo=1,bandsel=3,slope=24");
    // The output words of the five bands are 8 apart. With a slope of 24 the soloed third band is
    // expected inverted; with 48 it is positive again.
    const std::vector<float> solo24 = {cd(168), cd(176), cd(184), cd(192), cd(200)};
    EXPECT_EQ(solo24, (std::vector<float>{0, 0, -1, 0, 0}));
    set("slope=48");
    EXPECT_EQ(cd(184), 1.0f);
    set("$bdsolo=0");
    EXPECT_EQ((std::vector<float>{cd(168), cd(200)}), (std::vector<float>{1, 1}));
}

TEST_F(FxModel, TripleDeqBandBlocks)
{
    use("DEQ3");
    // Mode high, THR -20, RATIO 2.
    EXPECT_NEAR(cf(24), 25.0f / 6, 1e-5f);
    EXPECT_NEAR(cf(28), 15.0f / 6, 1e-5f);
    EXPECT_NEAR(cf(26), -1.0f, 1e-6f);
    EXPECT_NEAR(cf(18), 0.3f, 1e-6f);
    EXPECT_EQ(cf(14), 1.0f);

    // A band-2 slot writes band 2's words only.
    set("2-g=-6");
    // Leaves out posts to other areas, so that the three ranges of band 2 can be checked by
    // position.
    std::vector<FxPost> sent;
    for (const FxPost& p : posts)
        if (p.area != FxArea::other) sent.push_back(p);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].area, FxArea::cf);
    EXPECT_EQ(sent[0].first, 70u);
    EXPECT_EQ(sent[0].count, 22);
    EXPECT_EQ(sent[1].first, 110u);
    EXPECT_EQ(sent[1].count, 2);
    EXPECT_EQ(sent[2].area, FxArea::cd);
    EXPECT_EQ(sent[2].first, 10u);
    EXPECT_EQ(sent[2].count, 10);
    // A negative gain halves the band-pass Q.
    Cbiquad bp;
    // Slots 15 and 16 are 2-FREQ and 2-Q, as each band has nine slots. Their stored values are
    // used because a slot may hold the nearest step instead of the number typed.
    bp.hqbp(unit()->slots[15]->value, unit()->slots[16]->value / 2, BQ_LAYOUT);
    EXPECT_EQ(section(10), std::vector<float>(bp.c, bp.c + 5));
    // The word holds the linear gain minus one, so 0 dB would be 0 and -6 dB is about -0.499.
    EXPECT_NEAR(cf(110), std::pow(10.0f, -6.0f / 20.0f) - 1.0f, 1e-6f);

    set("1-mode=low");
    EXPECT_EQ(cf(14), -1.0f);
    EXPECT_NEAR(cf(24), -15.0f / 6, 1e-5f);
}

TEST_F(FxModel, SpeakerManagerDelaysLimiterAndDynamicEq)
{
    use("SPKMAN");
    set("dist=1,pos=-2");
    // The figures fit metres at 343 m/s and 48 kHz, cut to whole samples and then doubled: 1 m is
    // 139.9 samples, giving 2 * 139 = 278, and 3 m is 419.8, giving 838. A negative POS adds its
    // size to DIST on the second side.
    EXPECT_EQ(cfInt(2), 278);
    EXPECT_EQ(cfInt(3), 838);
    // POS forward delays the first side by DIST + POS.
    set("pos=5,dist=5");
    EXPECT_EQ(cfInt(2), 2 * 1399);
    EXPECT_EQ(cfInt(3), 2 * 699);

    // A type change silences the limiter threshold first, then sends the one of LIM THR.
    set("lim=1,limthr=-10");
    set("hptype=bw24");
    std::vector<FxPost> at88;
    for (const FxPost& p : posts)
        if (p.area == FxArea::cf && p.first == 88) at88.push_back(p);
    ASSERT_EQ(at88.size(), 2u);
    // 0.4152403 is 80 * 0.005190504, the same scale on which LIM THR -10 becomes 10. The order
    // matters: the filter must change while the first value is in force.
    EXPECT_FLOAT_EQ(at88[0].f(0), 0.4152403f);
    EXPECT_FLOAT_EQ(cf(88), 10 * 0.005190504f);

    // DYN EQ off: the gain word is 0 and the rest of the block is still there.
    set("dyneq=0,deqg=6");
    EXPECT_EQ(cf(62), 0.0f);
    EXPECT_EQ(cf(63), 0.0f);
    EXPECT_EQ(cf(22), 1.0f);
    set("dyneq=1");
    // DEQ GAIN was set while DYN EQ was off and must still take effect now: 6 dB is 10^0.3 - 1,
    // about 0.995.
    EXPECT_NEAR(cf(62), std::pow(10.0f, 0.3f) - 1.0f, 1e-5f);
}

TEST_F(FxModel, VelvetImagerWidth)
{
    use("V-IMG");
    set("wid=1");
    const float h = 0.120872f; // STEREO 75
    EXPECT_FLOAT_EQ(cd(1), 1.0f);
    // h splits a common level of 0.875 between words 10 and 7, about 0.106 and 0.769, so the two
    // always add up to that level.
    EXPECT_NEAR(cd(10), 0.875f * h, 1e-6f);
    EXPECT_NEAR(cd(7), 0.875f * (1 - h), 1e-6f);
    set("wid=-1");
    EXPECT_FLOAT_EQ(cd(1), 0.0f);
    EXPECT_NEAR(cd(6), 0.5f * (1 - h), 1e-6f);
    set("mode=VELVET,deep=1,st=50");
    EXPECT_EQ(cd(8), 0.0f);
    EXPECT_FLOAT_EQ(cd(9), 0.5f);
    EXPECT_EQ(cd(4), 0.5f);
}

TEST_F(FxModel, CombinatorFamilyInitialLoads)
{
    expectInitialLoad("C5-CMB", 132, 204);
    expectInitialLoad("DEQ3", 168, 30);
    expectInitialLoad("V-IMG", 192, 11);
    expectInitialLoad("SPKMAN", 118, 116);
    // Word 115 is the last of the 116 coefficients of SPKMAN, so that model has to be loaded last.
    EXPECT_EQ(cd(115), 1.0f);
}

} // namespace
