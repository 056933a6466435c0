/*
 * Checks what input channels post to the DSP: the words, their addresses and their order, read
 * back from a recording driver. Expected addresses are rebuilt by hand as a table base plus a
 * stride per channel and slot, so a shifted layout shows up. Setup calls whose posts don't matter
 * are followed by take(), because the size checks count everything since the log was last emptied.
 * Two thread tests at the end check that filter designs and slot records stay consistent while two
 * threads work on one channel.
 */
#include "model/audio/dsp_input.h"
#include "model/dsp_posts.h"
#include "model/dynamics_eq/dspmath.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace dsp_input_test
{
using dsp::Cdsp_input;
using dsp::Cinputch;
using vexotest::DspWrite;

constexpr unsigned nullTap = 0xb36ea;

// A channel has 8 taps, 16 words apart, so channels lie 128 words apart: tap(5, 3) is the base +
// 16 * 43 = base + 688. A slot at position p sits between taps p + 1 and p + 2, which is where the
// + 1 and + 2 in the tests below come from.
unsigned tap(int ch, int t)
{
    return 0xc0398 + 16 * (8 * ch + t);
}

class InputDsp : public vexotest::DspPosts
{
protected:
    Cdsp_input in;
};

TEST_F(InputDsp, ChannelsStartInTheirDefaultOrder)
{
    for (int c : {0, 17, 39})
    {
        const Cinputch& x = *in.ch[c];
        EXPECT_EQ(x.index, c);
        EXPECT_EQ(x.tapsrc, nullTap);
        // The fifth slot skips position 4. It stays at 5 whatever the processing order says, so
        // its input is tap 6, the tap that a post insert send uses further down.
        const int positions[5] = {0, 1, 2, 3, 5};
        for (int s = 0; s < 5; ++s)
        {
            EXPECT_EQ(x.slot[s].position, positions[s]);
            EXPECT_EQ(x.slot[s].selection, 0);
            EXPECT_EQ(x.slot[s].sidechain, 0u);
        }
        for (int k = 12; k < 15; ++k)
            EXPECT_EQ(vexotest::sectionWords(&x.bq[k], 1),
                      vexotest::sectionWords(&Cdsp_input::eq_bypass[0], 1));
    }
    EXPECT_TRUE(take().empty());
    // The parallel bypass passes a sixth through each section.
    EXPECT_FLOAT_EQ(Cdsp_input::eq_bypass6[3].get(Cbiquad::B0, BQ_LAYOUT), 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(Cdsp_input::aux_bypass[1].get(Cbiquad::B0, BQ_LAYOUT_ALT), 1.0f);
}

TEST_F(InputDsp, TapSourceAndInputMatrix)
{
    in.ch[5]->tapsource(3);
    DspWrite w = one();
    EXPECT_EQ(w.address, 0xe259au + 5);
    EXPECT_EQ(w.words, std::vector<uint32_t>{tap(5, 3)});
    EXPECT_EQ(in.ch[5]->tapsrc, tap(5, 3));

    struct Case
    {
        dsp::Einmode mode;
        float trim, bal;
        bool inv;
        std::vector<float> want;
    };
    const float g6 = 1.9952623f, g3 = 1.4125376f, gm3 = 0.70794576f;
    // Trim and balance are in dB. Balance 3 takes the first input down by 3 dB and the second up
    // by 3 dB, but mono ignores it and applies only the trim. Inversion negates all four words, so
    // zeros turn into -0.0f, which still compares equal to 0. A trim of -98 means silence: the
    // factor is exactly 0, not a tiny number.
    const Case cases[] = {
        {dsp::INM_MIDSIDE, 0, 0, false, {1, -1, 1, 1}},
        {dsp::INM_MIDSIDE, 0, 0, true, {-1, 1, -1, -1}},
        {dsp::INM_MONO, 6, 3, false, {g6, 0, 0, g6}},
        {dsp::INM_STEREO, 0, 3, false, {gm3, g3, 0, 0}},
        {dsp::INM_STEREO, 0, -3, true, {-g3, -gm3, -0.0f, -0.0f}},
        {dsp::INM_MIDSIDE, 0, 3, false, {gm3, -g3, gm3, g3}},
        {dsp::INM_MONO, -98, 0, false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        in.ch[2]->inmix(c.mode, c.trim, c.bal, c.inv);
        w = one();
        EXPECT_EQ(w.address, 0xc0080u + 19 * 2) << c.mode;
        ASSERT_EQ(w.count, 4);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(w.f(i), c.want[i]) << c.mode << " word " << i;
    }
}

TEST_F(InputDsp, FaderAndImager)
{
    // This is sqrt(2) - 1. A hard pan raises its own side to 1 + k = sqrt(2) and takes the other
    // to 0, while the centre leaves both at 1.
    const float k = 0.414213562f;
    struct Case
    {
        float level, pan, width;
        std::vector<float> pans;
        float lin;
    };
    // The pan gains are split by width: the first two words are scaled by (1 + width) / 2, the
    // last two by (1 - width) / 2. In the last case pan 0.5 gives 0.5 and 1 + 0.5k = 1.207, and
    // width 0.5 gives the weights 0.75 and 0.25. Width -1 therefore moves everything into the last
    // two words.
    const Case cases[] = {
        {-98, 0, 1, {1, 1, 0, 0}, 0},
        {0, 0, -1, {0, 0, 1, 1}, 1},
        {-6, -1, 1, {1 + k, 0, 0, 0}, 0.5011872f},
        {6, 1, 0, {0, (1 + k) / 2, 0, (1 + k) / 2}, 1.9952623f},
        {0, 0.5f, 0.5f, {0.5f * 0.75f, (1 + 0.5f * k) * 0.75f, 0.5f * 0.25f, (1 + 0.5f * k) * 0.25f}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.pan) + " " + std::to_string(c.width));
        in.ch[7]->fader(c.level, c.pan, c.width);
        DspWrite w = one();
        // A channel's block here is 19 words long: input matrix at 0, fader at 4, dynamics mix of
        // slot 1 at 9 and of slot 0 at 12, tap imager at 15. The parts adjoin, so a post one word
        // too long would overwrite its neighbour.
        EXPECT_EQ(w.address, 0xc0080u + 19 * 7 + 4);
        ASSERT_EQ(w.count, 5);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(w.f(i), c.pans[i]) << i;
        EXPECT_FLOAT_EQ(w.f(4), c.lin);
        // The tap imager gets the same four gains as the fader but no level word, so the fader
        // level doesn't reach it.
        in.ch[7]->tapimager(c.pan, c.width);
        w = one();
        EXPECT_EQ(w.address, 0xc0080u + 19 * 7 + 15);
        ASSERT_EQ(w.count, 4);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(w.f(i), c.pans[i]) << i;
    }
}

// ---------------------------------------------------------------------------------------------
// Processing slots

struct SlotRecords
{
    std::vector<uint32_t> slot;
    std::vector<uint32_t> dyn;
};

TEST_F(InputDsp, ProcessingOrder)
{
    struct Case
    {
        const char* seq;
        std::array<int, 5> positions;
    };
    const Case cases[] = {
        {"GEDI", {0, 2, 1, 3, 5}}, {"EGDI", {1, 2, 0, 3, 5}}, {"idge", {2, 1, 3, 0, 5}},
        {"IDGE", {2, 1, 3, 0, 5}}, {"GXDI", {0, 2, 2, 3, 5}}, {"XXXX", {0, 1, 2, 3, 5}},
        {"GGDI", {1, 2, 2, 3, 5}}, {"", {0, 1, 2, 3, 5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seq);
        // A fresh channel for each case, because a slot the order doesn't name can keep its
        // earlier position, and one case would leak into the next.
        Cinputch x(4);
        x.proc_sequence(c.seq);
        for (int s = 0; s < 5; ++s) EXPECT_EQ(x.slot[s].position, c.positions[s]) << s;
        // Every slot is posted in full, gate and dynamics with their dynamics records too.
        const std::vector<DspWrite> w = take();
        ASSERT_EQ(w.size(), 7u);
        // Each channel has four slot records of 7 words, 28 in all, and two dynamics records of 5
        // words. The fifth slot's record lives in a table of its own with a stride of 7. Slot and
        // dynamics records alternate for the first two slots, and the order of the writes is
        // checked too.
        const unsigned expected[7] = {0xe1e66 + 28 * 4,     0xe23de + 10 * 4,      0xe1e66 + 28 * 4 + 7,
                                      0xe23de + 10 * 4 + 5, 0xe1e66 + 28 * 4 + 14, 0xe1e66 + 28 * 4 + 21,
                                      0xe22c6 + 7 * 4};
        for (size_t i = 0; i < w.size(); ++i)
        {
            EXPECT_EQ(w[i].address, expected[i]) << i;
            EXPECT_TRUE(w[i].flag) << i;
        }
        // Each slot sits between the taps of its position.
        for (int s : {0, 1, 2, 3})
        {
            // Skips the dynamics records in between: slots 0, 1, 2 and 3 are writes 0, 2, 4 and 5.
            const DspWrite& r = w[s < 2 ? 2 * s : s + 2];
            EXPECT_EQ(r.words.at(1), tap(4, c.positions[s] + 1)) << s;
            EXPECT_EQ(r.words.at(2), tap(4, c.positions[s] + 2)) << s;
        }
    }
    // From an earlier order: a slot no character reaches stays put, an unnamed one is filled in.
    struct Again
    {
        const char* first;
        const char* then;
        std::array<int, 4> positions;
    };
    // The results fit a reading from left to right in which an unknown letter at index p puts slot
    // p at position p. In "XXDI" after "IEDG" the first X sends slot 0 to 0, the second sends slot
    // 1 to 1, and D then moves slot 1 on to 2. E is reached by neither and keeps its 1 from
    // before.
    const Again again[] = {
        {"EGDI", "GXDI", {0, 2, 0, 3}},
        {"IEDG", "GDXI", {0, 1, 2, 3}},
        {"IEDG", "XXDI", {0, 2, 1, 3}},
    };
    for (const Again& a : again)
    {
        Cinputch x(4);
        x.proc_sequence(a.first);
        x.proc_sequence(a.then);
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(x.slot[s].position, a.positions[s]) << a.first << " " << a.then << " " << s;
    }
    take();
}

// The slot and dynamics records of each kind of dynamics algorithm, posted in full.
TEST_F(InputDsp, DynamicsRecordsByAlgorithm)
{
    const unsigned ch = 3;
    struct Case
    {
        int slot;
        int model;
        std::vector<uint32_t> slotWords; // w0, w3..w6 (w1, w2 are the taps)
        std::vector<uint32_t> dynWords;  // d0..d4
    };
    // Base addresses of the blocks a record points to, by slot s. C, E and T keep separate blocks
    // for the two slots; C and E place all 40 channels of slot 0 before those of slot 1, hence ch
    // + 40 * s. K, W and M sit inside one block per channel, and in M slot 1 comes before slot 0.
    const auto C = [](unsigned s) { return 0x98780 + 68 * (ch + 40 * s); };
    const auto E = [](unsigned s) { return 0xe0000 + 64 * (ch + 40 * s); };
    const auto K = [](unsigned s) { return 0xe2953 + 85 * ch + 10 * s; };
    const auto W = [](unsigned s) { return 0xe366e + 8 * ch + 4 * s; };
    const auto M = [](unsigned s) { return 0xe2603 + 19 * ch + (s == 0 ? 3 : 0); };
    const auto T = [](unsigned s) { return 16 * (0x9a64 + 2 * ch + s); };
    // Without a call to proc_sequence slot 1 is at position 1 and slot 0 at position 0, so their
    // inputs are taps 2 and 1.
    const unsigned in1 = tap(ch, 2), in0 = tap(ch, 1);
    // Models 0 and 31 have entries of their own, while -1 and 32 on either side both give the
    // words for no dynamics. An index out of range thus falls back and doesn't read past the
    // table.
    const Case cases[] = {
        // No dynamics: row 0.
        {1, -1, {0x8c6c3, 0xe256e, C(1), K(1), W(1)}, {0x8c70e, in1, T(1), C(1) + 0x18, E(1)}},
        {0, 32, {0x8c6c3, 0xe256e, C(0), K(0), W(0)}, {0x8c70e, in0, T(0), C(0) + 0x18, E(0)}},
        {0, 0, {0x8c643, 0xe256e, C(0), K(0), W(0)}, {0x8c6c9, in0, T(0), C(0), E(0)}},
        {1, 5, {0x8c5d8, 0, C(1), K(1), W(1)}, {0x8c6d5, C(1) + 8, T(1), C(1) + 0x1a, E(1) + 5}},
        {1, 6, {0x8c5f2, T(1), C(1), K(1), W(1)}, {0x8c6df, T(1), C(1) + 0xc, C(1) + 0x1c, E(1) + 5}},
        {1, 7, {0x8c616, M(1), C(1), K(1), E(1)}, {0x8c6d3, in1, T(1), C(1) + 8, E(1) + 16}},
        {0,
         8,
         {0x8c5ba, 0xe0006 + 64 * ch, C(0), K(0), W(0)},
         {0x8c6d1, C(0) + 0x18, T(0), C(0) + 0x1a, E(0) + 5}},
        // A compressor row on the gate slot runs the gate's own word; the linked detector reads 5 on.
        {0, 9, {0x8c64f, M(0), C(0), K(0), W(0)}, {0x8c6dd, in0, T(0), C(0) + 0x18, E(0) + 5}},
        {1, 9, {0x8c57c, M(1), C(1), K(1), W(1)}, {0x8c6dd, C(1) + 8, T(1), C(1) + 0x18, E(1) + 5}},
        {1, 31, {0x8c57c, M(1), C(1), K(1), W(1)}, {0x8c703, C(1) + 8, T(1), C(1) + 0x18, E(1)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.slot) + " model " + std::to_string(c.model));
        Cinputch x(ch);
        x.dyn_model(c.slot, c.model);
        const std::vector<DspWrite> w = take();
        ASSERT_EQ(w.size(), 2u);
        EXPECT_EQ(w[0].address, 0xe1e66 + 28 * ch + 7 * c.slot);
        const std::vector<uint32_t> slotWords = {w[0].words.at(0), w[0].words.at(3), w[0].words.at(4),
                                                 w[0].words.at(5), w[0].words.at(6)};
        EXPECT_EQ(slotWords, c.slotWords);
        EXPECT_EQ(w[1].address, 0xe23de + 10 * ch + 5 * c.slot);
        EXPECT_EQ(w[1].words, c.dynWords);
        EXPECT_TRUE(w[0].flag && w[1].flag);
    }
}

TEST_F(InputDsp, SideChainRepostsAllButTheFirstWords)
{
    Cinputch& x = *in.ch[6];
    x.dyn_model(1, 9);
    take();
    x.dyn_sidechain(1, 12, 4);
    std::vector<DspWrite> w = take();
    ASSERT_EQ(w.size(), 2u);
    // The record has 7 words, but the post starts at word 1 and carries 6, so word 0 is left as it
    // was. The dynamics record is treated alike, 4 of its 5 words, which makes words[0] below its
    // word 1, the key.
    EXPECT_EQ(w[0].address, 0xe1e66u + 28 * 6 + 7 + 1);
    EXPECT_EQ(w[0].count, 6);
    EXPECT_EQ(w[1].address, 0xe23deu + 10 * 6 + 5 + 1);
    ASSERT_EQ(w[1].count, 4);
    EXPECT_EQ(w[1].words[0], tap(12, 4));
    EXPECT_EQ(x.slot[1].sidechain, tap(12, 4));
    // Back to the slot's own signal: the key falls back as the algorithm says.
    x.dyn_sidechain(1, -1, 4);
    w = take();
    // Model 9 falls back to offset 8 in the channel's own C block, 68 * (6 + 40) words into the
    // table for channel 6 and slot 1. It doesn't fall back to the slot's input tap.
    EXPECT_EQ(w.at(1).words[0], 0x98780u + 68 * (6 + 40) + 8);
    // A later full post carries the side chain chosen before.
    x.dyn_sidechain(1, 2, 0);
    // The log isn't emptied after the side chain call, so it holds those posts as well. back()
    // picks the last one, the full dynamics record that dyn_model posts.
    x.dyn_model(1, 20);
    w = take();
    EXPECT_EQ(w.back().words.at(1), tap(2, 0));
    // Only gate and dynamics have side chains.
    x.dyn_sidechain(2, 3, 3);
    x.dyn_model(4, 3);
    EXPECT_TRUE(take().empty());
}

TEST_F(InputDsp, EqAndInsertSlots)
{
    Cinputch& x = *in.ch[9];
    struct Case
    {
        const char* name;
        std::function<void()> call;
        unsigned address;
        std::vector<uint32_t> words; // w0, w3..w6
    };
    // The two EQ algorithms differ in word 0 only. An insert number above 0 selects an effect, 0
    // means none, and -3 selects automix 2, but just on the post insert; the pre insert treats it
    // as none. Word 3 for automix 2 is 0xe1e00 + 4 * 2 + 3, the last of the four words that
    // automix_cfg posts for that channel.
    const Case cases[] = {
        {"eq 1",
         [&] { x.eq_algo(1); },
         0xe1e66 + 28 * 9 + 14,
         {0x8c67a, 0, 0x99cc0 + 40 * 9, 0xe2926 + 85 * 9, 0}},
        {"eq 2",
         [&] { x.eq_algo(2); },
         0xe1e66 + 28 * 9 + 14,
         {0x8c692, 0, 0x99cc0 + 40 * 9, 0xe2926 + 85 * 9, 0}},
        {"pre insert fx 5",
         [&] { x.insert_sel(0, 5); },
         0xe1e66 + 28 * 9 + 21,
         {0x8c639, 0xe28f0 + 10, 0, 0, 16 * (0x982f + 5)}},
        {"pre insert none",
         [&] { x.insert_sel(0, 0); },
         0xe1e66 + 28 * 9 + 21,
         {0x8c6c3, 0xe256f, 0, 0, nullTap}},
        {"pre insert automix is none",
         [&] { x.insert_sel(0, -3); },
         0xe1e66 + 28 * 9 + 21,
         {0x8c6c3, 0xe256f, 0, 0, nullTap}},
        {"post insert fx 16",
         [&] { x.insert_sel(1, 16); },
         0xe22c6 + 7 * 9,
         {0x8c639, 0xe28f0 + 32, 0, 0, 16 * (0x982f + 16)}},
        {"post insert automix 2",
         [&] { x.insert_sel(1, -3); },
         0xe22c6 + 7 * 9,
         {0x8c643, 0xe1e00 + 8 + 3, 0, 0, 0xe37ae + 8}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.call();
        const DspWrite w = one();
        EXPECT_EQ(w.address, c.address);
        EXPECT_TRUE(w.flag);
        ASSERT_EQ(w.count, 7);
        EXPECT_EQ((std::vector<uint32_t>{w.words[0], w.words[3], w.words[4], w.words[5], w.words[6]}),
                  c.words);
    }
}

TEST_F(InputDsp, DynamicsMixWarmthAndCoefficients)
{
    Cinputch& x = *in.ch[1];
    // Words are dry and wet: a mix of 0.25 leaves 0.75 dry, and the wet part is also raised by the
    // gain, 0.25 * 1.995 = 0.499 for 6 dB. Switched off, the pair is 1 and 0 whatever the mix and
    // gain.
    x.dyn_mix(1, true, 0.25f, 6.0f);
    DspWrite w = one();
    EXPECT_EQ(w.address, 0xc0080u + 19 + 9);
    EXPECT_EQ(w.floats(), (std::vector<float>{0.75f, 0.25f * 1.9952623f}));
    x.dyn_mix(0, false, 0.25f, 6.0f);
    w = one();
    EXPECT_EQ(w.address, 0xc0080u + 19 + 12);
    EXPECT_EQ(w.floats(), (std::vector<float>{1, 0}));
    // The warm algorithm keeps its own words there.
    x.dyn_model(0, 7);
    take();
    x.dyn_mix(0, true, 0.5f, 0.0f);
    EXPECT_TRUE(take().empty());
    const float warm[3] = {0.1f, 0.2f, 0.3f};
    x.warmth_coeffs(0, warm);
    w = one();
    EXPECT_EQ(w.address, 0xc0080u + 19 + 12);
    EXPECT_EQ(w.count, 3);
    x.warmth_coeffs(1, warm);
    EXPECT_EQ(one().address, 0xc0080u + 19 + 9);

    const uint32_t words[4] = {1, 2, 3, 4};
    // The third argument picks the block, K with true and E with false. The fourth is added to the
    // address, and the last one comes back as the flag of the write.
    x.dyn_coeffs(1, words, true, 2, 4, true);
    w = one();
    EXPECT_EQ(w.address, 0xe2953u + 85 + 10 + 2);
    EXPECT_TRUE(w.flag);
    x.dyn_coeffs(1, words, false, 3, 4, false);
    w = one();
    EXPECT_EQ(w.address, 0xe0000u + 64 * (1 + 40) + 3);
    EXPECT_FALSE(w.flag);
}

// ---------------------------------------------------------------------------------------------
// Filter, tool, EQ and pre-EQ sections

TEST_F(InputDsp, CutFilters)
{
    struct Case
    {
        bool lc;
        int lcs;
        bool hc;
        int hcs;
        void (Cxover24::*low)(float, unsigned);
    };
    // Slope indexes run from 0 to 3 for the low cut and 0 to 1 for the high cut. A larger index,
    // like a filter switched off, gives a bypass section and not the steepest slope.
    const Case cases[] = {
        {true, 0, true, 0, &Cxover24::bw6lo},   {true, 1, true, 1, &Cxover24::bw12lo},
        {true, 2, false, 0, &Cxover24::bw18lo}, {true, 3, true, 2, &Cxover24::bw24lo},
        {true, 4, false, 1, nullptr},           {false, 1, true, 1, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.lcs) + " " + std::to_string(c.hcs));
        in.ch[11]->filter(c.lc, 120.0f, c.lcs, c.hc, 9000.0f, c.hcs);
        const DspWrite w = one();
        // The 85 words per channel follow one another: 15 for the cut filters, 5 for the tool
        // filter, 30 for the EQ, 15 for the pre-EQ and 20 for the dynamics coefficients. That is
        // why the tests after this one use 0xe2921, 0xe2926, 0xe2944 and 0xe2953.
        EXPECT_EQ(w.address, 0xe2912u + 85 * 11);
        Cbiquad want[3];
        Cxover24 x;
        if (c.low != nullptr)
            (x.*c.low)(120.0f, BQ_LAYOUT);
        else
            x.byp(BQ_LAYOUT);
        want[0] = x.bq[0];
        want[1] = x.bq[1];
        if (c.hc && c.hcs == 0)
            want[2].hqlp6(9000.0f, BQ_LAYOUT);
        else if (c.hc && c.hcs == 1)
            want[2].hqlp12(9000.0f, 0.70710677f, BQ_LAYOUT);
        else
            want[2].byp(BQ_LAYOUT);
        EXPECT_EQ(w.words, vexotest::sectionWords(want, 3));
        // The channel keeps the posted design in sections 15 to 17 as well, where graphs can read
        // it.
        EXPECT_EQ(vexotest::sectionWords(&in.ch[11]->bq[15], 3), vexotest::sectionWords(want, 3));
    }
}

TEST_F(InputDsp, ToolFilter)
{
    struct Case
    {
        dsp::Eintool type;
        float a, b;
        std::function<void(Cbiquad&)> want;
    };
    // A tilt is a high shelf of minus twice the amount plus a trim of the amount: tilt 3 means a
    // shelf of -6 dB and a trim of +3 dB, so lows end at +3 and highs at -3. The shelf frequency
    // also changes, from 780 at +3 to 925 at -6. A type outside the enum gives a bypass, like
    // INTOOL_NONE.
    const Case cases[] = {
        {dsp::INTOOL_TILT, 3, 0,
         [](Cbiquad& s)
         {
             s.hs12(780.0f, -6.0f, 0.2f, BQ_LAYOUT);
             s.trim(3.0f, BQ_LAYOUT);
         }},
        {dsp::INTOOL_TILT, -6, 0,
         [](Cbiquad& s)
         {
             s.hs12(925.0f, 12.0f, 0.2f, BQ_LAYOUT);
             s.trim(-6.0f, BQ_LAYOUT);
         }},
        {dsp::INTOOL_SONIC, 30, 60, [](Cbiquad& s) { s.sonic(30, 60, BQ_LAYOUT); }},
        {dsp::INTOOL_AP1, 700, 0, [](Cbiquad& s) { s.ap1o(700, BQ_LAYOUT); }},
        {dsp::INTOOL_AP2, 700, 2, [](Cbiquad& s) { s.ap2o(700, 2, BQ_LAYOUT); }},
        {dsp::INTOOL_NONE, 700, 2, [](Cbiquad& s) { s.byp(BQ_LAYOUT); }},
        {static_cast<dsp::Eintool>(9), 700, 2, [](Cbiquad& s) { s.byp(BQ_LAYOUT); }},
    };
    for (const Case& c : cases)
    {
        in.ch[0]->toolkit(c.type, c.a, c.b);
        const DspWrite w = one();
        EXPECT_EQ(w.address, 0xe2921u) << c.type;
        Cbiquad s{};
        c.want(s);
        EXPECT_EQ(w.words, vexotest::sectionWords(&s, 1)) << c.type;
    }
}

TEST_F(InputDsp, EqAndPreEqSections)
{
    Cinputch& x = *in.ch[2];
    x.bq[0].peq(1000, 6, 1, BQ_LAYOUT);
    x.bq[6].hp12(80, 0.7f, BQ_LAYOUT_ALT);
    struct Case
    {
        const char* name;
        std::function<void()> call;
        unsigned address;
        std::vector<uint32_t> words;
    };
    // Sections 0 to 5 are the EQ and 6 to 8 the pre-EQ, which is kept in the alternate layout and
    // so needs aux_bypass and not eq_bypass. Muting differs from switching off: it sends 15 zero
    // words, so no signal passes, and it wins over the on argument.
    const Case cases[] = {
        {"eq on", [&] { x.eq_update(true, true); }, 0xe2926 + 170, vexotest::sectionWords(x.bq, 6)},
        {"eq off", [&] { x.eq_update(false, false); }, 0xe2926 + 170,
         vexotest::sectionWords(Cdsp_input::eq_bypass, 6)},
        {"eq off, parallel", [&] { x.eq_update(false, true); }, 0xe2926 + 170,
         vexotest::sectionWords(Cdsp_input::eq_bypass6, 6)},
        {"pre-eq on", [&] { x.preeq_update(true, false); }, 0xe2944 + 170,
         vexotest::sectionWords(x.bq + 6, 3)},
        {"pre-eq off", [&] { x.preeq_update(false, false); }, 0xe2944 + 170,
         vexotest::sectionWords(Cdsp_input::aux_bypass, 3)},
        {"pre-eq muted", [&] { x.preeq_update(true, true); }, 0xe2944 + 170, std::vector<uint32_t>(15, 0)},
    };
    for (const Case& c : cases)
    {
        c.call();
        const DspWrite w = one();
        EXPECT_EQ(w.address, c.address) << c.name;
        EXPECT_EQ(w.words, c.words) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------
// Solos

TEST_F(InputDsp, SolosThroughTheSharedFilter)
{
    Cinputch& x = *in.ch[8];
    x.tapsource(2);
    x.proc_sequence("DGEI");
    x.bq[6].hp12(100, 0.7f, BQ_LAYOUT_ALT);
    x.bq[7].peq(300, 3, 1, BQ_LAYOUT_ALT);
    x.bq[8].ls12(90, -4, 0.7f, BQ_LAYOUT_ALT);
    x.bq[11].lp12(2000, 0.7f, BQ_LAYOUT);
    x.bq[12].peq(4000, 6, 2, BQ_LAYOUT);
    take();

    // The pre-EQ sections are stored in the alternate layout, but the shared solo filter runs the
    // main one. The expected words are the same designs made again in the main layout; a plain
    // copy of the stored sections would fail.
    Cbiquad pre[3];
    pre[0].hp12(100, 0.7f, BQ_LAYOUT);
    pre[1].peq(300, 3, 1, BQ_LAYOUT);
    pre[2].ls12(90, -4, 0.7f, BQ_LAYOUT);
    Cbiquad xo[3] = {x.bq[11], Cdsp_input::eq_bypass[0], Cdsp_input::eq_bypass[0]};
    const unsigned C1 = 0x98780 + 68 * (8 + 40), T1 = 16 * (0x9a64 + 16 + 1), T0 = 16 * (0x9a64 + 16);
    struct Case
    {
        const char* name;
        std::function<void()> call;
        unsigned tap;
        std::vector<uint32_t> sections;
    };
    // With the order "DGEI" dynamics is at position 0 and EQ at 2, so their inputs are taps 1 and
    // 3. The cases run in sequence on one channel, and the model set in one stays for the next:
    // "keyed, later step" needs the model 6 chosen just before it. Its steps 0 and 1 give the key
    // words 1 and 2 of that model's dynamics record.
    const Case cases[] = {
        {"pre-EQ in the main layout", [&] { x.solo_presolo(); }, tap(8, 2), vexotest::sectionWords(pre, 3)},
        {"crossover at the dynamics input", [&] { x.solo_xosolo(); }, tap(8, 1),
         vexotest::sectionWords(xo, 3)},
        {"EQ bands at the EQ input", [&] { x.solo_eqsolo(); }, tap(8, 3),
         vexotest::sectionWords(x.bq + 12, 3)},
        {"side chain of a compressor", [&] { x.solo_scsolo(1, 0); }, T1,
         vexotest::sectionWords(Cdsp_input::eq_bypass, 3)},
        {"side chain of an expander",
         [&]
         {
             x.dyn_model(1, 5);
             take();
             x.solo_scsolo(1, 0);
         },
         C1 + 8, vexotest::sectionWords(Cdsp_input::eq_bypass, 3)},
        {"keyed, first step",
         [&]
         {
             x.dyn_model(1, 6);
             take();
             x.solo_scsolo(1, 0);
         },
         T1, vexotest::sectionWords(Cdsp_input::eq_bypass, 3)},
        {"keyed, later step", [&] { x.solo_scsolo(1, 1); }, C1 + 0xc,
         vexotest::sectionWords(Cdsp_input::eq_bypass, 3)},
        {"warm has none",
         [&]
         {
             x.dyn_model(1, 7);
             take();
             x.solo_scsolo(1, 0);
         },
         nullTap, vexotest::sectionWords(Cdsp_input::eq_bypass, 3)},
        {"gate", [&] { x.solo_scsolo(0, 0); }, T0, vexotest::sectionWords(Cdsp_input::eq_bypass, 3)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.call();
        const std::vector<DspWrite> w = take();
        ASSERT_EQ(w.size(), 3u);
        EXPECT_EQ(w[0].address, 0xe25f4u);
        EXPECT_EQ(w[0].words, std::vector<uint32_t>{c.tap});
        EXPECT_EQ(w[1].address, 0xe365au);
        EXPECT_EQ(w[1].words, c.sections);
        EXPECT_EQ(w[2].address, 0xe25eau);
        // This is the tap base + 128 * 40, the first address after the taps of the 40 channels, so
        // it can't coincide with a channel tap.
        EXPECT_EQ(w[2].words, std::vector<uint32_t>{0xc1798});
    }
}

// ---------------------------------------------------------------------------------------------
// Shared registers

TEST_F(InputDsp, InsertsAndAutomix)
{
    in.insert_sw(3, true, false);
    DspWrite w = one();
    EXPECT_EQ(w.address, 0xc0378u + 6);
    EXPECT_EQ(w.floats(), (std::vector<float>{0, 1}));
    in.insert_sw(3, false, true);
    std::vector<DspWrite> ws = take();
    ASSERT_EQ(ws.size(), 2u);
    // Index 3 lands on 0xe28f0 + 2 * 4, the pair that insert_sel addresses for effect 4: insert_sw
    // counts from 0, insert_sel from 1.
    EXPECT_EQ(ws[1].address, 0xe28f2u + 6);
    EXPECT_EQ(ws[1].floats(), (std::vector<float>{1, 0}));

    // The send taps the input of the insert slot, wherever the order puts it.
    in.ch[4]->proc_sequence("IGDE");
    take();
    in.insert_config(7, 4, 0);
    w = one();
    EXPECT_EQ(w.address, 0xe25d2u + 7);
    EXPECT_EQ(w.words, std::vector<uint32_t>{tap(4, 1)});
    in.insert_config(7, 4, 1);
    EXPECT_EQ(one().words, std::vector<uint32_t>{tap(4, 6)});
    // Channel 40 is one past the last, and 2 is neither pre nor post insert; both calls are
    // dropped without a post.
    in.insert_config(7, 40, 0);
    in.insert_config(7, 4, 2);
    EXPECT_TRUE(take().empty());

    in.automix_cfg(2, 5, 1, true, -6);
    w = one();
    EXPECT_EQ(w.address, 0xe1e00u + 8);
    EXPECT_EQ(w.words[0], tap(5, 6));
    EXPECT_EQ(w.words[1], 16u * (0x9ab4 + 1));
    EXPECT_FLOAT_EQ(w.f(2), 0.5011872f);
    EXPECT_FLOAT_EQ(w.f(3), 1.0f);
    // The third argument is held to 0 and 1: 7 comes out as 1 and -2 as 0. Switching off sends
    // gain 0 in place of the -6 dB factor and -1 as the last word.
    in.automix_cfg(2, 5, 7, false, -6);
    w = one();
    EXPECT_EQ(w.words[1], 16u * (0x9ab4 + 1));
    EXPECT_FLOAT_EQ(w.f(2), 0.0f);
    EXPECT_FLOAT_EQ(w.f(3), -1.0f);
    in.automix_cfg(2, 5, -2, true, 0);
    EXPECT_EQ(one().words[1], 16u * 0x9ab4);
}

TEST_F(InputDsp, SoloMix)
{
    // The top digit must be 1 and the low byte is the channel: 0x1027 is channel 39, while 0x1028
    // would be 40 and gives the null tap. The digit between them moves the pick from tap 5 to tap
    // 7, as in 0x1105. The entries left out are 0, which also means the null tap.
    unsigned entries[16] = {0x1005, 0x1105, 0x2005, 0x1028, 0x1027, 0x1f00, 0};
    in.set_solo_mix(entries);
    const std::vector<DspWrite> w = take();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].address, 0xe25c2u);
    ASSERT_EQ(w[0].count, 16);
    const std::vector<uint32_t> head(w[0].words.begin(), w[0].words.begin() + 7);
    EXPECT_EQ(head, (std::vector<uint32_t>{tap(5, 5), tap(5, 7), nullTap, nullTap, tap(39, 5), tap(0, 7),
                                           nullTap}));
    EXPECT_EQ(w[1].address, 0xe25eau);
    EXPECT_EQ(w[1].words, std::vector<uint32_t>{0x9a4e0});
}

TEST_F(InputDsp, AnalyserSources)
{
    in.ch[6]->proc_sequence("IEDG");
    in.ch[6]->tapsource(4);
    take();
    struct Case
    {
        int point;
        bool flag;
        unsigned want;
    };
    // With the order "IEDG" the insert is at position 0, so points 13 and 14 are taps 1 and 2, its
    // input and output. The flag switches both to the post insert, taps 6 and 7. Points 6 and 7
    // are the T blocks of the gate and dynamics slots, since 32 * 0x4d32 equals 16 * 0x9a64.
    const Case cases[] = {
        {0, false, tap(6, 0)},         {1, false, tap(6, 7)},          {2, false, tap(6, 1)},
        {3, false, tap(6, 2)},         {4, false, tap(6, 3)},          {5, false, tap(6, 5)},
        {6, false, 32 * (0x4d32 + 6)}, {7, false, 16 * (0x9a65 + 12)}, {8, false, tap(6, 3)},
        {9, false, tap(6, 4)},         {13, false, tap(6, 1)},         {14, false, tap(6, 2)},
        {13, true, tap(6, 6)},         {14, true, tap(6, 7)},          {10, false, nullTap},
        {-1, false, nullTap},
    };
    for (const Case& c : cases)
        EXPECT_EQ(in.x_source(6, c.point, c.flag), c.want) << c.point << " " << c.flag;
    EXPECT_EQ(in.x_source(40, 0, false), nullTap);
    EXPECT_EQ(in.x_source(-1, 0, false), nullTap);
    in.rta_source(6, 1, false);
    in.meters_source(6, 1, false);
    in.spl_source(6, 1, false);
    in.scope_source(6, 1, false);
    const std::vector<DspWrite> w = take();
    ASSERT_EQ(w.size(), 4u);
    for (unsigned i = 0; i < 4; ++i)
    {
        EXPECT_EQ(w[i].address, 0xe25ebu + i);
        EXPECT_EQ(w[i].words, std::vector<uint32_t>{tap(6, 7)});
    }
}

// The update thread redesigns a channel's sections while a graph reads them: under the section lock
// a reader sees one whole design or the other.
TEST(InputDspThreads, SectionsAreReadWhole)
{
    vexotest::ScopedRecordingDriver drv;
    Cinputch x(0);
    Cxover24 a, b, pass;
    a.bw24lo(100.0f, BQ_LAYOUT);
    b.bw24lo(3000.0f, BQ_LAYOUT);
    pass.byp(BQ_LAYOUT);
    // The bypass design is allowed because the reader may get in before the writer's first call to
    // filter.
    const std::vector<uint32_t> designs[3] = {
        vexotest::sectionWords(a.bq, 2), vexotest::sectionWords(b.bq, 2), vexotest::sectionWords(pass.bq, 2)};
    std::atomic<bool> done{false};
    std::thread writer(
        [&]
        {
            for (int i = 0; i < 2000; ++i)
            {
                x.filter(true, i % 2 ? 3000.0f : 100.0f, 3, false, 0.0f, 0);
                // Empties the log now and then so that it doesn't grow through all 2000 rounds.
                if (i % 100 == 0) drv->takeDsp();
            }
            done = true;
        });
    int reads = 0, torn = 0;
    // The second condition makes sure of at least one read, even if the writer finishes before
    // this loop starts.
    while (!done || reads == 0)
    {
        Cbiquad copy[2];
        {
            // Both sections are copied under one lock. Taking it once per section would let a new
            // design in between the two copies, which is the torn state counted below. The
            // comparison runs after the lock is released, so the writer isn't held up by it.
            const juce::SpinLock::ScopedLockType guard(x.sectionLock);
            copy[0] = x.bq[Cinputch::SEC_LOWCUT];
            copy[1] = x.bq[Cinputch::SEC_LOWCUT + 1];
        }
        const std::vector<uint32_t> seen = vexotest::sectionWords(copy, 2);
        if (seen != designs[0] && seen != designs[1] && seen != designs[2]) ++torn;
        ++reads;
    }
    writer.join();
    EXPECT_EQ(torn, 0) << reads << " reads";
}

// A model is chosen on the thread that sets it while the update thread reorders the slots: the
// records posted last must describe both last changes, as one thread making them would.
TEST(InputDspThreads, SlotRecordsFollowTheLastChanges)
{
    vexotest::ScopedRecordingDriver drv;
    Cinputch x(3);
    const int models[2] = {0, 8};
    // Both orders name all four slots, so the final positions depend on the last order alone and
    // not on how the threads interleaved.
    const char* orders[2] = {"GDEI", "IEDG"};
    constexpr int rounds = 3000;
    std::thread orderer(
        [&]
        {
            for (int i = 0; i < rounds; ++i) x.proc_sequence(orders[i % 2]);
        });
    for (int i = 0; i < rounds; ++i) x.dyn_model(Cinputch::SLOT_DYN, models[i % 2]);
    orderer.join();
    const std::vector<DspWrite> log = drv->takeDsp();

    // A second channel with the same index, and so the same addresses, gets just the last change
    // of each kind. With 3000 rounds that is index 1 of both arrays, "IEDG" and model 8. The long
    // log and this short one can't match write for write, so their images are compared.
    Cinputch y(3);
    y.proc_sequence(orders[(rounds - 1) % 2]);
    y.dyn_model(Cinputch::SLOT_DYN, models[(rounds - 1) % 2]);
    const std::vector<DspWrite> expected = drv->takeDsp();
    ASSERT_GE(expected.size(), 2u);
    EXPECT_EQ(vexotest::dspImage(log), vexotest::dspImage(expected));
}

} // namespace dsp_input_test
