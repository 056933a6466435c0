// The dynamics models' coefficient callbacks, checked by the words they post to a recording driver
// against values computed here from the models' formulas.
#include "dsp_posts.h"
#include "engine_dsp.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/dynamics_eq/ae_dyntable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using vexotest::DspWrite;

// Drives the models' alginit and parchg callbacks on a scratch buffer and compares what they leave
// there, and what reaches the recording driver, with independently computed numbers. alginit
// writes a model's start image and posts it flagged; parchg turns slot values into coefficient
// words and posts those unflagged. The fixture builds a block from a model's table row, and its
// parchg helper empties the recording and sorts the words by offset into the channel's 64-word
// area. Tests that depend on the sample rate set the clock before calling parchg. The last test
// goes through a real strip instead.
constexpr unsigned inputAreas = 0xe0000, busAreas = 0x10e0184, inputFilters = 0xe2953;

// Start of the model's coefficient area of the usage's channel.
unsigned area(int usage, int index)
{
    // Usages 0 and 1 share the input area, with usage 1 starting 40 channels in; usages 2 and 3
    // share the bus area, with usage 3 starting 28 in. Usage 1, index 3 gives 0xe0000 + 64 * 43 =
    // 0xe0ac0.
    if (usage <= 1) return inputAreas + 64u * static_cast<unsigned>(index + 40 * usage);
    return busAreas + 64u * static_cast<unsigned>(usage == 2 ? index : 28 + index);
}

float asFloat(uint32_t w)
{
    float f;
    std::memcpy(&f, &w, sizeof f);
    return f;
}

// Copies the bits rather than converting the value. Some image words are integers stored in float
// slots, and -1 kept that way is a NaN, which would fail a float comparison even with itself.
int32_t asInt(float f)
{
    int32_t i;
    std::memcpy(&i, &f, sizeof i);
    return i;
}

double lin(double dB)
{
    return std::pow(10.0, dB / 20.0);
}

const ae::Cdynmodel& model(const std::string& code)
{
    for (const ae::Cdynmodel& m : ae::f_table)
        if (code == m.code) return m;
    // A non-fatal failure, so a reference still has to be returned; row 0 stands in and the test
    // carries on, already marked as failed.
    ADD_FAILURE() << "no model " << code;
    return ae::f_table[0];
}

class DynCoeffs : public vexotest::EngineDsp
{
protected:
    // A free block of the usage with the model's slots and defaults, for calling the callbacks
    // directly; the model is set through its row, since "3CMP" is in no usage's list.
    ae::Cdynamics& block(int usage, const std::string& code)
    {
        // Held through a pointer so that a reference returned earlier stays valid when the vector
        // grows. The blocks live until the fixture is destroyed at the end of the test.
        auto b = std::make_unique<ae::Cdynamics>(&parent, usage, 0);
        const ae::Cdynmodel& m = model(code);
        int count = 0;
        m.pardef(b->slots, count);
        // init loads defaults into slots that pardef has just defined, so the order is fixed.
        // Settings that a test's command leaves out therefore keep the model's defaults.
        m.init(b.get());
        blocks.push_back(std::move(b));
        return *blocks.back();
    }

    // Runs the model's parchg and returns the words it posted to the area, by word index.
    std::map<int, uint32_t> parchg(ae::Cdynamics& b, const std::string& code, int usage, int index,
                                   bool on = true)
    {
        model(code).parchg(usage, index, on, b.slots, 0, words);
        // Taking the recording also empties it, so posts holds whatever was recorded since the
        // last take. A test that calls alginit first must drain it, or the image would be counted
        // among the settings.
        posts = drv->takeDsp();
        std::map<int, uint32_t> out;
        for (const DspWrite& w : posts)
            for (int i = 0; i < w.count; ++i)
            {
                // Signed arithmetic, because a write below the area would wrap to a huge offset if
                // subtracted unsigned. Writes outside the 64 words, such as filter sections, are
                // left out of the map but remain in posts. If a word is posted twice, the later
                // value wins.
                const long k = static_cast<long>(w.address) - static_cast<long>(area(usage, index)) + i;
                if (k >= 0 && k < 64) out[static_cast<int>(k)] = w.words[static_cast<size_t>(i)];
            }
        return out;
    }

    ncl::Cnode parent{nullptr, "x", nullptr, 0};
    std::vector<std::unique_ptr<ae::Cdynamics>> blocks;
    // One word past the block, to see that nothing writes beyond it.
    float words[65] = {};
    std::vector<DspWrite> posts;
};

// alginit posts words first..N-1 of the image once, with the initial flag, and leaves all N in the
// block.
TEST_F(DynCoeffs, AlginitPostsTheImageFromItsFirstWordWithTheFlag)
{
    struct Case
    {
        const char* code;
        int n;
    };
    const Case cases[] = {
        {"GATE", 21}, {"DUCK", 21},  {"E88", 38},  {"D241G", 35}, {"9000G", 29}, {"DEQ", 34},   {"DEQ2", 48},
        {"WARM", 19}, {"DS902", 20}, {"CMB", 49},  {"PSE", 27},   {"WAVE", 39},  {"RIDE", 36},  {"COMP", 45},
        {"EXP", 45},  {"B160", 36},  {"B560", 35}, {"D241C", 44}, {"ECL33", 43}, {"9000C", 64}, {"SBUS", 33},
        {"RED3", 30}, {"76LA", 24},  {"LA", 30},   {"F670", 34},  {"BLISS", 42}, {"NSTR", 23},  {"2250", 49},
        {"L100", 51}, {"E88C", 57},  {"LMT", 35},  {"ONEC", 37},  {"3CMP", 57}};
    // Ties the list to the model table: a model added there fails here until its image length is
    // listed.
    ASSERT_EQ(std::size(cases), static_cast<size_t>(ae::numDynModels));
    for (int usage = 0; usage < 4; ++usage)
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.code) + " usage " + std::to_string(usage));
            // 7.0 marks untouched words. After alginit none of the n image words may still hold
            // it, including the leading ones that are not posted, while the word just after the
            // image must. For "9000C", with 64 words, that one is the guard word at index 64.
            std::fill(std::begin(words), std::end(words), 7.0f);
            model(c.code).alginit(usage, 3, words);
            const int first = std::string(c.code) == "WARM" ? 6 : 5;
            const std::vector<DspWrite> w = drv->takeDsp();
            ASSERT_EQ(w.size(), 1u);
            EXPECT_EQ(w[0].address, area(usage, 3) + static_cast<unsigned>(first));
            // "GATE" has 21 words and starts at word 5, so it posts 16; "WARM" has 19 and starts
            // at 6, so it posts 13.
            EXPECT_EQ(w[0].count, c.n - first);
            EXPECT_TRUE(w[0].flag);
            for (int i = first; i < c.n; ++i)
                EXPECT_EQ(w[0].words[static_cast<size_t>(i - first)], static_cast<uint32_t>(asInt(words[i])))
                    << i;
            for (int i = 0; i < c.n; ++i) EXPECT_NE(words[i], 7.0f) << i;
            EXPECT_EQ(words[c.n], 7.0f);
        }
}

TEST_F(DynCoeffs, AlginitOfAnUnknownUsagePostsNothing)
{
    // Usage 4 is one past the last valid usage. The buffer is still filled, as word 5 shows; just
    // the post is dropped.
    model("COMP").alginit(4, 0, words);
    EXPECT_TRUE(drv->takeDsp().empty());
    EXPECT_FLOAT_EQ(words[5], 0.99542701f);
}

TEST_F(DynCoeffs, GateAndCompressorImagesAreVerbatim)
{
    const float gate[21] = {0, 0, 0, 1, 0,       1e-16f, 1,           0.01f, 0.0625f, 0,     0,
                            0, 0, 0, 1, 0.0004f, 0.84f,  0.99477768f, 0,     0,       0.125f};
    model("GATE").alginit(1, 0, words);
    for (int i = 0; i < 21; ++i) EXPECT_EQ(words[i], gate[i]) << i;
    model("DUCK").alginit(1, 0, words);
    // The ducker's image is the gate's with two words changed: word 12 is 1 instead of 0 and word
    // 14 is 0 instead of 1.
    for (int i = 0; i < 21; ++i) EXPECT_EQ(words[i], i == 12 ? 1.0f : i == 14 ? 0.0f : gate[i]) << i;

    const float comp[35] = {0,
                            0,
                            0,
                            1,
                            0,
                            0.99542701f,
                            0.004573f,
                            0,
                            1,
                            1,
                            1e-8f,
                            0,
                            0,
                            1.27144122f,
                            -5.04934978f,
                            8.34938812f,
                            -8.07109833f,
                            3.49974155f,
                            1,
                            5,
                            0,
                            1,
                            0,
                            -0.5f,
                            20,
                            1,
                            0,
                            1,
                            0.00125998f,
                            0,
                            0,
                            0,
                            0,
                            0.01190476f,
                            0.08333333f};
    // Words 35 to 42 are integers and are compared bit for bit. Word 12 is also an integer, -1, so
    // the 0 at that index in comp is a placeholder that the loop skips.
    const uint32_t ints[8] = {0xffffffe1u, 20, 788, 1291, 0xfaf1038cu, 0x1d866a45u, 0xa788c585u, 0x7ffd10c0u};
    for (const char* code : {"COMP", "EXP"})
    {
        SCOPED_TRACE(code);
        model(code).alginit(2, 5, words);
        for (int i = 0; i < 35; ++i)
            if (i == 12)
                EXPECT_EQ(asInt(words[i]), -1);
            else
                EXPECT_EQ(words[i], comp[i]) << i;
        for (int i = 0; i < 8; ++i) EXPECT_EQ(static_cast<uint32_t>(asInt(words[35 + i])), ints[i]) << i;
        EXPECT_EQ(words[43], 1.0f);
        EXPECT_EQ(words[44], 0.125f);
    }
    drv->takeDsp();
}

// The processor table addresses differ between the input-channel and the bus processor.
TEST_F(DynCoeffs, ImagesCarryTheUsagesTableAddresses)
{
    struct Case
    {
        const char* code;
        int word;
        int32_t input, bus;
    };
    // In every pair the bus address lies 0x1508 above the input one, for example 0xb4c02 -
    // 0xb36fa. Usages 0 and 1 must get the input address, 2 and 3 the bus address.
    const Case cases[] = {{"B160", 14, 0xb36fa, 0xb4c02}, {"ECL33", 5, 0xb38fa, 0xb4e02},
                          {"ECL33", 6, 0xb396e, 0xb4e76}, {"NSTR", 11, 0xb38f4, 0xb4dfc},
                          {"2250", 5, 0xb3a40, 0xb4f48},  {"2250", 6, 0xb3aa6, 0xb4fae}};
    for (const Case& c : cases)
        for (int usage = 0; usage < 4; ++usage)
        {
            SCOPED_TRACE(std::string(c.code) + " usage " + std::to_string(usage));
            model(c.code).alginit(usage, 0, words);
            EXPECT_EQ(asInt(words[c.word]), usage <= 1 ? c.input : c.bus);
        }
    drv->takeDsp();
}

// Every word each model's parchg posts, by its stated ranges; filter sections go to the slot's own
// filter area.
TEST_F(DynCoeffs, EachModelPostsExactlyItsStatedRanges)
{
    struct Case
    {
        const char* code;
        std::vector<std::pair<int, int>> ranges;
        int filterWords;
    };
    // Both ends of a range are included. "WARM" has none: its settings reach the DSP as five
    // filter words alone, so its set of area words must come out empty.
    const Case cases[] = {
        {"GATE", {{5, 20}}, 0},
        {"DUCK", {{5, 20}}, 0},
        {"E88", {{6, 6}, {14, 23}, {29, 31}}, 0},
        {"9000G", {{16, 20}, {26, 27}}, 0},
        {"D241G", {{13, 13}, {23, 23}}, 0},
        {"DS902", {{6, 6}, {15, 15}}, 5},
        {"DEQ", {{12, 22}, {30, 30}}, 5},
        {"DEQ2", {{18, 31}, {44, 45}}, 10},
        {"WAVE", {{26, 29}, {37, 37}}, 0},
        {"PSE", {{14, 25}}, 0},
        {"CMB", {{13, 24}, {28, 29}, {47, 47}}, 0},
        {"RIDE", {{17, 35}}, 0},
        {"WARM", {}, 5},
        {"COMP", {{5, 8}, {18, 34}}, 0},
        {"EXP", {{5, 8}, {18, 34}}, 0},
        {"B160", {{25, 26}}, 0},
        {"B560", {{21, 27}}, 0},
        {"D241C", {{13, 24}, {37, 40}}, 0},
        {"ECL33", {{5, 6}, {23, 42}}, 0},
        {"9000C", {{17, 28}}, 0},
        {"SBUS", {{12, 22}}, 0},
        {"RED3", {{5, 5}, {13, 20}}, 0},
        {"76LA", {{6, 8}, {15, 22}}, 0},
        {"LA", {{8, 9}, {28, 28}}, 0},
        {"F670", {{8, 17}}, 0},
        {"BLISS", {{17, 32}, {40, 40}}, 0},
        {"NSTR", {{6, 21}}, 0},
        {"2250", {{9, 11}, {19, 41}, {48, 48}}, 0},
        {"L100", {{38, 49}}, 0},
        {"E88C", {{7, 7}, {16, 49}}, 0},
        {"LMT", {{6, 9}, {23, 28}}, 0},
        {"ONEC", {{14, 19}, {27, 27}, {35, 35}}, 0},
        {"3CMP", {{10, 52}}, 10},
    };
    ASSERT_EQ(std::size(cases), static_cast<size_t>(ae::numDynModels));
    // A channel other than 0, so that a callback which drops the channel index posts to the wrong
    // area and is caught.
    constexpr int ch = 7;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        ae::Cdynamics& b = block(1, c.code);
        const std::map<int, uint32_t> posted = parchg(b, c.code, 1, ch);
        std::set<int> expected;
        for (const auto& [from, to] : c.ranges)
            for (int k = from; k <= to; ++k) expected.insert(k);
        std::set<int> got;
        for (const auto& [k, w] : posted)
        {
            got.insert(k);
            // The posted word must also stand in the buffer at the same offset, since later tests
            // read words instead of the recording.
            EXPECT_EQ(w, static_cast<uint32_t>(asInt(words[k]))) << "word " << k;
        }
        EXPECT_EQ(got, expected);
        int filterWords = 0;
        for (const DspWrite& w : posts)
        {
            EXPECT_FALSE(w.flag);
            // Filter areas are 85 words apart and the slot's sections start 10 words in, so
            // channel 7 gives 0xe2953 + 595 + 10 = 0xe2bb0. A write counts just when it starts
            // exactly there.
            if (w.address == inputFilters + 85u * ch + 10u) filterWords += w.count;
        }
        EXPECT_EQ(filterWords, c.filterWords);
    }
}

// The crossover sections of the three-band compressor go to the slot's filter area, which aux
// channels lack: there it posts the band words alone.
TEST_F(DynCoeffs, ThreeBandCompressorOnAnAuxPostsNoCrossover)
{
    for (int usage : {1, 2, 3})
    {
        SCOPED_TRACE(usage);
        ae::Cdynamics& b = block(usage, "3CMP");
        const std::map<int, uint32_t> posted = parchg(b, "3CMP", usage, 2);
        // Words 10 to 52 make the 43. The crossover adds a second write for usages 1 and 2, so for
        // usage 3 a single write must carry all the band words.
        EXPECT_EQ(posted.size(), 43u);
        EXPECT_EQ(posts.size(), usage == 3 ? 1u : 2u);
    }
}

// The console's own compressor: whole-dB threshold, the 0.5 ms attack floor and the detector words,
// at both rate sets.
TEST_F(DynCoeffs, CompressorWords)
{
    struct Case
    {
        float rate;
        const char* cmd;
        std::map<int, double> expect;
    };
    // The length in seconds of a block of eight samples; the time words are steps per block. A 400
    // ms release at 48 kHz gives 1000 * B48 / 400 = 1/2400 for word 28.
    const double B48 = 8.0 / 48000.0, B44 = 8.0 / 44100.0;
    // Word 19 is the threshold negated in units of 6 dB, and -10.5 gives the same 10/6 as -10.
    // Word 23 is 1/ratio - 1, so 4:1 gives -0.75. At 46 kHz the fixed coefficients come from the
    // 48 kHz set, yet word 28 still uses the real rate, 21.24 * 8 / 46000.
    const Case cases[] = {
        {48000.0f,
         "thr=-10.5,auto=0,env=LOG,att=0,rel=400,hld=20,det=PEAK,knee=0,ratio=4",
         {{19, 10.0 / 6.0},
          {33, 1000 * B48 / 0.5},
          {28, 1000 * B48 / 400},
          {34, 500 * B48 / 20},
          {31, 0},
          {32, 0},
          {7, 0},
          {8, 1},
          {18, 1.0},
          {20, 0},
          {21, 1},
          {22, 0},
          {23, -0.75},
          {5, 0.99542701},
          {6, 0.00457299},
          {25, 1},
          {26, 0},
          {27, 1},
          {29, 0},
          {30, 0}}},
        {48000.0f,
         "thr=-10,auto=0,env=LIN,att=2,knee=3,det=RMS",
         {{19, 10.0 / 6.0},
          {33, 16.64 * B48 / 2},
          {31, -100},
          {32, 100},
          {7, 1},
          {8, 0},
          {18, 0.5},
          {20, -0.9},
          {21, -1.0 / 3.6},
          {22, 1.8}}},
        // 46 kHz takes the 48 kHz set.
        {46000.0f,
         "auto=1,det=RMS",
         {{5, 0.99895895},
          {6, 0.00104105},
          {25, 0.00092382},
          {26, 0.99907619},
          {27, 0.00034553},
          {33, 1},
          {34, 1},
          {28, 21.24 * 8.0 / 46000.0}}},
        {44100.0f,
         "auto=1,det=RMS",
         {{5, 0.99886227},
          {6, 0.00113773},
          {25, 0.00100548},
          {26, 0.99899453},
          {27, 0.00037605},
          {28, 21.24 * B44}}},
        {44100.0f,
         "auto=1,det=PEAK",
         {{5, 0.99886227},
          {30, 0.03287023},
          {29, 2.998e-5},
          {33, 1.197 * B44},
          {28, 0.00042 * B44},
          {31, -100},
          {32, 0},
          {25, 1},
          {26, 0},
          {27, 1}}},
        {48000.0f, "auto=1,det=PEAK", {{30, 0.03019952}, {29, 2.754e-5}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cmd);
        drv->set_system_clock(c.rate, AESYNC_INT);
        ae::Cdynamics& b = block(1, "COMP");
        b.exec(c.cmd, -1, 0, nullptr, false);
        parchg(b, "COMP", 1, 0);
        // The absolute part of the tolerance serves expected values of zero, where a relative one
        // would demand an exact match; the relative part serves the large ones, allowing about
        // 0.001 on -100.
        for (const auto& [k, v] : c.expect)
            EXPECT_NEAR(words[k], v, 1e-6 + 1e-5 * std::fabs(v)) << "word " << k;
    }
}

TEST_F(DynCoeffs, CompressorOffReadsAsAHundredDbThreshold)
{
    ae::Cdynamics& b = block(1, "COMP");
    parchg(b, "COMP", 1, 0, false);
    // Both models take +100 dB as the threshold when off, but with opposite signs in word 19:
    // "COMP" posts -100/6 and "EXP" 100/6. The sign holds when on, too: -30 dB gives "EXP" -30/6 =
    // -5.
    EXPECT_FLOAT_EQ(words[19], -16.666666f);
    ae::Cdynamics& e = block(1, "EXP");
    parchg(e, "EXP", 1, 0, false);
    EXPECT_FLOAT_EQ(words[19], 16.666666f);
    e.exec("thr=-30,auto=1,det=PEAK", -1, 0, nullptr, false);
    e.slots[1]->setPos(5);
    parchg(e, "EXP", 1, 0);
    EXPECT_FLOAT_EQ(words[19], -5.0f);
    EXPECT_FLOAT_EQ(words[23], 1.0f);
    EXPECT_FLOAT_EQ(words[18], -1.0f);
    EXPECT_NEAR(words[34], 1.8 * 8.0 / 48000.0, 1e-9);
    EXPECT_FLOAT_EQ(words[5], 0.98955512f);
}

TEST_F(DynCoeffs, DetectorSwitchWithoutAutoChangesOnlyItsThreeWords)
{
    ae::Cdynamics& b = block(1, "COMP");
    // With auto on, the detector choice also selects other coefficients, such as words 25 to 27,
    // so auto has to be off for the difference to shrink to three words. The returned maps are
    // copies, so the second parchg cannot overwrite the first result.
    b.exec("auto=0,det=PEAK", -1, 0, nullptr, false);
    const std::map<int, uint32_t> peak = parchg(b, "COMP", 1, 0);
    b.exec("det=RMS", -1, 0, nullptr, false);
    const std::map<int, uint32_t> rms = parchg(b, "COMP", 1, 0);
    ASSERT_EQ(peak.size(), rms.size());
    std::set<int> changed;
    for (const auto& [k, w] : peak)
        if (rms.at(k) != w) changed.insert(k);
    // PEAK gives 0, 1 and 1.0 in words 7, 8 and 18; RMS gives 1, 0 and 0.5.
    EXPECT_EQ(changed, (std::set<int>{7, 8, 18}));
}

// The console's own gate by its expansion law, at both rates.
TEST_F(DynCoeffs, GateWords)
{
    struct Case
    {
        float rate;
        const char* cmd;
        bool on;
        std::map<int, double> expect;
    };
    const double T48 = 1.0 / 48000.0, T44 = 1.0 / 44100.0;
    const double L = lin(-40.0);
    // Share of the remaining distance covered in one block of eight samples, for a time t in ms.
    // For 10 ms at 48 kHz the exponent is -2200 / 48000 / 1.25 = -0.0367, which gives about 0.036.
    auto T8 = [](double t, double Ts) { return 1.0 - std::exp(-2200.0 * Ts / (t / 8.0)); };
    // The ratio picks which of words 9 to 11 carries the slope, as a power of 1/L with L = 0.01:
    // 1:2 puts 100 in word 11, 1:3 puts 10000 in word 10 and 1:4 puts 1000000 in word 9. 1:1.5
    // puts the root in word 11, marked by a minus sign, so -10. "gate" leaves all three at zero
    // and moves the release from word 13 to a linear step in word 15.
    const Case cases[] = {
        {48000.0f,
         "thr=-40,ratio=1:2,att=10,hld=10,rel=400,acc=50,range=20",
         true,
         {{8, L},
          {11, 1.0 / L},
          {10, 0},
          {9, 0},
          {16, T8(10, T48)},
          {7, T48 * 8000.0 / 10.0},
          {13, T8(400, T48)},
          {15, 0},
          {18, 1.0},
          {19, lin(-20)}}},
        {44100.0f, "thr=-40,ratio=1:1.5,att=0", true, {{11, -1.0 / std::sqrt(L)}, {16, 1.0}}},
        {48000.0f, "thr=-40,ratio=1:3", true, {{10, 1.0 / (L * L)}, {11, 0}}},
        {48000.0f, "thr=-40,ratio=1:4", true, {{9, 1.0 / (L * L * L)}, {10, 0}}},
        {44100.0f,
         "thr=-40,ratio=gate,rel=400",
         true,
         {{9, 0}, {10, 0}, {11, 0}, {13, 0}, {15, T44 * 8000.0 / 400.0}}},
        // The last range step is infinite attenuation; off the gate does not attenuate.
        {48000.0f, "range=60", true, {{19, 0}}},
        {48000.0f, "range=20,acc=50", false, {{19, 1}, {18, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cmd);
        drv->set_system_clock(c.rate, AESYNC_INT);
        ae::Cdynamics& b = block(0, "GATE");
        b.exec(c.cmd, -1, 0, nullptr, false);
        parchg(b, "GATE", 0, 0, c.on);
        const double Ts = 1.0 / c.rate;
        // First-order coefficient for a 40 Hz corner at the current rate. At 48 kHz w is about
        // 0.002618 and the word about 0.994778, the value the gate's start image holds in word 17.
        const double w = std::tan(3.141592654 / c.rate * 40.0);
        EXPECT_NEAR(words[17], (1 - w) / (1 + w), 1e-6);
        for (const auto& [k, v] : c.expect)
            EXPECT_NEAR(words[k], v, 1e-6 + 1e-5 * std::fabs(v)) << "word " << k << " Ts " << Ts;
    }
}

TEST_F(DynCoeffs, SoulGateHoldIsAnIntegerCountOfBlocks)
{
    struct Case
    {
        float rate;
        const char* cmd;
        int32_t blocks;
        double w16, w18;
    };
    // A block lasts 8000 / rate ms, so 1000 ms is 6000 blocks at 48 kHz. At 44.1 kHz it is 5512.5,
    // and the expected 5512 shows that the half block is dropped.
    const Case cases[] = {{48000.0f, "hld=1000,mode=GATE", 6000, 0.39143947, -129.84254},
                          {44100.0f, "hld=1000,mode=EXP", 5512, 0, -1.2407176}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cmd);
        drv->set_system_clock(c.rate, AESYNC_INT);
        ae::Cdynamics& b = block(0, "9000G");
        b.exec(c.cmd, -1, 0, nullptr, false);
        // The hold's steps miss 1000 ms; the routine reads whatever value the slot holds.
        b.slots[2]->value = 1000.0f;
        parchg(b, "9000G", 0, 0);
        // The count is an integer stored in a float slot, so it is read back by its bits.
        EXPECT_EQ(asInt(words[20]), c.blocks);
        EXPECT_NEAR(words[16], c.w16, 1e-6);
        EXPECT_NEAR(words[18], c.w18, 1e-4);
    }
}

TEST_F(DynCoeffs, AutoRiderHoldsForeverAtTheTopOfItsRange)
{
    struct Case
    {
        float hold;
        double w22;
    };
    // Word 22 is the step by which the hold runs out per block: 1 s at 6000 blocks a second gives
    // 1/6000. At 10, the top step, the word is 0, so the hold never runs down.
    for (const Case& c : {Case{10.0f, 0.0}, Case{1.0f, 1.0 / 6000.0}})
    {
        SCOPED_TRACE(c.hold);
        ae::Cdynamics& b = block(1, "RIDE");
        b.slots[4]->set(c.hold);
        parchg(b, "RIDE", 1, 0);
        EXPECT_NEAR(words[22], c.w22, 1e-9);
    }
}

} // namespace

// Emulation words computed from the models' formulas, at both rates where a model has two.
TEST_F(DynCoeffs, EmulationWords)
{
    struct Case
    {
        const char* code;
        float rate;
        const char* cmd;
        bool on;
        std::map<int, double> expect;
    };
    const double T48 = 1.0 / 48000.0, T44 = 1.0 / 44100.0;
    auto E8 = [](double t, double Ts) { return std::exp(-2200.0 * Ts / (t / 8.0)); };
    auto T8 = [&](double t, double Ts) { return 1.0 - E8(t, Ts); };
    // Decay per block of a resistor and capacitor: R * c is the time constant in seconds and B8
    // the number of blocks per second. With 27000, 4.7e-7 and 6000 the product is 76.14 blocks, so
    // 1 - bus(...) is about 0.01305.
    auto bus = [](double R, double B8, double c) { return std::exp(-1.0 / (B8 * R * c)); };
    // At peak=50 the exponential is about 0.0482, which makes the expected word about 141.3.
    // Switched off, the same word must be 0.
    const double laComp = 4.6 * 10507.83 / (7074.2257 * std::exp(-0.060642845 * 50) + 1);
    // "DYNAMIC EQ" above -20 dB at 2:1: its knee runs from -2.5 to 0.75 in sixths of a dB.
    const double A = 25.0 / 6, Bk = 15.0 / 6, R = -1.0, c = R / (2 * (Bk - A));
    const Case cases[] = {
        {"D241G",
         48000.0f,
         "thr=-30,slow=1",
         true,
         {{13, -3.5705442 + 10}, {23, 1 - std::exp(-2200 * T48 / 312.75)}}},
        {"D241G", 44100.0f, "slow=0", false, {{13, 80}, {23, 1 - std::exp(-2200 * T44 / 28.375)}}},
        {"9000G",
         44100.0f,
         "thr=-20,range=20,rel=4000,fast=1,mode=EXP",
         true,
         {{17, -8 * 0.11512924 - 1.842068},
          {19, -0.19856825 * 20},
          {26, 1 - std::exp(-2200 * T44 / 0.02425)},
          {27, T8(0.442 * 4000, T44)}}},
        {"B160", 48000.0f, "comp=20:1", true, {{26, 3.321928 * (0.0137665 * 20 + 4.24934)}}},
        {"B160",
         48000.0f,
         "comp=10:1",
         true,
         {{26, 3.321928 * (4.6202583 * std::pow(10.0, 1.5404686) - 4.630848) /
                   (std::pow(10.0, 1.5404686) + 1.1096061)}}},
        {"B160", 48000.0f, "comp=20:1", false, {{26, 0}}},
        {"SBUS",
         48000.0f,
         "ratio=4:1,att=3,rel=0.4",
         true,
         {{12, 12.1605},
          {13, 0.3349654},
          {19, 1 - bus(27000, 6000, 4.7e-7)},
          {17, bus(360000, 6000, 4.7e-7)},
          {18, 0},
          {20, 0}}},
        {"SBUS",
         44100.0f,
         "att=0.1,rel=AUTO",
         false,
         {{22, -11.500092},
          {20, 1 - bus(820, 5512.5, 6.8e-6)},
          {17, bus(91000, 5512.5, 4.7e-7)},
          {18, bus(5.1, 5512.5, 1)}}},
        {"RIDE",
         48000.0f,
         "thr=-40,tgt=-18,spd=1,ratio=4",
         true,
         {{17, 43.0 / 6}, {18, -0.75}, {21, -22 * 0.75 / 6}, {20, 1 / (0.87 * 6000)}, {35, 1}}},
        {"RIDE", 48000.0f, "spd=50", false, {{23, 1 / (3.02 * 6000)}, {35, -1}}},
        {"DEQ",
         48000.0f,
         "thr=-20,ratio=2:1,att=0,mode=high,g=6",
         true,
         {{12, 1}, {17, A}, {18, R}, {19, Bk}, {14, c}, {16, -2 * c * A}, {21, 0}, {30, lin(6) - 1}}},
        {"LA", 48000.0f, "ingain=0,peak=50,mode=COMP", true, {{28, 0}, {8, 0}, {9, laComp}}},
        {"LA", 48000.0f, "peak=50", false, {{8, 0}, {9, 0}}},
        {"WAVE", 48000.0f, "att=6,sust=-12,g=-6", true, {{26, 4}, {29, -5}, {37, lin(-6) * 22026.49}}},
        {"WAVE", 48000.0f, "att=6", false, {{26, 0}, {29, 0}, {37, -1}}},
        {"76LA",
         48000.0f,
         "in=-20,out=-20,ratio=ALL",
         true,
         {{6, 2 * 16.373 * lin(-20)}, {7, 37.6}, {21, 0.0014}}},
        {"ONEC", 48000.0f, "gr=5,dag=1", true, {{14, 20 * 0.11512925 - 1.212918}, {19, 0.9}, {27, 1.381551}}},
        {"DS902", 48000.0f, "range=12", true, {{15, -3.75}}},
        {"DS902", 48000.0f, "range=12", false, {{15, 1000}}},
        {"ECL33",
         48000.0f,
         "con=1,crec=A1,lrec=800",
         false,
         {{23, std::exp(-11.05240848)}, {35, 1}, {36, 0}}},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(std::string(k.code) + " " + k.cmd);
        drv->set_system_clock(k.rate, AESYNC_INT);
        ae::Cdynamics& b = block(1, k.code);
        // Must succeed before the words mean anything: a mistyped setting would otherwise leave a
        // default in place and show up as a wrong coefficient.
        ASSERT_EQ(b.exec(k.cmd, -1, 0, nullptr, false), 0);
        // Models express "off" through different words, so the off cases check each model's own:
        // "B160" zeroes word 26, "DS902" puts 1000 in word 15 and "RIDE" turns word 35 to -1.
        parchg(b, k.code, 1, 0, k.on);
        for (const auto& [w, v] : k.expect)
            EXPECT_NEAR(words[w], v, 1e-6 + 2e-5 * std::fabs(v)) << "word " << w;
    }
}

// "FAIR KID"'s time switch shares its last row between its last two positions.
TEST_F(DynCoeffs, FairKidTimesFiveAndSixShareARow)
{
    ae::Cdynamics& b = block(1, "F670");
    b.exec("time=5", -1, 0, nullptr, false);
    parchg(b, "F670", 1, 0);
    // Copies words 11 to 16, the end pointer being excluded, because the next parchg writes into
    // the same buffer.
    const std::vector<float> five(words + 11, words + 17);
    b.exec("time=6", -1, 0, nullptr, false);
    parchg(b, "F670", 1, 0);
    EXPECT_EQ(std::vector<float>(words + 11, words + 17), five);
    EXPECT_NEAR(words[13], std::exp(-2200.0 / 48000.0 / (791.975 / 8)) - 1, 1e-6);
    // Position 4 must give different words; without this check, a time switch that had no effect
    // at all would pass.
    b.exec("time=4", -1, 0, nullptr, false);
    parchg(b, "F670", 1, 0);
    EXPECT_NE(std::vector<float>(words + 11, words + 17), five);
}

// Through a strip: a switch posts the image with the flag, then the model's words; words the model
// does not write stay at the image.
TEST_F(DynCoeffs, ModelSwitchOnAStripLoadsTheImageThenTheSettings)
{
    ae::Cdynamics* dyn = AE->strips[4]->dyn;
    dyn->on->setPos(1);
    // Drains what switching the block on has posted, so that w holds the model change alone.
    settle();
    dyn->mdl->setString("COMP");
    const std::vector<DspWrite> w = settle();
    const unsigned base = area(1, 4);
    int image = -1, settings = -1;
    for (size_t i = 0; i < w.size(); ++i)
    {
        // 40 words from word 5 is the whole "COMP" image of 45 words less the five that are not
        // posted; 17 words from word 18 is the larger of its two settings ranges.
        if (w[i].address == base + 5 && w[i].flag && w[i].count == 40) image = static_cast<int>(i);
        if (w[i].address == base + 18 && !w[i].flag && w[i].count == 17) settings = static_cast<int>(i);
    }
    ASSERT_GE(image, 0);
    // The order matters because the image also covers the settings words. Posted last, it would
    // put its own 5.0 back into word 19, where the -10 dB threshold needs 10/6.
    ASSERT_GT(settings, image);
    const std::map<unsigned, uint32_t> memory = vexotest::dspImage(w);
    // Words 9, 10 and 36 lie outside the ranges parchg posts, so they must still hold the image's
    // values.
    EXPECT_EQ(asFloat(memory.at(base + 9)), 1.0f);
    EXPECT_EQ(asFloat(memory.at(base + 10)), 1e-8f);
    EXPECT_EQ(memory.at(base + 36), 20u);
    // The defaults: threshold -10 dB, 3:1, RMS with auto.
    EXPECT_FLOAT_EQ(asFloat(memory.at(base + 19)), 10.0f / 6.0f);
    EXPECT_FLOAT_EQ(asFloat(memory.at(base + 23)), 1.0f / 3.0f - 1.0f);
    EXPECT_FLOAT_EQ(dyn->buffer[19], 10.0f / 6.0f);

    dyn->slots[0]->set(-30.0f);
    const std::vector<DspWrite> change = settle();
    ASSERT_FALSE(change.empty());
    // Moving a slot must not load the image again, so no write may carry the flag. The new
    // threshold of -30 dB gives 30/6 = 5 in word 19.
    for (const DspWrite& x : change) EXPECT_FALSE(x.flag);
    EXPECT_FLOAT_EQ(asFloat(vexotest::dspImage(change).at(base + 19)), 5.0f);
}
