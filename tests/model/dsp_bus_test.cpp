/*
 * Checks, word for word, what the bus section of a mixer model posts to its DSP: mixing gains,
 * equaliser sections, dynamics records, delay lines, source taps and oscillators. Most tests call
 * a method on a strip, an aux or the whole Cdsp_bus, then pull back the recorded writes and
 * compare address, length and contents with values worked out by hand. The fixture gives each test
 * a fresh object, but the cases inside one test share it, so the algorithm, the key and the clock
 * carry over from case to case. The last test builds its own driver and works on one object from
 * two threads.
 */
#include "model/audio/dsp_bus.h"
#include "model/dsp_posts.h"
#include "model/dynamics_eq/dspmath.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace dsp_bus_test
{
using dsp::Cauxch;
using dsp::Cbus;
using dsp::Cdsp_bus;
using vexotest::DspWrite;

// The source word expected wherever a selection has no valid signal: an index past the end of its
// kind, an unknown kind, or a choice that means off.
constexpr unsigned nullTap = 0xb4bf2;
// Square root of two minus one. The expected pan gains are 1 - p on the side turned away from and
// 1 + p * k on the other, so 0 gives 1 and 1, 0.5 gives 0.5 and about 1.207, and hard over gives 0
// and about 1.414.
constexpr float k = 0.414213562f;

// Strips have eight taps, 16 addresses apart. Sixteen buses take 0x800 addresses, which ends at
// the main base 0xc1c9a, and four mains take 0x200 more, up to the matrix base 0xc1e9a. The range
// is not checked: t = 8 would name tap 0 of the next strip.
unsigned busPoint(int i, int t)
{
    return 0xc149a + 16 * (8 * i + t);
}
unsigned mainPoint(int i, int t)
{
    return 0xc1c9a + 16 * (8 * i + t);
}
unsigned mtxPoint(int i, int t)
{
    return 0xc1e9a + 16 * (8 * i + t);
}
// An aux has five taps, so its stride is 80 addresses and strip tap numbers do not carry over: its
// post tap is 4, where strips use 6 or 7. Eight auxes end at 0xc121a + 0x280 = 0xc149a, where the
// bus taps begin.
unsigned auxTap(int a, int t)
{
    return 0xc121a + 16 * (5 * a + t);
}

// The tests count writes exactly, so whatever the set-up calls post has to be drained with take()
// before the call under test.
class BusDsp : public vexotest::DspPosts
{
protected:
    Cdsp_bus b;
};

// b.bus holds three kinds in one run: 0 to 15 are buses, 16 to 19 mains and 20 to 27 matrices,
// while index starts again from 0 in each kind.
TEST_F(BusDsp, StripsByKind)
{
    struct Case
    {
        int g;
        dsp::Ebustype type;
        int index;
        unsigned mix, coef, tapbase, switches;
    };
    // The strides per strip are 12 for mix, 60 for coefficients, 128 for taps and 12 for switches.
    // Coefficients, taps and switches run on from kind to kind, as in 0x10e26e6 + 16 * 60 =
    // 0x10e2aa6. Mix blocks do not: 0x10c0950 + 16 * 12 = 0x10c0a10 is where the channel to main
    // gains start.
    const Case cases[] = {
        {0, dsp::BUSTYPE_BUS, 0, 0x10c0950, 0x10e26e6, 0xc149a, 0x10e0020},
        {15, dsp::BUSTYPE_BUS, 15, 0x10c0950 + 180, 0x10e26e6 + 900, 0xc149a + 1920, 0x10e0020 + 180},
        {17, dsp::BUSTYPE_MAIN, 1, 0x10c0c10 + 12, 0x10e2aa6 + 60, 0xc1c9a + 128, 0x10e00e0 + 12},
        {27, dsp::BUSTYPE_MATRIX, 7, 0x10c10a0 + 84, 0x10e2b96 + 420, 0xc1e9a + 896, 0x10e0110 + 84},
    };
    for (const Case& c : cases)
    {
        const Cbus& s = *b.bus[c.g];
        EXPECT_EQ(s.g, c.g);
        EXPECT_EQ(s.type, c.type);
        EXPECT_EQ(s.index, c.index);
        EXPECT_EQ(s.mixblock, c.mix) << c.g;
        EXPECT_EQ(s.coefblock, c.coef) << c.g;
        EXPECT_EQ(s.tapbase, c.tapbase) << c.g;
        EXPECT_EQ(s.switchblock(), c.switches) << c.g;
        EXPECT_EQ(s.row, 0);
        EXPECT_EQ(s.key, 0u);
        // This k hides the pan constant. Sections 12 to 14 have to start as bypass because
        // solo_eqsolo posts them as they stand, even if nothing has set them.
        for (int k = 12; k < 15; ++k)
            EXPECT_EQ(vexotest::sectionWords(&s.bq[k], 1), vexotest::sectionWords(Cdsp_bus::eq_bypass, 1));
    }
    EXPECT_EQ(b.aux[5]->index, 5);
    EXPECT_TRUE(take().empty());
}

// The 12 words of a strip hold input gains at 0, dynamics mix or warmth words at 2, and pan plus
// fader gain at 6. An aux orders its 16 words differently: fader gain at 0, input gains at 2,
// dynamics mix at 4, the delay switch at 8 and pan at 12.
TEST_F(BusDsp, MixBlocks)
{
    Cbus& s = *b.bus[3];
    // The second argument tilts the pair: 3 gives -3 dB left and +3 dB right, or 10^(-3/20) =
    // 0.708 and 10^(3/20) = 1.413. The flag negates both gains.
    s.inmix(0, 3, true);
    DspWrite w = one();
    EXPECT_EQ(w.address, s.mixblock);
    EXPECT_EQ(w.floats(), (std::vector<float>{-0.70794576f, -1.4125376f}));
    // Pan 0.5 gives 0.5 and 1 + 0.5 * k. With the last argument 0, half of each goes straight and
    // half goes crossed, hence 0.25 and (1 + 0.5 * k) / 2 twice. The -6 dB stays apart as its own
    // gain pair, 10^(-6/20) = 0.501.
    s.fader(-6, 0.5f, 0);
    w = one();
    EXPECT_EQ(w.address, s.mixblock + 6);
    EXPECT_EQ(w.floats(), (std::vector<float>{0.25f, (1 + 0.5f * k) / 2, 0.25f, (1 + 0.5f * k) / 2,
                                              0.5011872f, 0.5011872f}));
    // The unprocessed pair comes first, so an amount of 0.25 leaves it 0.75. When switched off,
    // the amount is ignored and the unprocessed pair gets full gain.
    s.dyn_mix(true, 0.25f, 0);
    w = one();
    EXPECT_EQ(w.address, s.mixblock + 2);
    EXPECT_EQ(w.floats(), (std::vector<float>{0.75f, 0.75f, 0.25f, 0.25f}));
    s.dyn_mix(false, 0.25f, 0);
    EXPECT_EQ(one().floats(), (std::vector<float>{1, 1, 0, 0}));
    // Only the warm algorithm takes warmth words, and it takes no mix.
    const float warm[4] = {1, 2, 3, 4};
    s.warmth_coeffs(warm);
    EXPECT_TRUE(take().empty());
    // Warmth words and dynamics mix use the same four words at mixblock + 2. Under model 7 dyn_mix
    // has to stay silent, or it would overwrite the warmth coefficients. The records posted by the
    // model change are drained first, so the empty log below speaks for dyn_mix alone.
    s.dyn_model(7);
    take();
    s.dyn_mix(true, 0.5f, 0);
    EXPECT_TRUE(take().empty());
    s.warmth_coeffs(warm);
    w = one();
    EXPECT_EQ(w.address, s.mixblock + 2);
    EXPECT_EQ(w.floats(), (std::vector<float>{1, 2, 3, 4}));

    Cauxch& a = *b.aux[2];
    a.inmix(6, 0, false);
    w = one();
    EXPECT_EQ(w.address, 0x10c00d0u + 32 + 2);
    EXPECT_EQ(w.floats(), (std::vector<float>{1.9952623f, 1.9952623f}));
    // Gain and pan are not adjacent in an aux block, so the fader needs two writes where a strip
    // needs one. Hard left with the last argument 1 leaves just the straight left gain, 1 + k, and
    // nothing crossed.
    a.fader(0, -1, 1);
    const std::vector<DspWrite> ws = take();
    ASSERT_EQ(ws.size(), 2u);
    EXPECT_EQ(ws[0].address, 0x10c00d0u + 32);
    EXPECT_EQ(ws[0].floats(), (std::vector<float>{1, 1}));
    EXPECT_EQ(ws[1].address, 0x10c00d0u + 32 + 12);
    EXPECT_EQ(ws[1].floats(), (std::vector<float>{1 + k, 0, 0, 0}));
    // The aux puts the processed pair first.
    a.dyn_mix(false, 0.3f, 0);
    w = one();
    EXPECT_EQ(w.address, 0x10c00d0u + 32 + 4);
    EXPECT_EQ(w.floats(), (std::vector<float>{0, 0, 1, 1}));
    a.dyn_mix(true, 0.25f, 0);
    EXPECT_EQ(one().floats(), (std::vector<float>{0.25f, 0.25f, 0.75f, 0.75f}));
}

// The slot record (w0, w3..w6) and dynamics record (d0..d4) of each kind of algorithm on strip g = 18
// (main 3), with its own key.
TEST_F(BusDsp, DynamicsRecordsByAlgorithm)
{
    const unsigned g = 18;
    // Areas the records point into, 68, 64 and 16 addresses per strip and counted by g across the
    // kinds. E is the area that dyn_coeffs writes.
    const unsigned C = 0x98790 + 68 * g, E = 0xe0184 + 64 * g, K = 0x9940e + 16 * g;
    // These offsets use the index within the mains, 18 - 16 = 2. Addresses stored inside records
    // lack the 0x1000000 that posted addresses carry: the mix block is written at 0x10c0c28 but
    // named 0xc0c28 here.
    const unsigned mix = 0xc0c10 + 12 * 2, coef = 0xe2aa6 + 60 * 2, tb = 0xc1c9a + 256;
    const unsigned shared = 0xe2dda + 4 * g;
    struct Case
    {
        int model;
        std::vector<uint32_t> slot;
        std::vector<uint32_t> dyn;
    };
    // Models -1 and 33 expect the same records, those of a strip without an algorithm. Models 9
    // and 10 share the whole slot record and differ in the algorithm word of the dynamics record
    // and in E + 5 against E. Model 7 names E where the others name a shared block, and 32 starts
    // one word into the coefficients.
    const Case cases[] = {
        {-1, {0x8c7fe, 0xe3034, C, coef, shared}, {0x8c7fb, tb, K, C + 0x18, E}},
        {33, {0x8c7fe, 0xe3034, C, coef, shared}, {0x8c7fb, tb, K, C + 0x18, E}},
        {2, {0x8c8c1, 0xe3034, C, coef, shared}, {0x8c7b6, tb, K, C, E}},
        {5, {0x8c860, 0, C, coef, shared}, {0x8c7c0, C + 8, K, C + 0x1a, E + 5}},
        {6, {0x8c87a, K, C, coef, shared}, {0x8c7ca, K, C + 0xc, C + 0x1c, E + 5}},
        {7, {0x8c89e, mix + 2, C, coef, E}, {0x8c7be, tb, K, C + 8, E + 16}},
        {8, {0x8c842, E + 6, C, coef, shared}, {0x8c7bc, C + 0x18, K, C + 0x1a, E + 5}},
        {9, {0x8c804, mix + 2, C, coef, shared}, {0x8c7c8, C + 8, K, C + 0x18, E + 5}},
        {10, {0x8c804, mix + 2, C, coef, shared}, {0x8c7c6, C + 8, K, C + 0x18, E}},
        {32, {0x8c81f, C + 8, C, coef + 1, 0xe2e6a + 12 * g}, {0x8c7f0, tb, K, C + 0xc, E + 5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.model);
        Cbus& s = *b.bus[g];
        s.dyn_model(c.model);
        const std::vector<DspWrite> w = take();
        ASSERT_EQ(w.size(), 2u);
        // Slot records are 7 words long and packed by g. The 28 of them end at 0x10e0ac6 + 196 =
        // 0x10e0b8a, where the 5-word dynamics records start.
        EXPECT_EQ(w[0].address, 0x10e0ac6u + 7 * g);
        ASSERT_EQ(w[0].count, 7);
        // Words 1 and 2 are taps 0 and 2 of the strip under every model in the table, so the cases
        // leave them out.
        EXPECT_EQ(w[0].words[1], tb);
        EXPECT_EQ(w[0].words[2], tb + 0x20);
        EXPECT_EQ((std::vector<uint32_t>{w[0].words[0], w[0].words[3], w[0].words[4], w[0].words[5],
                                         w[0].words[6]}),
                  c.slot);
        EXPECT_EQ(w[1].address, 0x10e0b8au + 5 * g);
        EXPECT_EQ(w[1].words, c.dyn);
        EXPECT_TRUE(w[0].flag && w[1].flag);
    }
}

TEST_F(BusDsp, SideChains)
{
    struct Case
    {
        int source, point;
        unsigned key;
    };
    // Sources 0 to 27 are strips as in b.bus, and 28 to 35 are auxes. The point is not the tap
    // number: on a strip 0 stays 0, but the higher points listed move up by one, so point 6 is tap
    // 7. On an aux, point 4 is tap 2, while points 3, 5 and 6 all end at tap 4.
    const Case cases[] = {
        {-1, 3, 0},
        {4, 0, busPoint(4, 0)},
        {4, 1, busPoint(4, 2)},
        {15, 6, busPoint(15, 7)},
        {17, 2, mainPoint(1, 3)},
        {27, 4, mtxPoint(7, 5)},
        {30, 1, auxTap(2, 1)},
        {28, 0, auxTap(0, 0)},
        {35, 3, auxTap(7, 4)},
        {29, 4, auxTap(1, 2)},
        {31, 5, auxTap(3, 4)},
        {32, 6, auxTap(4, 4)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.source) + " " + std::to_string(c.point));
        b.bus[1]->dyn_sidechain(c.source, c.point);
        EXPECT_EQ(b.bus[1]->key, c.key);
        std::vector<DspWrite> w = take();
        ASSERT_EQ(w.size(), 2u);
        // A new key leaves the algorithm as it is, so both records are posted from word 1 on, 6
        // and 4 words long, without their algorithm word.
        EXPECT_EQ(w[0].address, 0x10e0ac6u + 7 + 1);
        EXPECT_EQ(w[0].count, 6);
        EXPECT_EQ(w[1].address, 0x10e0b8au + 5 + 1);
        ASSERT_EQ(w[1].count, 4);
        // A key of 0 means none. With no algorithm chosen yet, the strip then falls back to its
        // own tap 0.
        EXPECT_EQ(w[1].words[0], c.key != 0 ? c.key : b.bus[1]->tapbase);
        b.aux[6]->dyn_sidechain(c.source, c.point);
        EXPECT_EQ(b.aux[6]->key, c.key);
        w = take();
        // An aux has no slot record, so one write is enough; aux 6 has its 5-word dynamics record
        // at 6 * 5 = 30.
        ASSERT_EQ(w.size(), 1u);
        EXPECT_EQ(w[0].address, 0x10e0c16u + 30 + 1);
        EXPECT_EQ(w[0].words.at(0), c.key != 0 ? c.key : auxTap(6, 0));
    }
    // Without a key the fallback follows the algorithm: C + 8 for a compressor.
    b.bus[1]->dyn_model(9);
    // The records from the model change are still in the log. back() picks the last write, the
    // dynamics record posted from word 1, so its first word is the side chain source.
    b.bus[1]->dyn_sidechain(-1, 3);
    EXPECT_EQ(take().back().words.at(0), 0x98790u + 68 + 8);
}

TEST_F(BusDsp, AuxDynamics)
{
    Cauxch& a = *b.aux[3];
    // Auxes follow the 28 strips in the per-unit areas, so aux 3 is unit 31.
    const unsigned u = 28 + 3;
    struct Case
    {
        int model;
        int row;
        unsigned e;
    };
    // The row is the model number plus one, except that 33 falls back to row 0. Unlike a strip,
    // the aux keeps its own tap 0 as the unkeyed source even for model 9, and C + 0x18 for all
    // four models; apart from the algorithm word, just the offset into the last area moves.
    for (const Case& c : {Case{32, 33, 0xe0184 + 64 * u}, Case{9, 10, 0xe0184 + 64 * u + 5},
                          Case{10, 11, 0xe0184 + 64 * u}, Case{33, 0, 0xe0184 + 64 * u}})
    {
        a.dyn_model(c.model);
        EXPECT_EQ(a.row, c.row);
        const DspWrite w = one();
        EXPECT_EQ(w.address, 0x10e0c16u + 15);
        EXPECT_TRUE(w.flag);
        EXPECT_EQ(w.words, (std::vector<uint32_t>{Cdsp_bus::dyn_table[c.row][1], auxTap(3, 0),
                                                  0x9940e + 16 * u, 0x98790 + 68 * u + 0x18, c.e}));
    }
    // With false the algorithm word is left out, so the write starts at word 1, as it does for a
    // side chain change.
    a.proc_slot_config(false);
    EXPECT_EQ(one().address, 0x10e0c16u + 15 + 1);

    const uint32_t words[3] = {1, 2, 3};
    // Offset comes before count: three words go in at offset 4 of the aux's 64-address area. The
    // last argument comes back as the flag of the write.
    a.dyn_coeffs(words, 4, 3, true);
    const DspWrite w = one();
    EXPECT_EQ(w.address, 0x10e0184u + 64 * u + 4);
    EXPECT_TRUE(w.flag);
    // On a strip the first flag picks the target. True writes into the coefficient block, which
    // for strip 20, the first matrix, is 0x10e2b96; false writes into the strip's 64-address area.
    b.bus[20]->dyn_coeffs(words, true, 2, 3, false);
    EXPECT_EQ(one().address, 0x10e2b96u + 2);
    b.bus[20]->dyn_coeffs(words, false, 2, 3, false);
    EXPECT_EQ(one().address, 0x10e0184u + 64 * 20 + 2);
}

// insert_config reads its source number by the third argument: true takes it as an aux, false as a
// place in b.bus, so 16 is the first main. Matrix direct inputs come in pairs: b.bus[22] is matrix
// index 2, so its second input is at 0x10e1176 + 2 * 2 + 1. A source number above 4 selects
// nothing, but -1 gives the same source as 1.
TEST_F(BusDsp, InsertsAndSwitches)
{
    struct Case
    {
        const char* name;
        std::function<void()> call;
        unsigned address;
        std::vector<float> floats;
        std::vector<uint32_t> words;
    };
    // On is 1, 1, 0, 0 for a strip but 0, 0, 1, 1 for an aux, so the switch words cannot be shared
    // between them. For insert_sel, 0 means the unit's own tap, on a strip 2 for the first insert
    // and 5 for the second, and n above 0 means 0xc28de + 16 * n, so fx 4 lies 64 further on.
    const Case cases[] = {
        {"bus pre insert on", [&] { b.bus[0]->insert_sw(0, true); }, 0x10e0020, {1, 1, 0, 0}, {}},
        {"main post insert off",
         [&] { b.bus[17]->insert_sw(1, false); },
         0x10e00e0 + 12 + 4,
         {0, 0, 1, 1},
         {}},
        {"aux insert on", [&] { b.aux[1]->insert_sw(true); }, 0x10e0000 + 4, {0, 0, 1, 1}, {}},
        {"aux insert off", [&] { b.aux[1]->insert_sw(false); }, 0x10e0000 + 4, {1, 1, 0, 0}, {}},
        {"bus own pre point", [&] { b.bus[2]->insert_sel(0, 0); }, 0x10e104e + 4, {}, {busPoint(2, 2)}},
        {"bus own post point", [&] { b.bus[2]->insert_sel(1, 0); }, 0x10e104e + 5, {}, {busPoint(2, 5)}},
        {"main fx 4", [&] { b.bus[19]->insert_sel(0, 4); }, 0x10e116e + 6, {}, {0xc28de + 64}},
        {"matrix fx 16", [&] { b.bus[21]->insert_sel(1, 16); }, 0x10e13a6 + 3, {}, {0xc28de + 256}},
        {"aux own", [&] { b.aux[4]->insert_sel(0); }, 0x10e0c46 + 4, {}, {auxTap(4, 2)}},
        {"aux fx 2", [&] { b.aux[4]->insert_sel(2); }, 0x10e0c46 + 4, {}, {0xc28de + 32}},
        {"send of fx 5 from aux 3",
         [&] { b.insert_config(5, 3, true, 1); },
         0x10e143a + 5,
         {},
         {auxTap(3, 2)}},
        {"send of fx 5 from main 1 post",
         [&] { b.insert_config(5, 16, false, 1); },
         0x10e143a + 5,
         {},
         {mainPoint(0, 5)}},
        {"matrix direct AES", [&] { b.bus[22]->mtxdirsource(1, 1); }, 0x10e1176 + 5, {}, {0xc29ee}},
        {"matrix direct off", [&] { b.bus[22]->mtxdirsource(0, 0); }, 0x10e1176 + 4, {}, {nullTap}},
        {"matrix direct phones", [&] { b.bus[22]->mtxdirsource(0, 2); }, 0x10e1176 + 4, {}, {0xc227a + 32}},
        {"matrix direct speakers", [&] { b.bus[22]->mtxdirsource(0, 3); }, 0x10e1176 + 4, {}, {0xc227a + 48}},
        {"matrix direct monitor bus", [&] { b.bus[22]->mtxdirsource(0, 4); }, 0x10e1176 + 4, {}, {0x993ce}},
        {"matrix direct beyond", [&] { b.bus[22]->mtxdirsource(0, 5); }, 0x10e1176 + 4, {}, {nullTap}},
        {"matrix direct below", [&] { b.bus[22]->mtxdirsource(0, -1); }, 0x10e1176 + 4, {}, {0xc29ee}},
        {"matrix direct level",
         [&] { b.bus[22]->mtxdirmix(1, -6, true); },
         0x10c0c40 + 8 + 2,
         {-0.5011872f, -0.5011872f},
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.call();
        const DspWrite w = one();
        EXPECT_EQ(w.address, c.address);
        // A case fills either floats or words, and the list left empty is not compared.
        if (!c.floats.empty())
        {
            EXPECT_EQ(w.floats(), c.floats);
        }
        if (!c.words.empty())
        {
            EXPECT_EQ(w.words, c.words);
        }
    }
}

TEST_F(BusDsp, DelayLines)
{
    struct Case
    {
        const char* name;
        std::function<void()> call;
        int line;
        unsigned d;
        unsigned switchAt;
        std::vector<float> switchWords;
    };
    // The requested length loses 16 samples and is held between 0 and 24960: 10 gives 0, 1016
    // gives 1000 and 30000 gives 24960. Monitors take milliseconds, so 10 ms is 480 samples at 48
    // kHz and gives 464, but 441 at 44.1 kHz and gives 425. A channel's switch has two words with
    // on as 0, 1, the reverse of the others.
    const Case cases[] = {
        {"matrix 1 short", [&] { b.busdelay(20, true, 10); }, 69, 0, 0x10e0118, {1, 1, 0, 0}},
        {"matrix 1 long", [&] { b.busdelay(20, false, 30000); }, 69, 24960, 0x10e0118, {0, 0, 1, 1}},
        {"bus 3", [&] { b.busdelay(3, true, 1016); }, 52, 1000, 0x10e0020 + 36 + 8, {1, 1, 0, 0}},
        {"channel 2", [&] { b.ch_delay(2, true, 116); }, 3, 100, 0x10c0080 + 4, {0, 1}},
        {"channel 2 off", [&] { b.ch_delay(2, false, 116); }, 3, 100, 0x10c0080 + 4, {1, 0}},
        {"aux 7", [&] { b.aux[7]->delay(true, 48); }, 48, 32, 0x10c00d8 + 112, {1, 1, 0, 0}},
        {"speakers 10 ms", [&] { b.monitor_delay(1, true, 10.0f); }, 78, 464, 0x10e0170 + 4, {1, 1, 0, 0}},
        {"phones off", [&] { b.monitor_delay(0, false, 0.01f); }, 77, 0, 0x10e0170, {0, 0, 1, 1}},
        {"speakers 10 ms at 44.1 kHz",
         [&]
         {
             // The new clock stays in force for the rest of the test, so this case has to come
             // last. Placed earlier, it would turn the 464 of the other speaker case into 425.
             drv->set_system_clock(44100, AESYNC_INT);
             b.monitor_delay(1, true, 10.0f);
         },
         78,
         425,
         0x10e0170 + 4,
         {1, 1, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.call();
        const std::vector<DspWrite> w = take();
        ASSERT_EQ(w.size(), 2u);
        EXPECT_EQ(w[0].address, 0x10b3479u + c.line);
        EXPECT_EQ(w[0].step, 78);
        EXPECT_FALSE(w[0].flag);
        EXPECT_EQ(w[0].words,
                  (std::vector<uint32_t>{24960u * c.line - c.d, 24960u * c.line + 0x200000 - c.d}));
        EXPECT_EQ(w[1].address, c.switchAt);
        EXPECT_EQ(w[1].floats(), c.switchWords);
    }
}

// For ch2send and aux2send a destination from 16 up is a matrix, so 18 is matrix index 2, although
// 18 in b.bus is a main. Mains are reached through the separate calls ending in 2main.
TEST_F(BusDsp, CrossPoints)
{
    const float g6 = 0.5011872f;
    struct Case
    {
        const char* name;
        std::function<void()> call;
        unsigned gainsAt;
        std::vector<float> gains;
        unsigned sourceAt;
        // A pre signal is tap 3 on auxes and strips. The post tap depends on the kind: 4 for an
        // aux, 7 for a bus and 6 for a main.
        unsigned source;
    };
    // Sources are grouped in pairs, and for each destination a pair has four gains and two source
    // words. Channel index 5 is the odd one of pair 2, so towards bus index 3 its gains are at 2 *
    // 16 * 4 + 2 + 3 * 4 and its source word is at 2 * 16 * 2 + 1 + 3 * 2.
    const Case cases[] = {
        {"channel 6 pre to bus 4, left",
         [&] { b.ch2send(5, 3, true, 0, -1); },
         0x10c0150 + 128 + 2 + 12,
         {1 + k, 0},
         0x10e0c4e + 64 + 1 + 6,
         0xc256e + 80},
        {"channel 1 post to matrix 3",
         [&] { b.ch2send(0, 18, false, -6, 0); },
         0x10c0c60 + 8,
         {g6, g6},
         0x10e1186 + 4,
         0xc22ee},
        {"channel 8 post to matrix 5",
         [&] { b.ch2send(7, 20, false, 0, 0); },
         0x10c0c60 + 96 + 2 + 16,
         {1, 1},
         0x10e1186 + 48 + 1 + 8,
         0xc22ee + 112},
        {"aux 6 post to matrix 2",
         [&] { b.aux2send(5, 17, false, 0, 0); },
         0x10c0ee0 + 64 + 2 + 4,
         {1, 1},
         0x10e12c6 + 32 + 1 + 2,
         auxTap(5, 4)},
        {"aux 4 post to bus 2, right",
         [&] { b.aux2send(3, 1, false, 0, 1); },
         0x10c0650 + 64 + 2 + 4,
         {0, 1 + k},
         0x10e0ece + 32 + 1 + 2,
         auxTap(3, 4)},
        {"aux 3 pre to matrix 8",
         [&] { b.aux2send(2, 23, true, 0, 0); },
         0x10c0ee0 + 32 + 28,
         {1, 1},
         0x10e12c6 + 16 + 14,
         auxTap(2, 3)},
        {"bus 4 to bus 7",
         [&] { b.bus2bus(3, 6, -6, false); },
         0x10c0750 + 64 + 2 + 24,
         {g6, g6},
         0x10e0f4e + 32 + 1 + 12,
         busPoint(3, 7)},
        {"bus 1 pre to matrix 2",
         [&] { b.bus2mtx(0, 1, 0, true); },
         0x10c0f60 + 4,
         {1, 1},
         0x10e1306 + 2,
         busPoint(0, 3)},
        {"main 2 to matrix 1",
         [&] { b.main2mtx(1, 0, 0, false); },
         0x10c1060 + 2,
         {1, 1},
         0x10e1386 + 1,
         mainPoint(1, 6)},
        {"main 4 pre to matrix 1",
         [&] { b.main2mtx(3, 0, 0, true); },
         0x10c1060 + 32 + 2,
         {1, 1},
         0x10e1386 + 16 + 1,
         mainPoint(3, 3)},
        {"channel 40 to main 4",
         [&] { b.ch2main(39, 3, 0, 0.5f, false); },
         0x10c0a10 + 16 * 19 + 2 + 12,
         {0.5f, 1 + 0.5f * k},
         0x10e106e + 8 * 19 + 1 + 6,
         0xc22ee + 16 * 39},
        {"aux 8 pre to main 1",
         [&] { b.aux2main(7, 0, 0, 0, true); },
         0x10c0b50 + 48 + 2,
         {1, 1},
         0x10e110e + 24 + 1,
         auxTap(7, 3)},
        {"bus 16 to main 2",
         [&] { b.bus2main(15, 1, -98, false); },
         0x10c0b90 + 112 + 2 + 4,
         {0, 0},
         0x10e112e + 56 + 1 + 2,
         busPoint(15, 7)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.call();
        const std::vector<DspWrite> w = take();
        ASSERT_EQ(w.size(), 2u);
        EXPECT_EQ(w[0].address, c.gainsAt);
        ASSERT_EQ(w[0].count, 2);
        // A level of -98 has to come out as 0, not as the small number 10^(-98/20).
        EXPECT_FLOAT_EQ(w[0].f(0), c.gains[0]);
        EXPECT_FLOAT_EQ(w[0].f(1), c.gains[1]);
        EXPECT_EQ(w[1].address, c.sourceAt);
        EXPECT_EQ(w[1].words, std::vector<uint32_t>{c.source});
    }
}

TEST_F(BusDsp, MonitorSources)
{
    struct Case
    {
        bool direct;
        int value;
        unsigned want;
    };
    // The two selectors number their sources differently. monitorSource runs through mains,
    // matrices, buses and auxes, and -1 has a source of its own. monitorDirect starts with 40
    // channels, then auxes, buses, mains and matrices, and takes 0 and below as nothing. Strips
    // are heard at tap 6 by the first and at tap 7 by the second.
    const Case cases[] = {
        {false, -1, 0x993ce},
        {false, 0, nullTap},
        {false, 1, mainPoint(0, 6)},
        {false, 4, mainPoint(3, 6)},
        {false, 5, mtxPoint(0, 6)},
        {false, 12, mtxPoint(7, 6)},
        {false, 13, busPoint(0, 6)},
        {false, 28, busPoint(15, 6)},
        {false, 29, auxTap(0, 4)},
        {false, 36, auxTap(7, 4)},
        {false, 37, nullTap},
        {true, 0, nullTap},
        {true, -3, nullTap},
        {true, 1, 0xc22ee},
        {true, 40, 0xc22ee + 16 * 39},
        {true, 41, auxTap(0, 4)},
        {true, 48, auxTap(7, 4)},
        {true, 49, busPoint(0, 7)},
        {true, 64, busPoint(15, 7)},
        {true, 65, mainPoint(0, 7)},
        {true, 68, mainPoint(3, 7)},
        {true, 69, mtxPoint(0, 7)},
        {true, 72, mtxPoint(3, 7)},
        // Every matrix can be listened to directly, the last four too.
        {true, 73, mtxPoint(4, 7)},
        {true, 76, mtxPoint(7, 7)},
        {true, 77, nullTap},
    };
    for (const Case& c : cases)
    {
        if (c.direct)
            b.monitorDirect(1, c.value);
        else
            b.monitorSource(1, c.value);
        const DspWrite w = one();
        // Each monitor has two source words, with the direct one second.
        EXPECT_EQ(w.address, 0x10e13b6u + 2 + (c.direct ? 1 : 0)) << c.value;
        EXPECT_EQ(w.words, std::vector<uint32_t>{c.want}) << c.direct << " " << c.value;
    }
}

TEST_F(BusDsp, MonitorLevels)
{
    struct Case
    {
        float level, solo, src, pan, width;
        bool inv;
        float limit;
        std::vector<float> want;
        std::vector<float> limits;
    };
    const float g6 = 0.5011872f;
    // The ten gains are five pairs: level, straight pan, crossed pan, solo and source. A width w
    // puts (1 + w) / 2 on the straight pair and (1 - w) / 2 on the crossed one, so 1 is plain
    // stereo, 0 is mono and -1 swaps the sides. inv negates the level pair alone. The limit is
    // posted as a gain followed by an eighth of it.
    const Case cases[] = {
        {0, 0, 0, 0, 1, false, 0, {1, 1, 1, 1, 0, 0, 1, 1, 1, 1}, {1, 0.125f}},
        {0, -6, -98, 0, -1, false, -98, {1, 1, 0, 0, 1, 1, g6, g6, 0, 0}, {0, 0}},
        {-100,
         0,
         0,
         -1,
         0,
         true,
         -6,
         {-0.0f, -0.0f, (1 + k) / 2, 0, (1 + k) / 2, 0, 1, 1, 1, 1},
         {g6, g6 / 8}},
        {-6, 0, 0, 0.5f, 1, true, 0, {-g6, -g6, 0.5f, 1 + 0.5f * k, 0, 0, 1, 1, 1, 1}, {1, 0.125f}},
    };
    for (const Case& c : cases)
    {
        b.monitor_config(1, c.level, c.solo, c.src, c.pan, c.width, c.inv, c.limit);
        const std::vector<DspWrite> w = take();
        ASSERT_EQ(w.size(), 2u);
        EXPECT_EQ(w[0].address, 0x10c1100u + 10);
        ASSERT_EQ(w[0].count, 10);
        for (int i = 0; i < 10; ++i)
        {
            EXPECT_FLOAT_EQ(w[0].f(i), c.want[i]) << i;
            // EXPECT_FLOAT_EQ takes -0 and 0 as equal, so the sign is compared separately: a level
            // of -100 with inv set has to come out as -0.
            EXPECT_EQ(std::signbit(w[0].f(i)), std::signbit(c.want[i])) << i;
        }
        EXPECT_EQ(w[1].address, 0x10e017cu + 6);
        ASSERT_EQ(w[1].count, 2);
        EXPECT_FLOAT_EQ(w[1].f(0), c.limits[0]);
        EXPECT_FLOAT_EQ(w[1].f(1), c.limits[1]);
    }
    b.mute_monitors();
    const std::vector<DspWrite> w = take();
    ASSERT_EQ(w.size(), 4u);
    // Muting clears ten words in two places for each monitor, and finishes the first monitor
    // before the second.
    const unsigned at[4] = {0x10c1100, 0x10e24dc, 0x10c1100 + 10, 0x10e24dc + 10};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(w[i].address, at[i]);
        EXPECT_EQ(w[i].words, std::vector<uint32_t>(10, 0));
    }
}

TEST_F(BusDsp, EqSections)
{
    // The filters have to be set before cases is built, because the expected words are read from
    // them at that moment and not when the call runs.
    b.moneq[1][3].peq(1000, 3, 1, BQ_LAYOUT);
    b.bus[5]->bq[9].hs12(8000, 3, 0.7f, BQ_LAYOUT);
    b.aux[2]->bq[0].ls12(100, 3, 0.7f, BQ_LAYOUT);
    struct Case
    {
        const char* name;
        std::function<void()> call;
        unsigned address;
        std::vector<uint32_t> words;
    };
    // A section takes 5 words, so 8 of them put the monitors 40 apart and 6 put the auxes 30
    // apart. A strip's 60 words hold 12 sections, of which eq_update writes the last ten: it
    // starts 10 words in and leaves the first two alone. Switching off posts the same number of
    // bypass sections instead.
    const Case cases[] = {
        {"monitor on", [&] { b.moneq_update(1, true); }, 0x10e2d76 + 40,
         vexotest::sectionWords(b.moneq[1], 8)},
        {"monitor off", [&] { b.moneq_update(0, false); }, 0x10e2d76,
         vexotest::sectionWords(Cdsp_bus::eq_bypass, 8)},
        {"bus on", [&] { b.bus[5]->eq_update(true); }, 0x10e26e6 + 300 + 10,
         vexotest::sectionWords(b.bus[5]->bq, 10)},
        {"bus off", [&] { b.bus[5]->eq_update(false); }, 0x10e26e6 + 300 + 10,
         vexotest::sectionWords(Cdsp_bus::eq_bypass, 10)},
        {"aux on", [&] { b.aux[2]->eq_update(true); }, 0x10e25f6 + 60,
         vexotest::sectionWords(b.aux[2]->bq, 6)},
        {"aux off", [&] { b.aux[2]->eq_update(false); }, 0x10e25f6 + 60,
         vexotest::sectionWords(Cdsp_bus::eq_bypass, 6)},
    };
    for (const Case& c : cases)
    {
        c.call();
        const DspWrite w = one();
        EXPECT_EQ(w.address, c.address) << c.name;
        EXPECT_EQ(w.words, c.words) << c.name;
    }
}

TEST_F(BusDsp, Solos)
{
    Cbus& s = *b.bus[9];
    s.bq[11].lp12(500, 0.7f, BQ_LAYOUT);
    s.bq[13].peq(700, 4, 1, BQ_LAYOUT);
    b.aux[1]->bq[8].peq(900, 4, 1, BQ_LAYOUT);
    // The crossover solo uses one filter but still posts three sections, so the bypass ones
    // overwrite what an earlier solo left behind.
    const Cbiquad xo[3] = {s.bq[11], Cdsp_bus::eq_bypass[0], Cdsp_bus::eq_bypass[0]};
    const unsigned C = 0x98790 + 68 * 9;
    struct Case
    {
        const char* name;
        std::function<void()> call;
        unsigned tap;
        std::vector<uint32_t> sections;
    };
    // Changing the model posts records of its own. They are drained here so that just the four
    // solo writes remain to be counted.
    const auto model = [&](int m)
    {
        s.dyn_model(m);
        take();
    };
    const std::vector<uint32_t> pass = vexotest::sectionWords(Cdsp_bus::eq_bypass, 3);
    // The order matters: the first side chain case needs a strip without an algorithm, and "keyed
    // later" relies on model 6 from the case before it. For model 6 the two answers are words 1
    // and 2 of its dynamics record.
    const Case cases[] = {
        {"crossover", [&] { s.solo_xosolo(); }, busPoint(9, 0), vexotest::sectionWords(xo, 3)},
        {"eq bands", [&] { s.solo_eqsolo(); }, busPoint(9, 4), vexotest::sectionWords(s.bq + 12, 3)},
        {"side chain, no dynamics", [&] { s.solo_scsolo(0); }, 0x9940e + 16 * 9, pass},
        {"side chain, ducker",
         [&]
         {
             model(8);
             s.solo_scsolo(0);
         },
         C + 8, pass},
        {"side chain, expander",
         [&]
         {
             model(5);
             s.solo_scsolo(0);
         },
         C + 8, pass},
        {"side chain, keyed first",
         [&]
         {
             model(6);
             s.solo_scsolo(0);
         },
         0x9940e + 16 * 9, pass},
        {"side chain, keyed later", [&] { s.solo_scsolo(2); }, C + 0xc, pass},
        {"side chain, warm",
         [&]
         {
             model(7);
             s.solo_scsolo(0);
         },
         nullTap, pass},
        {"aux eq bands", [&] { b.aux[1]->solo_eqsolo(); }, auxTap(1, 1),
         vexotest::sectionWords(b.aux[1]->bq + 7, 3)},
        {"aux side chain", [&] { b.aux[1]->solo_scsolo(); }, 0x9940e + 16 * 29, pass},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.call();
        const std::vector<DspWrite> w = take();
        ASSERT_EQ(w.size(), 4u);
        EXPECT_EQ(w[0].address, 0x10e144bu);
        EXPECT_EQ(w[0].words, std::vector<uint32_t>{c.tap});
        EXPECT_EQ(w[1].address, 0x10e2dc6u);
        EXPECT_EQ(w[1].words, c.sections);
        EXPECT_EQ(w[2].address, 0x10e13bau);
        // A solo takes over the whole solo mix: the first of the 32 sources carries the signal and
        // the other 31 are set to nothing, which clears earlier entries.
        std::vector<uint32_t> sources(32, nullTap);
        sources[0] = 0xc22da;
        EXPECT_EQ(w[2].words, sources);
        EXPECT_EQ(w[3].address, 0x10c11dau);
        EXPECT_EQ(w[3].floats(), (std::vector<float>{1, 1}));
    }
}

TEST_F(BusDsp, SoloMix)
{
    // An entry packs the kind into its fourth hex digit, a post flag into 0x100 and the index into
    // the low byte: 0x2105 is bus 5 at tap 6, and 0x2005 is the same bus at tap 3. For channels,
    // as in 0x7027, the flag changes nothing. An index past the end, such as 0x3004 with four
    // mains, gives nullTap.
    unsigned entries[32] = {0x5000, 0x6000, 0x6001, 0x2105, 0x2005, 0x1010, 0x1007, 0x1107,
                            0x3103, 0x3004, 0x4107, 0x4008, 0x7027, 0x7127, 0x8000, 0};
    // The entries not listed are zero, which is centre, so the fifth pair of gains is 1 and 1 like
    // the first.
    float pans[32] = {0, -1, 1, 0.5f};
    b.set_solo_mix(entries, pans);
    const std::vector<DspWrite> w = take();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].address, 0x10e13bau);
    ASSERT_EQ(w[0].count, 32);
    const std::vector<uint32_t> want = {0xc286e,
                                        0xc29ee,
                                        nullTap,
                                        busPoint(5, 6),
                                        busPoint(5, 3),
                                        nullTap,
                                        auxTap(7, 3),
                                        auxTap(7, 4),
                                        mainPoint(3, 6),
                                        nullTap,
                                        mtxPoint(7, 6),
                                        nullTap,
                                        0xc22ee + 16 * 0x27,
                                        0xc22ee + 16 * 0x27,
                                        nullTap,
                                        nullTap};
    EXPECT_EQ(std::vector<uint32_t>(w[0].words.begin(), w[0].words.begin() + 16), want);
    EXPECT_EQ(w[1].address, 0x10c11dau);
    ASSERT_EQ(w[1].count, 64);
    const std::vector<float> gains = {1, 1, 1 + k, 0, 0, 1 + k, 0.5f, 1 + 0.5f * k, 1, 1};
    for (size_t i = 0; i < gains.size(); ++i) EXPECT_FLOAT_EQ(w[1].f(int(i)), gains[i]) << i;
}

TEST_F(BusDsp, AnalyserSources)
{
    struct Case
    {
        int strip, point;
        bool flag;
        unsigned want;
    };
    // Here auxes are numbered first: 0 to 7 auxes, 8 to 23 buses, 24 to 27 mains, 28 to 35
    // matrices. Point 7 reads an area that still counts strips first, so aux 3 becomes unit 31 and
    // strip 35 unit 27. The flag moves points 13 and 14 to the second insert, on a bus from taps 2
    // and 3 to 5 and 6; an aux has one insert and gives nullTap.
    const Case cases[] = {
        {-1, 0, false, 0xc287e},           {-1, 5, true, 0xc287e},
        {40, 3, false, nullTap},           {36, 0, false, nullTap},
        {-2, 0, false, nullTap},           {3, 0, false, auxTap(3, 0)},
        {3, 6, false, auxTap(3, 0)},       {3, 1, false, auxTap(3, 4)},
        {3, 3, false, auxTap(3, 1)},       {3, 4, false, auxTap(3, 2)},
        {3, 9, false, auxTap(3, 3)},       {3, 7, false, 0x9940e + 16 * 31},
        {3, 10, false, 0x993ce},           {3, 11, false, 0xc220a + 176},
        {3, 13, false, auxTap(3, 2)},      {3, 13, true, nullTap},
        {3, 14, false, auxTap(3, 3)},      {3, 14, true, nullTap},
        {3, 15, false, nullTap},           {8, 0, false, busPoint(0, 0)},
        {23, 1, false, busPoint(15, 6)},   {24, 3, false, mainPoint(0, 4)},
        {27, 4, false, mainPoint(3, 5)},   {28, 5, false, mtxPoint(0, 3)},
        {35, 7, false, 0x9940e + 16 * 27}, {10, 12, false, 0xc220a + 192},
        {10, 13, false, busPoint(2, 2)},   {10, 13, true, busPoint(2, 5)},
        {10, 14, false, busPoint(2, 3)},   {10, 14, true, busPoint(2, 6)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(b.x_source(c.strip, c.point, c.flag, 9), c.want)
            << c.strip << " " << c.point << " " << c.flag;

    b.rta_source(-1, 0, false);
    b.meters_source(-1, 0, false);
    b.spl_source(-1, 0, false);
    b.scope_source(-1, 0, false);
    const std::vector<DspWrite> w = take();
    ASSERT_EQ(w.size(), 4u);
    for (unsigned i = 0; i < 4; ++i)
    {
        EXPECT_EQ(w[i].address, 0x10e1432u + 2 * i);
        // Strip -1 selects the analyser's own slot, 9 to 12 in the order of the calls above, and
        // the source is posted as two equal words.
        const unsigned own = 0xc27ee + 16 * (9 + i);
        EXPECT_EQ(w[i].words, (std::vector<uint32_t>{own, own}));
    }
}

TEST_F(BusDsp, DirectOutputs)
{
    struct Case
    {
        int out, group, index;
        bool post;
        int mode;
        unsigned word;
        unsigned gainsAt;
        std::vector<float> gains;
    };
    // Outputs are interleaved in pairs, so output 4 has its gains at 8 and 10 and output 5 at 9
    // and 11, hence the step of 2. Groups 1 to 5 are channel, aux, bus, main and matrix. Mode 0
    // gives both sides half gain, 1 and 2 keep one side, and 3 is silent.
    const Case cases[] = {
        {0, 1, 3, true, 0, 0xc22ee + 48, 0x10c1194, {0.5f, 0.5f}},
        {1, 1, 3, false, 1, 0xc256e + 48, 0x10c1194 + 1, {1, 0}},
        {4, 2, 7, true, 2, auxTap(7, 4), 0x10c1194 + 8, {0, 1}},
        {5, 2, 7, false, 3, auxTap(7, 3), 0x10c1194 + 9, {0, 0}},
        {6, 3, 15, true, 0, busPoint(15, 7), 0x10c1194 + 12, {0.5f, 0.5f}},
        {7, 4, 3, false, 0, mainPoint(3, 3), 0x10c1194 + 13, {0.5f, 0.5f}},
        {8, 5, 0, true, 1, mtxPoint(0, 7), 0x10c1194 + 16, {1, 0}},
        {9, 0, 0, true, 0, nullTap, 0x10c1194 + 17, {0, 0}},
        {10, 4, 4, true, 0, nullTap, 0x10c1194 + 20, {0, 0}},
        {11, 1, 40, true, 0, nullTap, 0x10c1194 + 21, {0, 0}},
        {12, 6, 0, true, 0, nullTap, 0x10c1194 + 24, {0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.out);
        b.configure_direct_out(c.out, c.group, c.index, c.post, c.mode);
        const std::vector<DspWrite> w = take();
        ASSERT_EQ(w.size(), 2u);
        EXPECT_EQ(w[0].address, 0x10e141au + c.out);
        EXPECT_EQ(w[0].words, std::vector<uint32_t>{c.word});
        EXPECT_EQ(w[1].address, c.gainsAt);
        EXPECT_EQ(w[1].step, 2);
        // Without a valid source the gains are 0 too, even in mode 0: output 10 asks for main
        // index 4 where the last is 3.
        EXPECT_EQ(w[1].floats(), c.gains);
    }
}

// Before any clock the period is that of 48 kHz.
TEST_F(BusDsp, Oscillators)
{
    // Switched off, the level pair is 0 although 0 dB is asked for. The last word posted is four
    // times the frequency over the sample rate, here 4000 / 48000.
    b.configure_oscillator(0, false, 0, 0, 1000);
    std::vector<DspWrite> w = take();
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].address, 0x10c11d6u);
    EXPECT_EQ(w[0].floats(), (std::vector<float>{0, 0}));
    EXPECT_EQ(w[1].address, 0x10e0a84u);
    EXPECT_EQ(w[1].words, std::vector<uint32_t>{0});
    EXPECT_EQ(w[2].address, 0x10e0a94u);
    ASSERT_EQ(w[2].count, 3);
    EXPECT_EQ(w[2].f(0), 1.0f);
    EXPECT_EQ(w[2].f(1), 0.0f);
    EXPECT_FLOAT_EQ(w[2].f(2), 4000.0f / 48000.0f);

    drv->set_system_clock(44100, AESYNC_INT);
    b.configure_oscillator(1, true, -6, 1, 500);
    w = take();
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].address, 0x10c11d6u + 2);
    EXPECT_EQ(w[0].floats(), (std::vector<float>{0.5011872f, 0.5011872f}));
    EXPECT_EQ(w[1].address, 0x10e0a84u + 23);
    EXPECT_EQ(w[1].words, std::vector<uint32_t>{1});
    EXPECT_EQ(w[2].address, 0x10e0a94u + 23);
    EXPECT_EQ(w[2].f(0), 0.0f);
    EXPECT_EQ(w[2].f(1), 1.0f);
    EXPECT_FLOAT_EQ(w[2].f(2), 2000.0f / 44100.0f);
    // Types 1 and 2 share the selector word 1. What tells them apart is the pair in the third
    // write, 0, 1 for type 1 and 1, 0 for type 2.
    b.configure_oscillator(1, true, 0, 2, 500);
    w = take();
    EXPECT_EQ(w.at(1).words, std::vector<uint32_t>{1});
    EXPECT_EQ(w.at(2).f(0), 1.0f);
    EXPECT_EQ(w.at(2).f(1), 0.0f);
}

// The model and the side chain change on different threads: the records posted last describe both.
TEST(BusDspThreads, DynamicsRecordsFollowTheLastChanges)
{
    vexotest::ScopedRecordingDriver drv;
    Cdsp_bus b;
    const int models[2] = {9, 2};
    const int sources[2] = {4, 30};
    // The last index is 2999, which is odd, so both units end with model 2 and source 30.
    constexpr int rounds = 3000;
    std::thread keyer(
        [&]
        {
            for (int i = 0; i < rounds; ++i)
            {
                b.bus[2]->dyn_sidechain(sources[i % 2], 1);
                b.aux[5]->dyn_sidechain(sources[i % 2], 1);
            }
        });
    for (int i = 0; i < rounds; ++i)
    {
        // Each thread changes one half of the state, but the words it posts depend on both halves.
        // Change and post therefore have to act as one step against the other thread; otherwise a
        // record built from an old key or model could be the last one written.
        b.bus[2]->dyn_model(models[i % 2]);
        b.aux[5]->dyn_model(models[i % 2]);
    }
    keyer.join();
    const std::vector<DspWrite> log = drv->takeDsp();

    Cdsp_bus fresh;
    drv->takeDsp();
    // The expected words come from a second object driven by a single thread. The key is set first
    // and its writes are dropped, because dyn_model then posts whole records, algorithm word
    // included: two for the bus and one for the aux.
    fresh.bus[2]->dyn_sidechain(sources[(rounds - 1) % 2], 1);
    fresh.aux[5]->dyn_sidechain(sources[(rounds - 1) % 2], 1);
    drv->takeDsp();
    fresh.bus[2]->dyn_model(models[(rounds - 1) % 2]);
    fresh.aux[5]->dyn_model(models[(rounds - 1) % 2]);
    const std::vector<DspWrite> expected = drv->takeDsp();
    ASSERT_EQ(expected.size(), 3u);
    // Comparing by address makes the number and length of the writes along the way irrelevant. An
    // address absent from the log reads as 0 through operator[].
    std::map<unsigned, uint32_t> seen = vexotest::dspImage(log);
    for (const auto& [address, word] : vexotest::dspImage(expected))
        EXPECT_EQ(seen[address], word) << address;
}

} // namespace dsp_bus_test
