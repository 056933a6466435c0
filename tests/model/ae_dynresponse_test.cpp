// The static transfer curves the dynamics graph draws.
#include "core/online_state.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/dynamics_eq/ae_dynresponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

// Checks the input-to-output level curve, in dB, that a dynamics block returns from getResponse. A
// test picks a model with use, which also redefines the block's slots, and then fills those slots
// by name with set, so use has to come first. Expected levels are worked out by hand from
// threshold, ratio and range. Models without a curve are checked through their table rows instead,
// where the response function must return the same 0 or 1 at two different levels.
class DynResponse : public ::testing::Test
{
protected:
    void SetUp() override { ncl::setOnline(false); }

    void use(const char* code)
    {
        ASSERT_TRUE(block.mdl->setString(code));
        block.update_direct(1);
    }
    void set(const char* slot, const char* text)
    {
        // Stops a misspelled slot name before the cast below dereferences null. A fatal assertion
        // in a helper leaves the helper alone, so the calling test still runs on.
        ASSERT_TRUE(block.seek(slot) != nullptr) << slot;
        static_cast<ncl::Cpar*>(block.seek(slot))->setString(text);
    }

    ncl::Cnode parent{nullptr, "x", nullptr, 0};
    ae::Cdynamics block{&parent, 1, 0};
};

TEST_F(DynResponse, GateExpandsDownToItsRange)
{
    use("GATE");
    set("thr", "-40");
    set("range", "20");
    struct Case
    {
        const char* ratio;
        const char* range;
        float in;
        float out;
    };
    // Below -40 dB the output falls by the distance times the factor, limited by the range. With
    // 1:2, -50 loses 10 and gives -60, while -70 would lose 30 but is held to 20 and gives -90.
    // "gate" takes the full range at once, so -41 gives -61.
    const Case cases[] = {
        // The expansion factor is the list index: "1:4" expands by 3.
        {"1:2", "20", -50.0f, -60.0f},
        {"1:2", "20", -70.0f, -90.0f},
        {"1:2", "20", -40.0f, -40.0f},
        {"1:2", "20", -20.0f, -20.0f},
        {"1:1.5", "20", -50.0f, -55.0f},
        {"1:4", "20", -42.0f, -48.0f},
        {"gate", "20", -41.0f, -61.0f},
        {"gate", "20", -100.0f, -120.0f},
        // The range is taken in whole dB.
        {"1:3", "40.5", -60.0f, -100.0f},
        // Its last step shows "oo": the gate then closes fully.
        {"gate", "60", -50.0f, -194.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.ratio) + " " + c.range + " " + std::to_string(c.in));
        set("ratio", c.ratio);
        set("range", c.range);
        EXPECT_NEAR(block.getResponse(c.in), c.out, 1e-4f);
    }
}

TEST_F(DynResponse, DuckerDropsEverythingAboveItsThreshold)
{
    use("DUCK");
    set("thr", "-20");
    set("range", "12.5");
    // The whole 12.5 dB is taken off, -10 - 12.5, with the half dB kept. An input exactly at the
    // threshold still passes unchanged.
    EXPECT_FLOAT_EQ(block.getResponse(-10.0f), -22.5f);
    EXPECT_FLOAT_EQ(block.getResponse(-20.0f), -20.0f);
    EXPECT_FLOAT_EQ(block.getResponse(-30.0f), -30.0f);
}

TEST_F(DynResponse, CompressorAndExpanderFollowTheirRatio)
{
    struct Case
    {
        const char* model;
        const char* thr;
        const char* ratio;
        float in;
        float out;
        float tolerance;
    };
    // Ideal values, such as -20 + 20 / 4 = -15 for 0 dB in. The curve's real threshold for -20 is
    // about -20.07, because threshold and input use slightly different units, so it yields about
    // -15.05; the wider tolerances absorb that. Inputs that pass unchanged are held to 1e-4.
    const Case cases[] = {
        {"COMP", "-20", "4", 0.0f, -15.0f, 0.1f},    {"COMP", "-20", "4", -20.0f, -20.0f, 0.1f},
        {"COMP", "-20", "4", -40.0f, -40.0f, 1e-4f}, {"COMP", "-20", "4", -20.5f, -20.5f, 1e-4f},
        {"COMP", "-10", "100", 10.0f, -9.8f, 0.2f},  {"EXP", "-40", "2", -50.0f, -60.0f, 0.2f},
        {"EXP", "-40", "2", -30.0f, -30.0f, 1e-4f},  {"EXP", "-40", "4", -45.0f, -60.0f, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.model) + " " + c.ratio + " " + std::to_string(c.in));
        use(c.model);
        set("thr", c.thr);
        set("ratio", c.ratio);
        set("knee", "0");
        EXPECT_NEAR(block.getResponse(c.in), c.out, c.tolerance);
    }
}

// The knee leaves the line about 7.2 dB below the threshold and joins the ratio line as far above it,
// with no step anywhere.
TEST_F(DynResponse, KneeBlendsWithoutAStep)
{
    use("COMP");
    set("thr", "-20");
    set("ratio", "4");
    set("knee", "2");
    // With the threshold at about -20.07, the knee spans roughly -27.29 to -12.84. The inputs sit
    // just outside and just inside those ends.
    EXPECT_NEAR(block.getResponse(-27.3f), -27.3f, 1e-4f);
    EXPECT_LT(block.getResponse(-26.9f), -26.9f);
    // The ratio line, with the threshold taken in units of 6 and the input in units of 6.0206 dB.
    const auto line = [](float x)
    {
        const float t = -20.0f * 6.02059991f / 6.0f;
        return t + (x - t) / 4.0f;
    };
    EXPECT_NEAR(block.getResponse(-12.8f), line(-12.8f), 1e-3f);
    // Inside the knee the curve runs below both straight parts.
    EXPECT_LT(block.getResponse(-13.4f), line(-13.4f) - 1e-3f);
    float previous = block.getResponse(-40.0f);
    for (float x = -40.0f; x <= 0.0f; x += 0.01f)
    {
        const float y = block.getResponse(x);
        // A slope of one moves the output 0.01 dB per step, so the limit of 0.02 allows the curve
        // its bends but catches a jump.
        EXPECT_LT(std::abs(y - previous), 0.02f) << x;
        previous = y;
    }
}

TEST_F(DynResponse, OtherModelsDrawAFlatLine)
{
    int flat = 0;
    for (int row = 0; row < ae::numDynModels; ++row)
    {
        const ae::Cdynmodel& m = ae::f_table[row];
        SCOPED_TRACE(m.code);
        ASSERT_NE(m.respf, nullptr);
        const std::string code = m.code;
        if (code == "GATE" || code == "DUCK" || code == "COMP" || code == "EXP") continue;
        int count = 0;
        // Defines the slots straight from the row, each model replacing the previous one's,
        // because "3CMP" cannot be selected through the model list.
        m.pardef(block.slots, count);
        const float level = m.respf(-60.0f, block.slots);
        EXPECT_TRUE(level == 0.0f || level == 1.0f) << level;
        EXPECT_EQ(m.respf(6.0f, block.slots), level);
        ++flat;
    }
    // The 33 models less the four skipped above. A model that gains a curve of its own has to join
    // the skipped names and lower this count.
    EXPECT_EQ(flat, 29);
    EXPECT_EQ(ae::dyn_respf_dyneq2(-10.0f, block.slots), 0.0f);
    EXPECT_EQ(ae::comp_respf_la2a(-10.0f, block.slots), 1.0f);
}

} // namespace
