/*
 * Checks the dynamics block: the model table, the list each usage draws from it, the wiring into
 * the strips, what a model switch changes, and the meter values. A position in the model list
 * leads through ftblofs to a row of f_table, which holds the code, name, model code and flags.
 * Some tests build a bare block under a temporary node and read it directly; others start an
 * engine and call wait_idle() after a switch before they read results. The online state is global
 * and decides whether a switch resets values and whether meters read zero.
 */
#include "ae_instance.h"
#include "ae_structure_text.h"
#include "core/online_state.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/dsp_input.h"
#include "model/dynamics_eq/ae_dynamics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace
{

class DynamicsTest : public ::testing::Test
{
protected:
    void SetUp() override { ncl::setOnline(false); }
    // Runs even when a failed ASSERT leaves a test early, so the online state can't leak into the
    // next one.
    void TearDown() override { ncl::setOnline(false); }
};

// What files and the console store of every model: code, name, model code, flags and the usages
// that offer it.
TEST(DynamicsModelTable, MatchesTheGoldenTable)
{
    std::string text;
    char line[128];
    for (int row = 0; row < ae::numDynModels; ++row)
    {
        const ae::Cdynmodel& m = ae::f_table[row];
        // The last four digits show for usages 0 to 3 whether the model is offered. Moving a row
        // changes the text too, as the row number is part of it.
        std::snprintf(line, sizeof line, "%2d %-6s %-17s %2d %d %d%d%d%d\n", row, m.code, m.name, m.modelCode,
                      m.flags, m.offered[0], m.offered[1], m.offered[2], m.offered[3]);
        text += line;
    }
    vexotest::expectGolden("dyn_models.txt", text);
}

TEST_F(DynamicsTest, EachUsageListsItsOfferedModelsInRowOrder)
{
    struct Case
    {
        int usage;
        int count;
        std::vector<std::string> first;
        const char* last;
        const char* lastName;
    };
    // Usage 3 offers fewer models, so the same position can mean another model: entry 5 is WAVE
    // there and DS902 elsewhere.
    const Case cases[] = {
        {0, 32, {"GATE", "DUCK", "E88", "9000G", "D241G", "DS902"}, "ONEC", "ONE KNOB COMP"},
        {1, 32, {"GATE", "DUCK", "E88", "9000G", "D241G", "DS902"}, "ONEC", "ONE KNOB COMP"},
        {2, 32, {"GATE", "DUCK", "E88", "9000G", "D241G", "DS902"}, "ONEC", "ONE KNOB COMP"},
        {3, 28, {"GATE", "DUCK", "E88", "9000G", "D241G", "WAVE"}, "ONEC", "ONE KNOB COMP"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.usage);
        // A bare node is enough as a parent; it is declared first so that it outlives the block.
        ncl::Cnode parent(nullptr, "x", nullptr, 0);
        ae::Cdynamics block(&parent, c.usage, 0);
        ASSERT_EQ(ae::Cdynamics::nummodels[c.usage], c.count);
        EXPECT_EQ(block.mdl->steps(), c.count);
        for (size_t i = 0; i < c.first.size(); ++i)
            EXPECT_STREQ(block.mdl->getEnum(static_cast<int>(i), true), c.first[i].c_str());
        EXPECT_STREQ(block.mdl->getEnum(c.count - 1, true), c.last);
        // The array holds all codes and then all names, so with 32 models the last name is at 2 *
        // 32 - 1 = 63.
        EXPECT_STREQ(ae::Cdynamics::mdlstrings[c.usage][2 * c.count - 1], c.lastName);
        // Compares pointers, not text: the list has to refer to the table's own strings.
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(ae::Cdynamics::mdlstrings[c.usage][i],
                      ae::f_table[ae::Cdynamics::ftblofs[c.usage][i]].code);
    }
}

TEST_F(DynamicsTest, ModelCodeOfListEntries)
{
    ncl::Cnode parent(nullptr, "x", nullptr, 0);
    ae::Cdynamics gate(&parent, 0, 0);
    ae::Cdynamics aux(&parent, 3, 0);
    gate.mdl->setString("9000G");
    aux.mdl->setString("WAVE");
    struct Case
    {
        ae::Cdynamics* block;
        int entry;
        int code;
    };
    // Entry -1 stands for the current model, and an entry past the end of the usage's own list
    // gives 0. Codes are not positions: 9000G is entry 3 but has code 4. Entry 28 is past the end
    // for usage 3, though usage 0 has 32 entries.
    const Case cases[] = {
        {&gate, -1, 4}, {&gate, 5, 8},  {&gate, 4, 3}, {&gate, 31, 31}, {&gate, 32, 0},
        {&aux, -1, 11}, {&aux, 27, 31}, {&aux, 28, 0}, {&aux, 5, 11},   {&gate, 1000000, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(c.block->getModelCode(c.entry), c.code);
    }
}

TEST_F(DynamicsTest, BlocksHangInTheStripsWithTheirUsage)
{
    // The variable hides the namespace of the same name, but a name before :: is looked up only
    // among namespaces and types, so ae::Cchannel still works.
    vexotest::ScopedEngine ae;
    struct Case
    {
        ae::Cchannel* strip;
        bool hasGate;
        int usage;
        int dspIndex;
    };
    // dspIndex counts within the strip's kind, so aux, bus and channel numbers each start at 0.
    const Case cases[] = {
        {ae->strips[0], true, 1, 0}, {ae->strips[39], true, 1, 39}, {ae->aux[7], false, 3, 7},
        {ae->buses[0], false, 2, 0}, {ae->buses[19], false, 2, 19}, {ae->buses[27], false, 2, 27},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.strip->stripPos);
        // Only channels have a gate; elsewhere the pointer must be null.
        ASSERT_EQ(c.strip->gate != nullptr, c.hasGate);
        if (c.hasGate)
        {
            EXPECT_STREQ(c.strip->gate->name, "gate");
            EXPECT_STREQ(c.strip->gate->longName, "GATE");
            EXPECT_EQ(c.strip->gate->usage, 0);
            EXPECT_EQ(c.strip->gate->dspIndex, c.dspIndex);
        }
        ASSERT_NE(c.strip->dyn, nullptr);
        EXPECT_STREQ(c.strip->dyn->name, "dyn");
        EXPECT_STREQ(c.strip->dyn->longName, "DYNAMICS");
        EXPECT_EQ(c.strip->dyn->usage, c.usage);
        EXPECT_EQ(c.strip->dyn->dspIndex, c.dspIndex);
        // The array holds the same pointers as the named members, so entry 0 is null on strips
        // without a gate.
        EXPECT_EQ(c.strip->dynamics[0], c.strip->gate);
        EXPECT_EQ(c.strip->dynamics[1], c.strip->dyn);
    }
}

TEST_F(DynamicsTest, FreshBlockHasFixedParametersAndUnusedSlots)
{
    ncl::Cnode parent(nullptr, "x", nullptr, 0);
    ae::Cdynamics block(&parent, 1, 0);
    EXPECT_STREQ(block.on->longName, "DYNAMICS");
    EXPECT_STREQ(block.mdl->longName, "MODEL");
    EXPECT_FLOAT_EQ(block.gain->stepSize(), 0.5f);
    for (int i = 0; i < ae::Cdynamics::numSlots; ++i)
    {
        SCOPED_TRACE(i);
        // The index of a slot is one higher than its place in the array.
        EXPECT_EQ(block.slots[i]->index, i + 1);
        EXPECT_STREQ(block.slots[i]->name, "n/a");
        EXPECT_FALSE(block.slots[i]->isEnabled());
    }
}

TEST_F(DynamicsTest, InitSelectsTheFirstModelAndResetsMixAndGain)
{
    ncl::Cnode parent(nullptr, "x", nullptr, 0);
    ae::Cdynamics block(&parent, 3, 0);
    // Everything init() should reset is first moved away from its starting value, or the checks
    // would pass without it.
    block.on->setPos(1);
    block.mdl->setString("WAVE");
    block.mix->set(20.0f);
    block.gain->set(-3.0f);
    block.init();
    EXPECT_EQ(block.on->getPos(), 0);
    EXPECT_EQ(block.mdl->getPos(), 0);
    EXPECT_FLOAT_EQ(block.mix->value, 100.0f);
    EXPECT_FLOAT_EQ(block.gain->value, 0.0f);
}

TEST_F(DynamicsTest, SwitchOfflineResetsMixAndGainOnlineKeepsThem)
{
    vexotest::ScopedEngine ae(true);
    struct Case
    {
        bool online;
        float mix;
        float gain;
    };
    const Case cases[] = {{false, 100.0f, 0.0f}, {true, 40.0f, 3.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.online);
        ae::Cdynamics* dyn = ae->strips[2]->dyn;
        dyn->mdl->setPos(0);
        // Lets this offline switch finish, so that its reset can't overwrite the mix and gain set
        // below.
        ae->wait_idle();
        ncl::setOnline(c.online);
        dyn->mix->set(40.0f);
        dyn->gain->set(3.5f);
        dyn->mdl->setString("COMP");
        ae->wait_idle();
        EXPECT_FLOAT_EQ(dyn->mix->value, c.mix);
        EXPECT_FLOAT_EQ(dyn->gain->value, c.gain);
        EXPECT_EQ(dyn->getModelCode(-1), 13);
        // The DSP runs the table row after the model code.
        EXPECT_EQ(ae->dspInput->ch[2]->slot[1].selection, 14);
        // The next case has to make its first switch offline again.
        ncl::setOnline(false);
    }
}

TEST_F(DynamicsTest, SwitchCopiesTheModelFlags)
{
    ncl::Cnode parent(nullptr, "x", nullptr, 0);
    ae::Cdynamics block(&parent, 1, 0);
    struct Case
    {
        const char* code;
        bool keyFilter;
        bool option;
        bool bypassed;
    };
    // One block goes through all cases, so a switch must clear flags as well as set them: DS902
    // clears the key filter and option left by GATE, and COMP sets the option again.
    const Case cases[] = {
        {"GATE", true, true, true},  {"DS902", false, false, true}, {"DEQ", true, false, true},
        {"CMB", true, false, false}, {"COMP", true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        block.mdl->setString(c.code);
        // No engine runs here to carry out the switch, so the test does it itself.
        block.update_direct(1);
        EXPECT_EQ(block.keyFilter, c.keyFilter);
        EXPECT_EQ(block.guiOption, c.option);
        EXPECT_EQ(block.xoverBypassed, c.bypassed);
    }
}

TEST_F(DynamicsTest, MeterValuesAreZeroOfflineAndDeriveTheGainOnline)
{
    ncl::Cnode parent(nullptr, "x", nullptr, 0);
    ae::Cdynamics block(&parent, 1, 0);
    block.setGain(0.5f);
    block.setState(3);
    block.setKeyLevel(-20);
    // The setters were called, yet offline the getters report zero.
    EXPECT_FLOAT_EQ(block.getGain(), 0.0f);
    EXPECT_EQ(block.getState(), 0);
    EXPECT_EQ(block.getKeyLevel(), 0);

    ncl::setOnline(true);
    struct Case
    {
        float rawState;
        float rawGain;
        float gain;
    };
    // The gain is 20 * log10((1 + state) * (1 + gain)) / 15, limited to -1 to 1. Raw values of 1
    // and 1 give 20 * log10(4) / 15, about 0.80; 100 and 100 would give about 5.3 and are held at
    // 1. A raw value of -1 makes the product 0, whose logarithm is minus infinity, and must still
    // come out as -1.
    const Case cases[] = {
        {1.0f, 1.0f, 20.0f * std::log10(4.0f) / 15.0f},
        {-1.0f, 1.0f, -1.0f},
        {100.0f, 100.0f, 1.0f},
        {-0.9f, -0.9f, -1.0f},
        {0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rawState);
        block.setRawState(c.rawState);
        block.setRawGain(c.rawGain);
        EXPECT_NEAR(block.getGain(), c.gain, 1e-5f);
        // The raw gain comes back as it was set, without the scaling or the limits.
        EXPECT_FLOAT_EQ(block.getRawGain(), c.rawGain);
    }
}

} // namespace
