/*
 * Checks four channel-strip models, *EVEN*, *SOUL*, *VINTAGE* and *BUS*, through the constant
 * words they send. The first tests treat the strips alike: default slots and labels, which word
 * ranges each change sends, the initial load, and an EQ block that must equal its emulation's own
 * design. The rest take one section at a time and compare its words with laws written out here. A
 * test calls use() to pick a model, set() to change slots, and then reads words by index. Slots
 * keep their values from one set() to the next, so expectations often rest on earlier commands.
 */
#include "model/audio/ae_eqmodel.h"
#include "model/fx/fx_strips.h"
#include "model/fx_model_posts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
using vexotest::FxArea;
using vexotest::FxModel;
using vexotest::FxPost;
using Design = void (*)(int, ae::Ceqslots, float, unsigned, int, Cbiquad*);

// These strings are the expected defaults in command form. In each of the four, the processing
// sections are switched off.
const char* const evenPreset =
    "g_thr=-35,g_m40=0,g_hyst=6,g_range=60,g_fast=0,g_rel=350,g_on=0,eq_on=0,"
    "lf=2,lg=0,lq=low,lt=shelv,lmf=3,lmg=0,lmq=5,hmf=5,hmg=0,hmq=5,hf=7,hg=0,hq=low,ht=shelv,mix=100,"
    "d_lon=0,d_lfast=0,d_lthr=-5,d_lrec=a1,d_con=0,d_cfast=0,d_cthr=-15,d_ratio=3,d_crec=a1,d_gain=0";
const char* const soulPreset =
    "g_thr=-35,g_range=40,g_fast=0,g_hld=50,g_rel=800,g_mode=gate,g_on=0,eq_on=0,"
    "lf=2,lg=0,lmf=6,lmf3=1,lmq=5,lmg=0,hmf=3,hmf3=0,hmq=5,hmg=0,hf=8,hg=0,mix=100,"
    "d_on=0,d_thr=-10,d_ratio=3,d_rel=400,d_fast=0,d_peak=0";
const char* const vintagePreset = "d_in=-30,d_out=-27,d_att=2,d_rel=2,d_ratio=8,d_on=0,"
                                  "eq1=0,1lb=0,1latt=0,1lf=30,1hw=5,1hb=0,1hf=10k,1hatt=0,1hattf=20k,eq5=0,"
                                  "5lb=0,5lf=300,5md=0,5mf=1k,5hb=0,"
                                  "5hf=3k,l_ingain=40,l_peak=20,l_mode=comp,l_on=0";
const char* const busPreset = "w_drv=33,w_hrm=0,w_col=0,w_trim=0,w_on=0,w_mix=100,eq_on=0,"
                              "g=0,lf=35,lg=0,mf=1k6,mg=0,mq=low,hf=16k,hg=0,mix=100,"
                              "d_thr=-12,d_ratio=3,d_att=10,d_rel=auto,d_gain=0,d_on=0";

// Each section of a strip sends only its own constant words; the EQ re-sends just its block.
TEST_F(FxModel, StripSlotsDefaultsAndSends)
{
    // One command and the exact posts it must cause, in order. A post is given as area, first
    // word, word count and flag; the flag is false for these updates and true for the initial
    // load.
    struct Change
    {
        const char* set;
        std::vector<FxPost> sends;
    };
    struct Case
    {
        const char* code;
        const char* preset;
        const char* labels;
        std::vector<Change> changes;
    };
    // A change inside the EQ sends 30 words, six sections of five coefficients. Dynamics changes
    // send their section's ranges together: d_gain=3 on *EVEN* posts words 77, 95 and 31 although
    // the compressor is off. The block starts at word 1, except on *BUS*, where the colour stage
    // takes words 0 to 12 and the EQ starts at 14.
    const Case cases[] = {
        {"*EVEN*",
         evenPreset,
         "THR,HYST,RANGE,RELEASE,FAST,THR -40,G-ON,EQ-ON,,,,,,,,,,,,,,,EQMIX,LIM ON,LIM THR,LIM REC,LIM "
         "FAST,CMP ON,CMP "
         "THR,RATIO,CMP REC,CMP FAST,GAIN",
         {{"g_on=1", {{FxArea::cf, 40, 1, false}, {FxArea::cf, 48, 10, false}, {FxArea::cf, 63, 3, false}}},
          {"lg=3", {{FxArea::cf, 1, 30, false}}},
          {"mix=50", {{FxArea::cf, 1, 30, false}}},
          {"d_gain=3",
           {{FxArea::cf, 77, 2, false}, {FxArea::cf, 95, 20, false}, {FxArea::cf, 31, 1, false}}}}},
        {"*SOUL*",
         soulPreset,
         "G-THR,G-RANGE,G-HOLD,G-REL,G-FAST,G-MODE,G-ON,EQ-ON,,,,,,,,,,,,,EQMIX,D-ON,D-THR,D-RATIO,D-FAST,D-"
         "REL,D-PEAK",
         {{"g_hld=100", {{FxArea::cf, 50, 5, false}, {FxArea::cf, 60, 2, false}}},
          {"hg=-4", {{FxArea::cf, 1, 30, false}}},
          {"d_peak=1", {{FxArea::cf, 81, 12, false}}}}},
        {"*VINTAGE*",
         vintagePreset,
         "INPUT,OUTPUT,ATTACK,RELEASE,RATIO,D-ON,,,,,,,,,,,,,,,,,GAIN,PEAK,MODE,LVL-ON",
         {{"d_in=-20", {{FxArea::cf, 40, 3, false}, {FxArea::cf, 49, 8, false}}},
          {"1lb=5", {{FxArea::cf, 1, 30, false}}},
          {"l_peak=30", {{FxArea::cf, 66, 2, false}, {FxArea::cf, 86, 1, false}}}}},
        {"*BUS*",
         busPreset,
         "DRIVE,HARM,COLOR,W-TRIM,W-MIX,W-ON,EQ-ON,,,,,,,,,EQMIX,THR,RATIO,ATTACK,RELEASE,GAIN,D-ON",
         {{"w_col=0.5", {{FxArea::cf, 0, 13, false}}},
          {"mg=2", {{FxArea::cf, 14, 30, false}}},
          {"d_on=1", {{FxArea::cf, 58, 11, false}, {FxArea::cf, 77, 1, false}}}}},
    };
    for (const Case& c : cases)
        for (int u : {0, 8})
        {
            SCOPED_TRACE(std::string(c.code) + " unit " + std::to_string(u));
            use(c.code, 44100.0f, u);
            // The EQ emulations' labels (the empty items) are theirs to check; the strips' around them here.
            std::string labels;
            // Index of the slot that the current label belongs to. It advances with each comma, so
            // empty items keep the count aligned: in *EVEN* the first empty item is slot 8, where
            // the EQ's slots begin.
            size_t i = 0;
            for (std::string::size_type p = 0, q; p <= std::string(c.labels).size(); p = q + 1, ++i)
            {
                const std::string all = c.labels;
                // find() returns npos for the last item, which is cut to the length here; p then
                // becomes length + 1 and ends the loop.
                q = std::min(all.find(',', p), all.size());
                const std::string item = all.substr(p, q - p);
                // An empty item takes the slot's own label, so the comparison cannot fail on it.
                labels += (i > 0 ? "," : "") +
                          (item.empty() ? std::string(unit()->slots[i]->longName.load()) : item);
            }
            // Must come before the changes, which move the slots away from their defaults.
            expectDefaults(c.preset, labels);
            for (const Change& ch : c.changes)
            {
                SCOPED_TRACE(ch.set);
                set(ch.set);
                expectSends(ch.sends);
            }
        }
}

// alginit() must load a strip's words in a single post that starts at word 0. Each EQ section
// starts as a pass-through, with coefficient 1 at 1 and the other four at 0, so the audio is
// unfiltered until a design replaces it.
TEST_F(FxModel, StripInitialLoads)
{
    struct Case
    {
        const char* code;
        // Number of words in the load, and the word where the EQ block starts.
        int count, eq;
        std::vector<std::pair<int, float>> named;
    };
    const Case cases[] = {
        {"*EVEN*",
         115,
         1,
         {{0, 1.0f}, {31, 1.0f}, {107, 1.0f}, {108, 1.0f}, {113, 1.6666667e-5f}, {114, 1.6666667e-5f}}},
        {"*SOUL*", 128, 1, {{0, 1.0f}}},
        {"*VINTAGE*", 88, 1, {{0, 1.0f}}},
        {"*BUS*",
         79,
         14,
         {{0, 1.0f},
          {1, 1.0f},
          {4, 1.0f},
          {5, 0.0f},
          {8, 1.84082f},
          {9, -1.620589f},
          {10, 1.290433f},
          {11, -0.5076616f},
          {13, 0.0f}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        use(c.code);
        alginit();
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0].area, FxArea::cf);
        EXPECT_EQ(posts[0].first, 0u);
        EXPECT_EQ(posts[0].count, c.count);
        EXPECT_TRUE(posts[0].flag);
        // For *EVEN* the ones fall on words 2, 7, 12, 17, 22 and 27; for *BUS* on 15, 20 and so
        // on.
        for (int k = 0; k < 6; ++k)
            for (int j = 0; j < 5; ++j) EXPECT_EQ(posts[0].f(c.eq + 5 * k + j), j == 1 ? 1.0f : 0.0f) << k;
        for (const auto& [i, v] : c.named) EXPECT_EQ(posts[0].f(i), v) << i;
    }
    use("*EVEN*");
    alginit();
    // These words hold integers, not floats, so the raw bits are compared.
    EXPECT_EQ(posts[0].words[77], 0xBB47Eu);
    EXPECT_EQ(posts[0].words[78], 0xBB4F2u);
    use("*SOUL*");
    alginit();
    EXPECT_EQ(posts[0].words[73], 12u);
}

// The EQ block is the emulation's design over the strip's EQ slots at EQMIX, or at 0 when off.
TEST_F(FxModel, StripEqBlocksFollowTheirEmulation)
{
    struct Case
    {
        const char* code;
        Design design;
        // Index of the first EQ slot within the strip, and the first word of the block.
        int slot, block;
        const char* set;
        float mix;
    };
    // mix is the expected scale: EQMIX divided by 100, so 125 gives 1.25. With eq_on=0 it is 0
    // although EQMIX still stands at 50 or 80. *VINTAGE* has no EQMIX slot and uses 1.
    const Case cases[] = {
        {"*EVEN*", ae::eq_parchg_neve88rs, 8, 1, "lg=6,hmg=-4,eq_on=1,mix=50", 0.5f},
        {"*EVEN*", ae::eq_parchg_neve88rs, 8, 1, "lg=6,hmg=-4,eq_on=0,mix=50", 0.0f},
        {"*SOUL*", ae::eq_parchg_ssl_g, 8, 1, "lg=6,hmg=-4,eq_on=1,mix=125", 1.25f},
        {"*VINTAGE*", ae::eq_parchg_pultec_duo, 6, 1, "eq1=1,1lb=6,eq5=1,5md=4", 1.0f},
        {"*BUS*", ae::eq_parchg_neve84, 7, 14, "lg=6,mg=-4,eq_on=1,mix=80", 0.8f},
        {"*BUS*", ae::eq_parchg_neve84, 7, 14, "lg=6,mg=-4,eq_on=0,mix=80", 0.0f},
    };
    for (const Case& c : cases)
        for (float rate : {48000.0f, 44100.0f})
        {
            SCOPED_TRACE(std::string(c.code) + " " + c.set + " " + std::to_string(rate));
            use(c.code, rate);
            set(c.set);
            Cbiquad want[6];
            // Called after set() because it reads the live slots. The comparison is exact, so the
            // strip must have used the same design, the same slots and the same mix.
            c.design(0, unit()->slots + c.slot, c.mix, 1, ae::EQU_CHANNEL, want);
            for (int k = 0; k < 6; ++k)
                for (int j = 0; j < 5; ++j) EXPECT_EQ(cf(c.block + 5 * k + j), want[k].c[j]) << k << " " << j;
        }
}

// Release word 78 adds 0x24 for an automatic compressor release and 0x48 for the limiter's.
TEST_F(FxModel, EvenDynamicsWords)
{
    struct Case
    {
        const char* set;
        uint32_t w77, w78;
        float w107, w108, w111, w112, w113, w114;
    };
    // Word 77 moves by 0x10 for each ratio step: 1.5, 2, 4 and 6 are 0, 1, 3 and 4 steps above
    // 0xBB47E. Word 78 starts at 0xBB4CE with fixed release times, and only the a2 setting adds to
    // it: a2 on the compressor gives 0xBB4F2, on the limiter 0xBB516, on both 0xBB53A. Words 107
    // and 108 are 1 for a1 and a2 alike, and words 111 and 112 carry a time only for a fixed
    // release.
    const Case cases[] = {
        {"d_crec=a2,d_lrec=a1,d_ratio=1.5", 0xBB47E, 0xBB4F2, 1, 1, 0, 0, 8.333333e-6f, 1.6666667e-5f},
        {"d_crec=a2,d_lrec=a2,d_ratio=6", 0xBB4BE, 0xBB53A, 1, 1, 0, 0, 8.333333e-6f, 8.333333e-6f},
        {"d_crec=a1,d_lrec=a2,d_ratio=2", 0xBB48E, 0xBB516, 1, 1, 0, 0, 1.6666667e-5f, 8.333333e-6f},
        {"d_crec=100,d_lrec=800,d_ratio=4", 0xBB4AE, 0xBB4CE, 0, 0, 4.1666666e-5f, 7.6923079e-6f,
         8.333333e-6f, 8.333333e-6f},
    };
    use("*EVEN*");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.set);
        set(c.set);
        EXPECT_EQ(static_cast<uint32_t>(cfInt(77)), c.w77);
        EXPECT_EQ(static_cast<uint32_t>(cfInt(78)), c.w78);
        EXPECT_EQ(cf(107), c.w107);
        EXPECT_EQ(cf(108), c.w108);
        EXPECT_FLOAT_EQ(cf(111), c.w111);
        EXPECT_FLOAT_EQ(cf(112), c.w112);
        EXPECT_FLOAT_EQ(cf(113), c.w113);
        EXPECT_FLOAT_EQ(cf(114), c.w114);
    }
    // Make-up gain only with the compressor on; the thresholds are 0 with their switch off.
    set("d_con=0,d_gain=12,d_lon=1,d_lthr=-1");
    // The gain of 12 must have no effect while the compressor is off, so the word is exactly 1.
    EXPECT_EQ(cf(31), 1.0f);
    EXPECT_EQ(cf(95), 0.0f);
    EXPECT_NEAR(cf(96), std::pow(10.0f, -20.0f / 20.0f), 1e-7f);
    set("d_con=1,d_cthr=-35,d_lon=0,d_cfast=1,d_lfast=1");
    // d_gain was not set again: the 12 dB from the command before take effect now that the
    // compressor is on, a factor of about 3.98.
    EXPECT_NEAR(cf(31), std::pow(10.0f, 12.0f / 20.0f), 1e-5f);
    EXPECT_NEAR(cf(95), std::pow(10.0f, 24.0f / 20.0f), 1e-5f);
    EXPECT_EQ(cf(96), 0.0f);
    EXPECT_FLOAT_EQ(cf(109), 0.0017857143f);
    EXPECT_FLOAT_EQ(cf(110), 0.000625f);
}

// Covers the gate of *EVEN* at two rates. Words such as 40, 48, 54 and 64 are the same at both;
// those expected with k or f scale inversely with the sample rate.
TEST_F(FxModel, EvenGateWords)
{
    for (float rate : {48000.0f, 44100.0f})
    {
        SCOPED_TRACE(rate);
        use("*EVEN*", rate);
        // k is 8 at 48 kHz and about 8.71 at 44.1 kHz; f is then about 166.7 and 181.4.
        const float k = 384000.0f / rate, f = 20.833334f * k;
        set("g_thr=-40,g_range=60,g_hyst=0,g_rel=100,g_fast=1,g_m40=1,g_on=1");
        EXPECT_FLOAT_EQ(cf(40), 0.28388026f);
        EXPECT_FLOAT_EQ(cf(48), 4.92450414f + 25.0f * 0.1005449f);
        const double r = 60;
        // A fifth-degree polynomial in the range, about -5.985 at 60. Word 64 holds it directly,
        // and word 51 holds it times k * 0.0006716, about -0.0322 at 48 kHz. The large terms
        // nearly cancel, so the coefficients need all their digits.
        const double e = -0.12957311 * r + 0.00253471662 * r * r - 0.000198312922 * r * r * r +
                         5.68143486e-6 * r * r * r * r - 4.90376257e-8 * r * r * r * r * r;
        EXPECT_NEAR(cf(64), e, 1e-4);
        EXPECT_NEAR(cf(51), k * 0.0006716097 * e, 1e-6);
        EXPECT_EQ(cf(53), -1.0f);
        EXPECT_FLOAT_EQ(cf(54), -0.10229851f);
        // The release time is a divisor: with 100 at 48 kHz the word is -0.0025 / 100 * 166.7,
        // about -0.00417.
        EXPECT_FLOAT_EQ(cf(63), -0.0025f / 100.0f * f);
        EXPECT_FLOAT_EQ(cf(57), -f);
        EXPECT_FLOAT_EQ(cf(65), 1.7439425f);
        set("g_hyst=10,g_fast=0,g_m40=0,g_on=0");
        EXPECT_EQ(cf(53), 0.0f);
        // The law at a hysteresis of 10, written as its separate terms; they add up to about
        // 1.149.
        EXPECT_NEAR(cf(54), 0.914078323 + 0.08 + 0.222683079 - 0.0675906464, 1e-6);
        EXPECT_FLOAT_EQ(cf(57), -0.00018f * f);
        EXPECT_FLOAT_EQ(cf(40), 0.0029910635f);
        EXPECT_EQ(cf(65), 0.0f);
    }
}

TEST_F(FxModel, SoulGateWords)
{
    struct Case
    {
        float rate;
        int hold;
    };
    // The hold is counted at an eighth of the sample rate: 50 ms gives 50 * 48000 / 8000 = 300,
    // and at 44.1 kHz 275.625 is cut to 275.
    for (const Case c : {Case{48000.0f, 300}, Case{44100.0f, 275}})
    {
        SCOPED_TRACE(c.rate);
        use("*SOUL*", c.rate);
        set("g_hld=50,g_mode=gate,g_thr=-20,g_on=1,g_range=40,g_fast=1,g_rel=400");
        // The slot's nearest step to 50 ms; the law itself at exactly 50 ms below.
        EXPECT_EQ(cfInt(54), static_cast<int>(unit()->slots[2]->value * c.rate / 8000.0));
        {
            // Stores exactly 50 in the slot, past the rounding to steps that a command applies,
            // and then calls the strip's update by hand.
            unit()->slots[2]->value.store(50.0f);
            // The update works on the model's word arrays, so the lock is held for the call; it is
            // released at the end of the block, before settle().
            const juce::ScopedLock guard(unit()->modelLock);
            ae::fx_parchg_soulchannel(0, unit()->slots, 0x10, unit()->cf, unit()->cd, unit()->tbl);
        }
        settle();
        EXPECT_EQ(cfInt(54), c.hold);
        const float gate = cf(51);
        // 0.11512924 is ln(10) / 20, the factor from decibels to natural-log units. At a threshold
        // of -20 the word is about -2.993.
        EXPECT_FLOAT_EQ(gate, -10.0f * 0.11512924f - 1.84206792f);
        EXPECT_FLOAT_EQ(cf(50), 0.39143947f);
        EXPECT_FLOAT_EQ(cf(52), -129.84254f);
        EXPECT_FLOAT_EQ(cf(53), 40.0f * -0.19856825f);
        EXPECT_NEAR(cf(60), 1.0 - std::exp(-2200.0 / c.rate / 0.02425), 1e-6);
        // Read back from the slot, since the release actually set may be a step near 400.
        const double rel = unit()->slots[3]->value;
        EXPECT_NEAR(cf(61), 1.0 - std::exp(-2200.0 / c.rate / (rel * 0.442 * 0.125)), 1e-7);
        set("g_mode=exp,g_on=0,g_fast=0");
        // Expander mode raises the threshold word by 2 dB, about 0.23. The word is still computed
        // with the gate off, while words 50 and 53 go to 0.
        EXPECT_NEAR(cf(51) - gate, 2.0f * 0.11512924f, 1e-5f);
        EXPECT_EQ(cf(50), 0.0f);
        EXPECT_FLOAT_EQ(cf(52), -1.2407176f);
        EXPECT_EQ(cf(53), 0.0f);
        EXPECT_NEAR(cf(60), 1.0 - std::exp(-2200.0 / c.rate / 0.41), 1e-7);
    }
}

// Follows one chain of commands, so each block below inherits the slots set above it.
TEST_F(FxModel, SoulCompressorWords)
{
    use("*SOUL*");
    // An eighth of 48000, the same update rate that the gate's hold count uses. Time constants in
    // seconds times t are counts of updates.
    const double t = 6000.0;
    set("d_on=1,d_thr=6,d_ratio=2,d_peak=0,d_fast=0");
    // A value in a command picks the nearest ratio value: 2, labelled "1.7:1".
    ASSERT_STREQ(unit()->slots[23]->getString(false), "1.7:1");
    // Slope for ratio 2: 1 - 1/2 = 0.5.
    const double b = 1.0 - 1.0 / 2.0;
    EXPECT_FLOAT_EQ(cf(91), static_cast<float>(b));
    EXPECT_FLOAT_EQ(cf(81), 6.0f * 7.0f / 60.0f - 12.5f);
    EXPECT_EQ(cf(92), 0.0f);
    EXPECT_FLOAT_EQ(cf(89), static_cast<float>(std::exp(-1.0 / (3.3e-6 * 10000 * t)) - 1.0));
    EXPECT_EQ(cf(82), 0.0f);
    EXPECT_EQ(cf(87), 0.0f);
    // theta is about 0.0421, which makes word 83 about 0.919. Word 82 uses the same theta later,
    // once d_peak is on.
    const double theta = std::tan(252.45838567544 / t);
    EXPECT_FLOAT_EQ(cf(83), static_cast<float>(-(theta - 1) / (theta + 1)));

    set("d_thr=-30");
    // H combines g and 1000 * F like parallel resistors, about 909.1. P is 0, so H / (H + P) is 1
    // and word 92 is -2.5 * -0.011292, about 0.0282.
    const double F = 1.0, P = 0.0, g = 10000.0, H = 1.0 / (1.0 / g + 1.0 / (1000.0 * F));
    EXPECT_FLOAT_EQ(cf(92), static_cast<float>((-5 * H / (H + P)) * 10000 * b / g * -0.011292016806722689));

    // With the release knob at its start: U = 25.
    set("d_rel=100");
    // 1e-4 is 1 / 10000, so A is U in parallel with 10000, plus V: 24.94 + 20000. W is V in
    // parallel with 10000, plus U: 6666.67 + 25. Words 86 and 88 then come to about 0.5006 and
    // 0.5019, and words 84 and 85 use A and W as the resistances of two time constants.
    const double U = 25.0, V = 20000.0, A = 1.0 / (1.0 / U + 1e-4) + V, W = 1.0 / (1.0 / V + 1e-4) + U;
    EXPECT_NEAR(cf(86), (10000 * U / (U + 10000)) / A + 10000 / A, 1e-6);
    EXPECT_NEAR(cf(88), U / W + 1e8 / ((V + 10000) * W), 1e-6);
    EXPECT_NEAR(cf(84), std::exp(-1.0 / (3.3e-6 * A * t)) - 1.0, 1e-7);
    EXPECT_NEAR(cf(85), std::exp(-1.0 / (2.2e-5 * W * t)) - 1.0, 1e-7);

    set("d_peak=1,d_fast=1,d_on=0");
    // With the compressor off the slope is 0 and words 86 and 88 become 1, while the d_fast and
    // d_peak words below are still computed.
    EXPECT_EQ(cf(91), 0.0f);
    EXPECT_EQ(cf(86), 1.0f);
    EXPECT_EQ(cf(88), 1.0f);
    EXPECT_EQ(cf(85), 0.0f);
    EXPECT_FLOAT_EQ(cf(90), static_cast<float>(std::exp(-1.0 / (2.2e-5 * 291.26212 * t)) - 1.0));
    EXPECT_FLOAT_EQ(cf(87), static_cast<float>(-4.6631 / t));
    EXPECT_FLOAT_EQ(cf(82), static_cast<float>(1 / (theta + 1)));
    EXPECT_FLOAT_EQ(cf(84), static_cast<float>(std::exp(-1.0 / (0.1089 * t)) - 1.0));
    // The detector's code word is not re-sent.
    EXPECT_FALSE(sentCf(73));
}

// The compressor part runs at two rates, but only words 49 and 50 depend on the rate. The leveler
// part after the loop goes on with the strip as the 44.1 kHz pass left it.
TEST_F(FxModel, VintageCompressorAndLevelerWords)
{
    for (float rate : {48000.0f, 44100.0f})
    {
        SCOPED_TRACE(rate);
        use("*VINTAGE*", rate);
        set("d_on=0,d_out=0,d_in=0,d_ratio=4,d_att=1,d_rel=7");
        // -1 stands in word 56 while the compressor is off; once it is on, the word carries the
        // output gain.
        EXPECT_EQ(cf(56), -1.0f);
        EXPECT_FLOAT_EQ(cf(40), 16.373f);
        EXPECT_FLOAT_EQ(cf(41), 6.8f);
        EXPECT_FLOAT_EQ(cf(42), 0.2108f);
        EXPECT_FLOAT_EQ(cf(55), 0.001f);
        EXPECT_EQ(cf(51), 0.0f);
        EXPECT_NEAR(cf(49), 1.0 - std::exp(-2200.0 / rate / (0.375 * 616.5)), 1e-7);
        EXPECT_NEAR(cf(50), std::exp(-2200.0 / rate / (0.375 * 61.16)), 1e-6);
        set("d_on=1,d_out=-6,d_ratio=all,d_att=7,d_rel=4");
        EXPECT_FLOAT_EQ(cf(40), 2 * 16.373f);
        // The doubled input factor of word 40 enters here too: 63 * 0.5012 * 32.746 is about 1034.
        EXPECT_NEAR(cf(56), 63 * std::pow(10.0, -6.0 / 20) * 2 * 16.373, 1e-3);
        EXPECT_FLOAT_EQ(cf(41), 37.6f);
        EXPECT_FLOAT_EQ(cf(42), 2.632f);
        EXPECT_FLOAT_EQ(cf(55), 0.0014f);
        EXPECT_FLOAT_EQ(cf(51), -0.0022f);
        EXPECT_NEAR(cf(49), 1.0 - std::exp(-2200.0 / rate / (0.375 * 50)), 1e-7);
        EXPECT_NEAR(cf(50), std::exp(-2200.0 / rate / (0.375 * 301.91)), 1e-6);
    }
    set("l_on=0,l_ingain=50,l_peak=50");
    // Switching the leveler off clears words 66 and 67 but not its gain word 86.
    EXPECT_FLOAT_EQ(cf(86), 5.289f);
    EXPECT_EQ(cf(66), 0.0f);
    EXPECT_EQ(cf(67), 0.0f);
    set("l_on=1,l_ingain=0,l_mode=lim,l_peak=0");
    // Zero is a case of its own. The gain polynomial below would give 0.0072 at 0 and the peak
    // polynomial 4.6 * 0.0653, about 0.3, so neither is evaluated for a knob at 0.
    EXPECT_EQ(cf(86), 0.0f);
    EXPECT_EQ(cf(66), 0.0f);
    EXPECT_EQ(cf(67), 0.0f);
    set("l_ingain=10,l_peak=10");
    const double G = 10, P = 10;
    // At a gain of 10 the polynomial gives about 0.8786.
    EXPECT_NEAR(cf(86),
                1.8320074e-5 * std::pow(G, 4) - 2.1538398e-7 * std::pow(G, 5) +
                    1.0040551e-9 * std::pow(G, 6) + 0.039055446 * G + 0.0072318136 + 0.0095524592 * G * G -
                    0.00063714882 * G * G * G,
                1e-5);
    EXPECT_NEAR(cf(66), 4.6 * -0.0088919501 * (0.24956041 - std::exp(0.058206493 * P)), 1e-6);
    EXPECT_NEAR(cf(67),
                4.6 * (7.1518964e-5 * std::pow(P, 4) - 7.9871776e-7 * std::pow(P, 5) +
                       3.6629453e-9 * std::pow(P, 6) + 0.065330039 - 0.013333637 * P + 0.046269505 * P * P -
                       0.002709183 * P * P * P),
                1e-4);
    set("l_mode=comp");
    EXPECT_EQ(cf(66), 0.0f);
    // Compressor mode replaces the polynomial with a logistic curve, about 12.53 at a peak setting
    // of 10, and clears word 66.
    EXPECT_NEAR(cf(67), 4.6 * 10507.83 / (7074.2257 * std::exp(-0.060642845 * P) + 1), 1e-4);
}

// Colour is a high shelf ahead of the drive that is undone after it: words 1, 2 and 4 derive from
// one section, whose gain c[1] multiplies word 0 and divides word 3. The product of the two words
// is thus independent of the colour.
TEST_F(FxModel, BusColourWords)
{
    struct Case
    {
        const char* set;
        float fc, shelf, trim;
        bool on;
    };
    // The shelf is -6 dB times the colour, and the trim is minus half the shelf: -0.5 gives 3 dB
    // and -1.5 dB. Negative colour uses 2000 Hz, zero and positive colour 500 Hz. With the stage
    // off, the gains are 0 but the frequency still follows the colour.
    const Case cases[] = {
        {"w_on=1,w_col=0", 500.0f, 0.0f, 0.0f, true},
        {"w_on=1,w_col=-0.5", 2000.0f, 3.0f, -1.5f, true},
        {"w_on=1,w_col=1", 500.0f, -6.0f, 3.0f, true},
        {"w_on=0,w_col=-0.5", 2000.0f, 0.0f, 0.0f, false},
    };
    use("*BUS*");
    set("w_drv=50,w_trim=-3,w_mix=40,w_hrm=100");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.set);
        set(c.set);
        Cbiquad b;
        b.hs6(c.fc, c.shelf, BQ_LAYOUT);
        b.trim(c.trim, BQ_LAYOUT);
        EXPECT_EQ(cf(4), b.c[4]);
        EXPECT_EQ(cf(1), -b.c[4]);
        EXPECT_EQ(cf(2), b.c[2] / b.c[1]);
        // The decibel terms add up to -13, so v is about 0.224. The factor 0.4 applied to it below
        // is the wet share for w_mix=40, and word 12 holds the dry share of 0.6.
        const float v = std::pow(10.0f, (-3.0f + 6.0f - 13.0f - 3.0f) / 20.0f);
        // With the stage off, words 0 and 12 are 1 and word 3 is 0, which leaves only the dry
        // path.
        EXPECT_NEAR(cf(0), c.on ? b.c[1] * std::pow(10.0f, 6.0f / 20.0f) : 1.0f, 1e-5f);
        EXPECT_NEAR(cf(3), c.on ? 0.4f * v / b.c[1] : 0.0f, 1e-6f);
        EXPECT_NEAR(cf(12), c.on ? 0.6f : 1.0f, 1e-6f);
    }
    EXPECT_FLOAT_EQ(cf(6), 0.2f);
    // Minus an odd polynomial at 0.2, using its powers 1, 3, 5 and 7; about -0.3556. The
    // coefficients match words 8 to 11 of the initial load to rounding, so word 7 cancels what
    // that polynomial yields at the value of word 6.
    EXPECT_FLOAT_EQ(
        cf(7), -(1.8408197f * 0.2f - 1.620589f * 0.008f + 1.2904326f * 0.00032f - 0.50766166f * 0.0000128f));
    // Past 100 % the drive's piecewise term holds at -3.3.
    set("w_on=1,w_col=0,w_drv=125,w_trim=0,w_mix=100");
    Cbiquad flat;
    flat.hs6(500.0f, 0.0f, BQ_LAYOUT);
    // The terms add up to -29.8 dB, a factor of about 0.0324, again divided by the section's own
    // gain.
    EXPECT_NEAR(cf(3), std::pow(10.0f, (-3.3f + 6.0f - 32.5f) / 20.0f) / flat.c[1], 1e-6f);
    EXPECT_NEAR(cf(0), flat.c[1] * std::pow(10.0f, 33.0f / 20.0f), 1e-4f);
    EXPECT_EQ(cf(12), 0.0f);
}

// Two settings are compared: compressor off with a fixed release, then on with the automatic one.
TEST_F(FxModel, BusCompressorWords)
{
    const double t = 6000.0;
    use("*BUS*");
    set("d_on=0,d_gain=6,d_rel=0.4,d_att=0.1,d_ratio=10");
    EXPECT_FLOAT_EQ(cf(68), -11.500092f);
    // Make-up gain of 6 dB is ignored while the compressor is off; the second command does not
    // repeat it, yet word 77 becomes about 1.995.
    EXPECT_EQ(cf(77), 1.0f);
    // Words 64 and 66 belong to the automatic release and stay 0 with a fixed one.
    EXPECT_EQ(cf(64), 0.0f);
    EXPECT_EQ(cf(66), 0.0f);
    EXPECT_FLOAT_EQ(cf(58), 15.91755f);
    EXPECT_FLOAT_EQ(cf(59), 0.77133787f);
    // A time constant in updates: 4.7e-7 * 820 * 6000 is 2.3124, so the word is 1 - exp(-0.4325),
    // about 0.351.
    EXPECT_FLOAT_EQ(cf(65), static_cast<float>(1 - std::exp(-1 / (4.7e-7 * t * 820))));
    EXPECT_FLOAT_EQ(cf(63), static_cast<float>(std::exp(-1 / (360000 * t * 4.7e-7))));
    set("d_on=1,d_thr=-40,d_rel=auto,d_att=30,d_ratio=1.5");
    // At a threshold of -40 the bracket is 4.6 + 7.36 = 11.96, and the word about 3.322.
    EXPECT_NEAR(cf(68), (4.6 + 16 * 0.46) * 0.27778, 1e-5);
    EXPECT_NEAR(cf(77), std::pow(10.0, 6.0 / 20), 1e-5);
    EXPECT_FLOAT_EQ(cf(58), 0.0f);
    EXPECT_FLOAT_EQ(cf(59), 0.03855551f);
    EXPECT_FLOAT_EQ(cf(63), static_cast<float>(std::exp(-1 / (91000 * t * 4.7e-7))));
    // Automatic release pairs the short time in word 63, 91000 * 4.7e-7 or about 0.043 s, with
    // this one of 5.1 s.
    EXPECT_FLOAT_EQ(cf(64), static_cast<float>(std::exp(-1 / (5.1 * t))));
    EXPECT_FLOAT_EQ(cf(66), static_cast<float>(1 - std::exp(-1 / (6.8e-6 * t * 270000))));
}

} // namespace
