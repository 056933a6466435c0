/*
 * Checks the EXT model, which routes a unit through an external return instead of computing an
 * effect. Commands are run on unit 0 and the results are read in three places: the unit's esrc and
 * emode parameters, the trim kept in procs, and the DSP writes recorded in last. The recorded
 * writes are those of the latest command or switch, so a test must read them before it runs
 * another.
 */
#include "model/fx_model_fixture.h"

#include <cmath>

namespace
{

using fxtest::DspWrite;
using fxtest::FxModels;

// Every test starts with EXT already loaded in unit 0 and its defaults applied.
class FxExternal : public FxModels
{
protected:
    void SetUp() override
    {
        FxModels::SetUp();
        switchTo(0, "EXT");
    }

    // What the last command or switch posted to one address.
    std::vector<DspWrite> postsTo(unsigned address) const
    {
        std::vector<DspWrite> found;
        for (const DspWrite& w : last)
            if (w.address == address) found.push_back(w);
        return found;
    }

    static constexpr unsigned bypass0 = 0x20c0cbe, matrix0 = 0x20c0080;
};

// A group adds a fixed base to the number: A counts from 32, so ein=5 gives 37, and B from 80. A
// number beyond the group gives 0, no source: A ends at 48 and PLAY at 4.
TEST_F(FxExternal, GroupAndNumberChooseTheReturnSource)
{
    const struct
    {
        const char* commands;
        int esrc;
    } cases[] = {
        {"egrp=A,ein=5", 37},     {"egrp=A,ein=49", 0},  {"egrp=A,ein=48", 80},    {"egrp=PLAY,ein=5", 0},
        {"egrp=PLAY,ein=4", 388}, {"egrp=OFF,ein=1", 0}, {"egrp=OFF,ein=7", 0},    {"egrp=LCL,ein=1", 1},
        {"egrp=AES,ein=2", 390},  {"egrp=aes,ein=3", 0}, {"egrp=CRD,ein=64", 320},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.commands);
        run(0, "egrp=B,ein=2"); // 82: every case is a change
        // Starting from a nonzero source shows that an expected 0 was written and not just left
        // over.
        ASSERT_EQ(unit(0)->esrc->getPos(), 82);
        run(0, c.commands);
        EXPECT_EQ(unit(0)->esrc->getPos(), c.esrc);
    }
}

TEST_F(FxExternal, TheDefaultsPostBypassDelayAndUnityTrim)
{
    // The switch in SetUp applied them; run them again from other values to see their posts.
    run(0, "lat=3,trim=-6,egrp=A,ein=2");
    EXPECT_EQ(unit(0)->esrc->getPos(), 34);
    ae::Cfxunit* u = unit(0);
    u->fxinit();
    settle(0);
    EXPECT_EQ(u->esrc->getPos(), 0);
    EXPECT_EQ(u->emode->getPos(), 1);
    const std::vector<DspWrite> bypass = postsTo(bypass0);
    ASSERT_EQ(bypass.size(), 1u);
    EXPECT_EQ(bypass[0].words[0], 90u); // twice the 45 samples
    EXPECT_FLOAT_EQ(procs[0]->trim, 1.0f);
    const std::vector<DspWrite> matrix = postsTo(matrix0);
    // back() on an empty vector is undefined, so the test must stop here if nothing was posted.
    ASSERT_FALSE(matrix.empty());
    EXPECT_EQ(matrix.back().count, 8);
    // Summed until the unit's restart posts its external mixing mode: half the trim per input.
    EXPECT_FLOAT_EQ(matrix.back().f(0), 0.5f);
}

// The rows build on each other: trim=18 still holds in the lat and emode rows as 7.943282. Only
// the lat row may post the bypass word, twice the samples, 2 x 800 = 1600.
TEST_F(FxExternal, TrimLatencyAndModeReachTheUnit)
{
    const struct
    {
        const char* commands;
        float trim;
        unsigned bypassWord; // 0: not posted
        int emode;
    } cases[] = {
        {"trim=-18", 0.125893f, 0, 1},  {"trim=18", 7.943282f, 0, 1},   {"lat=800", 7.943282f, 1600, 1},
        {"emode=M/S", 7.943282f, 0, 2}, {"emode=M,trim=0", 1.0f, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.commands);
        run(0, c.commands);
        EXPECT_NEAR(procs[0]->trim, c.trim, 1e-5f);
        const std::vector<DspWrite> bypass = postsTo(bypass0);
        if (c.bypassWord == 0)
            EXPECT_TRUE(bypass.empty());
        else
        {
            ASSERT_EQ(bypass.size(), 1u);
            EXPECT_EQ(bypass[0].words[0], c.bypassWord);
        }
        EXPECT_EQ(unit(0)->emode->getPos(), c.emode);
    }
}

// The source must return to 0 with the switch, or the unit would keep its external return under
// another model. Unit 12 stands for the reduced units: there EXT has model code 1, and USB input
// 48 is source 256.
TEST_F(FxExternal, ASwitchAwayClearsTheSourceAndTheReducedUnitsOfferTheModel)
{
    run(0, "egrp=LCL,ein=3");
    EXPECT_EQ(unit(0)->esrc->getPos(), 3);
    switchTo(0, "NONE");
    EXPECT_EQ(unit(0)->esrc->getPos(), 0);

    switchTo(12, "EXT");
    run(12, "egrp=USB,ein=48");
    EXPECT_EQ(unit(12)->esrc->getPos(), 256);
    EXPECT_EQ(unit(12)->getModelCode(), 1);
}

} // namespace
