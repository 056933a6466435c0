/*
 * Checks the ZRV3 reverb: its preset rows, early reflections, tail and text dump. SetUp sets the
 * rate and chooses the model, and the tests then read either slot values or the words posted by
 * one command. Which words are absent matters as much as their values, because a decay or level
 * change must not rewrite delay pointers or post cf 238. Choosing a preset and loading it are
 * separate steps, and several tests depend on that. The column conversion is tested directly,
 * without a unit.
 */
#include "model/fx/fx_reverbs.h"
#include "model/fx_reverb_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using vexotest::FxWords;

class Zrv3 : public vexotest::FxReverb, public ::testing::WithParamInterface<float>
{
protected:
    void SetUp() override
    {
        FxReverb::SetUp();
        rate(GetParam());
        words = choose("ZRV3");
    }

    float fs() const { return GetParam(); }

    std::vector<float> values() const
    {
        std::vector<float> v;
        for (ncl::Cpar* s : unit->slots) v.push_back(s->value);
        return v;
    }

    FxWords words{{}};
};

INSTANTIATE_TEST_SUITE_P(Rates, Zrv3, ::testing::Values(48000.0f, 44100.0f));

TEST_P(Zrv3, DefaultsAreTheNamedPresetButTheirOwnDecay)
{
    EXPECT_EQ(slot("preset")->getPos(), 29);
    EXPECT_STREQ(slot("preset")->getString(false), "Medium Vocal Hall");
    // Row 29 itself recalls a decay of about 1.9 (see the next test), so this value comes from the
    // defaults and not from the preset.
    EXPECT_NEAR(value("dcy"), 2.88f, 0.02f);
    EXPECT_STREQ(slot("rvwid")->getString(false), "X-WIDE");
    EXPECT_STREQ(slot("ertype")->getString(false), "CHURCH");
    // getString(true) returns the longer label; getString(false) gives "LRG" for the same choice
    // further down.
    EXPECT_STREQ(slot("ersize")->getString(true), "LARGE");
    EXPECT_STREQ(slot("mtype")->getString(false), "C");
    EXPECT_EQ(value("hsoft"), -50.0f);
    EXPECT_NEAR(value("hxo"), 3800.0f, 60.0f);
    EXPECT_EQ(value("load"), 0.0f);
    EXPECT_STREQ(unit->slots[32]->name, "n/a");
}

TEST_P(Zrv3, LoadRecallsAKnownRowAndResetsItself)
{
    const std::vector<float> before = values();
    // 29 is also the default position, so even the preset slot keeps its value and the complete
    // snapshots can be compared.
    run("preset=#29");
    EXPECT_EQ(values(), before) << "choosing a preset alone changes nothing";

    struct Row
    {
        int row;
        std::vector<std::pair<const char*, float>> expected;
        // Relative part of the allowed error; the comparison adds 0.06. A decay of 1.9 may be off
        // by 0.136, while an expected 0 allows just 0.06.
        float tolerance;
    } rows[] = {
        {29,
         {{"dcy", 1.9f},
          {"diff", 6.0f},
          {"lxo", 92.0f},
          {"mxo", 772.0f},
          {"hxo", 3758.0f},
          {"hcut", 6493.0f},
          {"mrate", -30.0f},
          {"mwid", 156.0f},
          {"erpdly", 11.0f},
          {"erlvl", -6.0f},
          {"rvlvl", -6.0f},
          {"rvbal", 0.0f},
          {"lsdmp", 0.0f},
          {"ercol", 40.0f},
          {"erlc", 20.0f}},
         0.04f},
        {108,
         {{"dcy", 5.1f},
          {"diff", -50.0f},
          {"ldcy", 1.5f},
          {"hdcy", 0.39f},
          {"hsoft", 6.0f},
          {"mrate", -9.0f},
          {"mwid", 100.0f},
          {"rvpdly", 85.0f},
          {"erpdly", 14.0f},
          {"erlvl", 0.0f},
          {"ercol", 30.0f}},
         0.04f},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.row);
        // Moves some slots away first, so that the row has to write them for the expectations to
        // hold.
        run("dcy=0.5,erpdly=60,mwid=0");
        run("preset=#" + std::to_string(r.row) + ",load=1");
        EXPECT_EQ(value("load"), 0.0f);
        for (const auto& [key, v] : r.expected)
            EXPECT_NEAR(value(key), v, std::fabs(v) * r.tolerance + 0.06f) << key;
    }
    // The loop ended with row 108, so these labels belong to that row; row 29 is loaded again
    // below to show that the choices switch back.
    EXPECT_STREQ(slot("rvtype")->getString(false), "NATURAL");
    EXPECT_STREQ(slot("rvwid")->getString(false), "NORMAL");
    EXPECT_STREQ(slot("mtype")->getString(false), "E");
    EXPECT_STREQ(slot("ertype")->getString(false), "SWIMSTDM");
    EXPECT_STREQ(slot("ersize")->getString(false), "SML");
    EXPECT_STREQ(slot("erpos")->getString(false), "DIST");

    run("preset=#29,load=1");
    EXPECT_STREQ(slot("rvwid")->getString(false), "X-WIDE");
    EXPECT_STREQ(slot("ertype")->getString(false), "CHURCH");
    EXPECT_STREQ(slot("ersize")->getString(false), "LRG");
    EXPECT_STREQ(slot("mtype")->getString(false), "C");
}

// Rows whose data is not known leave every slot as it is.
TEST_P(Zrv3, LoadOfARowWithoutDataChangesNoSlot)
{
    run("dcy=7,erpdly=40");
    const std::vector<float> before = values();
    // Neighbours of the known rows 29 and 108, and the first row: an index off by one would load
    // data here.
    for (int row : {0, 28, 30, 107})
    {
        SCOPED_TRACE(row);
        run("preset=#" + std::to_string(row) + ",load=1");
        std::vector<float> now = values();
        // Slot 0 is the preset selector, which the command moves on purpose; the rest must be
        // unchanged.
        now[0] = before[0];
        EXPECT_EQ(now, before);
        // load returns to 0 even when the row had nothing to recall.
        EXPECT_EQ(value("load"), 0.0f);
    }
}

TEST(Zrv3Columns, ValuesOfTheLibraryColumns)
{
    struct Case
    {
        int column, v;
        // Points on both sides of a change in step size are included. In column 2, 0 to 90 covers
        // 0.1 to 1.0 in steps of 0.01 and later steps are 0.1, so 91 is 1.1 and 209 is 1.0 + 119 *
        // 0.1 = 12.9.
        double value;
    } cases[] = {{2, 90, 1.0},   {2, 91, 1.1},    {2, 0, 0.1},      {2, 209, 12.9},    {3, 0, -50},
                 {4, 205, 2.15}, {13, 0, -18},    {13, 36, 0},      {15, 127, 0},      {15, 106, -16.40625},
                 {17, 181, 81},  {20, 101, 0},    {24, 80, 40},     {25, 0, 20},       {25, 13, 403.17},
                 {9, 53, 91.73}, {10, 47, 771.9}, {11, 46, 3758.4}, {14, 201, 6493.8}, {12, 80, 199.5},
                 {0, 5, 5},      {21, 23, 23}};
    for (const Case& c : cases)
        EXPECT_NEAR(ae::zrv3ColumnValue(c.column, c.v), c.value, 0.05 + c.value * 1e-4)
            << c.column << " " << c.v;
}

TEST_P(Zrv3, EarlyReflectionPointersFollowPreDelayAndTapSet)
{
    const FxWords p0 = run("erpdly=0,ertype=royal");
    const FxWords p10 = run("erpdly=10");
    // 10 ms is 480 samples at 48 kHz and 441 at 44.1 kHz, rounded once with the tap's own delay.
    for (int i : {0, 27, 55}) EXPECT_NEAR(double(p0.t(i)) - p10.t(i), fs() / 100, 1.0) << i;
    EXPECT_EQ(p0.cf.count(238), 1u) << "a memory change resets the tail";

    // Up to V5-RANDOM the position changes nothing; from SLAP on it chooses the tap set.
    struct Case
    {
        const char* type;
        bool byPosition;
    } cases[] = {{"royal", false}, {"v5-random", false}, {"slap", true}, {"forest", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        // Starts each case from the same type and position, so that the next run changes both, and
        // the one after it changes the position alone.
        run("ertype=car,erpos=dist");
        const FxWords nearW = run(std::string("erpos=near,ertype=") + c.type);
        const FxWords distW = run("erpos=dist");
        EXPECT_EQ(nearW.t(0) != distW.t(0), c.byPosition);
        // No tap may point above 100000, whatever the type and position.
        for (int i = 0; i < 56; ++i) EXPECT_LE(distW.t(i), 100000u);
    }
}

TEST_P(Zrv3, EarlyReflectionLevelAndBalance)
{
    const FxWords even = run("erlvl=0,erbal=0");
    for (int i = 20; i < 28; ++i) EXPECT_NEAR(even.cdf(i), 0.125f, 1e-6f) << i;

    const FxWords right = run("erbal=100");
    // Full right balance scales the even words by the square root of 2, from 0.125 to about
    // 0.1768, and silences the odd ones.
    for (int i = 20; i < 28; i += 2)
    {
        EXPECT_NEAR(right.cdf(i), 0.125f * 1.414213562f, 1e-6f) << i;
        EXPECT_EQ(right.cdf(i + 1), 0.0f) << i + 1;
    }

    // The bottom of the range is exact silence; plain decibels would leave a factor of 0.00001.
    // The balance is still fully right from the run before.
    const FxWords off = run("erlvl=-100");
    for (int i = 20; i < 28; ++i) EXPECT_EQ(off.cdf(i), 0.0f) << i;
    EXPECT_EQ(off.tbl.size(), 0u) << "a level change moves no pointer";
    EXPECT_EQ(off.cf.count(238), 0u);
}

TEST_P(Zrv3, HighCutOfTheReflectionsIsLimitedTo22kHz)
{
    // The placeholder tap sets cut at 20 kHz: colour 30 and 40 both lie above the limit.
    const FxWords a = run("ercol=30");
    const FxWords b = run("ercol=40");
    for (int i = 40; i < 50; ++i) EXPECT_EQ(a.cdf(i), b.cdf(i)) << i;
    EXPECT_EQ(a.cdf(40), a.cdf(41));
    EXPECT_EQ(a.cdf(42), -a.cdf(40));
    EXPECT_EQ(a.cdf(44), 0.0f);
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(std::isfinite(a.cdf(i))) << i;
}

TEST_P(Zrv3, TailPreDelayPointer)
{
    struct Case
    {
        const char* text;
        int32_t at48, at44;
    } cases[] = {{"rvpdly=100", 95216, 95606},
                 {"rvpdly=200", 90416, 91196},
                 {"rvpdly=0", 99998, 99998},
                 {"rvpdly=1", 99968, 99972}};
    // The pointer is 100000 less the delay in samples plus 16: 100 ms gives 100000 - 4800 + 16 =
    // 95216 at 48 kHz and 95606 at 44.1 kHz. Zero does not follow this and gives 99998 at both
    // rates.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const FxWords w = run(c.text);
        const int32_t want = fs() > 46000 ? c.at48 : c.at44;
        EXPECT_EQ(w.cfi(130), want);
        EXPECT_EQ(w.cfi(131), want);
        EXPECT_EQ(w.tbl.size(), 34u) << "a pre-delay change rewrites the tail pointers";
    }
}

TEST_P(Zrv3, DecayChangeWritesNoPointers)
{
    // Shows which words a decay change leaves out: the pointers, cf 238 and the reflections. The
    // tail's gains and level are still posted.
    const FxWords w = run("dcy=5");
    EXPECT_TRUE(w.tbl.empty());
    EXPECT_EQ(w.cf.count(238), 0u);
    EXPECT_EQ(w.cd.count(0), 0u) << "the reflections are not recomputed";
    EXPECT_EQ(w.cf.count(230), 1u);
    EXPECT_EQ(w.cd.count(66), 1u);

    // A longer decay keeps more of each line's signal.
    const FxWords longer = run("dcy=10");
    EXPECT_GT(longer.cff(136), w.cff(136));
}

TEST_P(Zrv3, TailLevelBalanceAndModulationRate)
{
    const FxWords w = run("rvlvl=0,rvbal=50,mrate=0");
    EXPECT_NEAR(w.cdf(66), 0.15f, 1e-6f);
    EXPECT_NEAR(w.cdf(50), 0.5f, 1e-6f);
    // Half balance halves one side and raises the other halfway from 1 to the square root of 2,
    // about 1.2071. The opposite sign below swaps the two words.
    EXPECT_NEAR(w.cdf(51), 1.0f + 0.414213562f * 0.5f, 1e-6f);
    // Kept as the reference for the rate control: mrate=100 multiplies it by 4 and mrate=-100
    // divides it by 4.
    const double base = w.cfi(56);
    // A rate of 2 / 0.7 Hz as a fraction of a cycle per sample, scaled to 2^31 - 1; about 127826
    // at 48 kHz.
    EXPECT_NEAR(base, 2.0 / (fs() * double(0.5f + 0.1f * 2.0f)) * 2147483647.0, 2.0)
        << "mod type C's first placeholder rate";

    const FxWords fast = run("rvlvl=-100,rvbal=-50,mrate=100");
    EXPECT_EQ(fast.cdf(66), 0.0f);
    EXPECT_NEAR(fast.cdf(50), 1.0f + 0.414213562f * 0.5f, 1e-6f);
    EXPECT_NEAR(fast.cdf(51), 0.5f, 1e-6f);
    EXPECT_NEAR(fast.cfi(56) / base, 4.0, 1e-4);
    EXPECT_NEAR(run("mrate=-100").cfi(56) / base, 0.25, 1e-4);
}

TEST_P(Zrv3, EveryTypeAndWidthStaysInsideItsTables)
{
    for (int type = 0; type < 6; ++type)
        for (int wid = 0; wid < 4; ++wid)
        {
            SCOPED_TRACE(type * 4 + wid);
            const FxWords w = run("rvtype=#" + std::to_string(type) + ",rvwid=#" + std::to_string(wid));
            // Runs through 6 types times 4 widths. The exact count makes a combination that posts
            // nothing fail here, where the range loop below would pass on an empty table.
            ASSERT_EQ(w.tbl.size(), 34u);
            for (const auto& [i, v] : w.tbl) EXPECT_LE(v, 240000u) << i;
            for (int i = 132; i < 236; ++i) EXPECT_TRUE(std::isfinite(w.cff(i))) << i;
        }
}

TEST_P(Zrv3, DumpReadsBackEverySlot)
{
    run("preset=#108,load=1");
    // Selects row 3 without loading it, so the dump holds preset 3 next to values from row 108.
    // Reading it back must restore that mix and not recall row 3.
    run("erbal=-30,view=1,preset=#3");
    const std::string text = dump();
    const std::vector<float> saved = values();

    // Moves several slots, the preset among them, so that the text has something to restore.
    run("dcy=0.2,erbal=0,view=0,preset=#0,ertype=alley,mwid=3");
    EXPECT_EQ(unit->exec(text.c_str()), 0) << text;
    root->wait_idle();
    EXPECT_EQ(values(), saved) << text;
}

} // namespace
