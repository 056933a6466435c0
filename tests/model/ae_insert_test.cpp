// Offline allocation of the 16 effect units and the 16 automix slots over the strips' inserts.
#include "core/online_state.h"
#include "model/ae_instance.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_insert.h"
#include "model/audio/ae_outdly.h"
#include "model/fx/ae_fx.h"
#include "model/recording_driver.h"
#include "par_definition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

namespace
{

class InsertAllocation : public testing::Test
{
protected:
    InsertAllocation() { ncl::setOnline(false); }

    static ae::Cinsert* pre(int strip) { return AE->strips[strip - 1]->preins; }
    static ae::Cinsert* post(int strip) { return AE->strips[strip - 1]->postins; }
    static std::string stat(ae::Cinsert* ins) { return ae::Cinsert::statstrings[ins->stat->getPos()]; }

    // The automix configurations written to each of the 16 slots since the last call.
    std::vector<int> automixWritesPerSlot()
    {
        constexpr unsigned automixRecords = 0xe1e00;
        std::vector<int> n(16, 0);
        for (const vexotest::DspWrite& w : drv->takeDsp())
            if (w.address >= automixRecords && w.address < automixRecords + 4 * 16 && w.address % 4 == 0)
                n[(w.address - automixRecords) / 4]++;
        return n;
    }

    vexotest::ScopedRecordingDriver drv;
    vexotest::ScopedEngine engine{true};
};

constexpr int bus1 = 49, fx3 = 3, fx5 = 5;

TEST_F(InsertAllocation, TheFirstInsertFromTheLastStripDownGetsTheUnit)
{
    post(1)->ins->setPos(fx3);
    pre(bus1)->ins->setPos(fx3);
    ASSERT_TRUE(vexotest::settleTree(AE));
    EXPECT_EQ(stat(pre(bus1)), "OK");
    EXPECT_EQ(pre(bus1)->assignment, fx3);
    EXPECT_EQ(stat(post(1)), "N/A");
    EXPECT_EQ(post(1)->assignment, 0);
    ae::Cfxunit* unit = AE->fx->units[fx3 - 1];
    EXPECT_EQ(unit->a_chn->getPos(), bus1);
    EXPECT_EQ(unit->a_pos->getPos(), 0);

    // Within a strip the pre insert comes first.
    pre(bus1)->ins->setPos(0);
    pre(2)->ins->setPos(fx5);
    post(2)->ins->setPos(fx5);
    ASSERT_TRUE(vexotest::settleTree(AE));
    EXPECT_EQ(stat(pre(bus1)), "-");
    EXPECT_EQ(stat(post(1)), "OK") << "the unit freed by the bus";
    EXPECT_EQ(unit->a_chn->getPos(), 1);
    EXPECT_EQ(unit->a_pos->getPos(), 1);
    EXPECT_EQ(stat(pre(2)), "OK");
    EXPECT_EQ(stat(post(2)), "N/A");
    EXPECT_EQ(AE->fx->units[fx5 - 1]->a_chn->getPos(), 2);
}

TEST_F(InsertAllocation, SixteenAutomixSlots)
{
    for (int c = 1; c <= 17; ++c) post(c)->mode->setPos(1);
    ASSERT_TRUE(vexotest::settleTree(AE));
    for (int c = 1; c <= 16; ++c)
    {
        EXPECT_EQ(stat(post(c)), "OK") << c;
        EXPECT_EQ(post(c)->assignment, ~(c - 1)) << c;
        EXPECT_EQ(AE->automixChannels[c - 1], c);
    }
    EXPECT_EQ(stat(post(17)), "N/A");
    // A freed slot goes to the next channel in automix mode.
    post(3)->mode->setPos(0);
    ASSERT_TRUE(vexotest::settleTree(AE));
    EXPECT_EQ(stat(post(17)), "OK");
    EXPECT_EQ(AE->automixChannels[15], 17);
}

// An automix insert sends its configuration when it takes a slot or its slot moves, and only then:
// channels turned to automix one after another leave the slots already given alone.
TEST_F(InsertAllocation, AutomixSlotsAreSentOncePerMove)
{
    drv->takeDsp();
    for (int c = 1; c <= 16; ++c)
    {
        {
            // The mode and the "ins" reset it makes reach the update thread together, as one write.
            const juce::ScopedLock whole(ncl::eventLock);
            post(c)->mode->setPos(1);
        }
        ASSERT_TRUE(vexotest::settleTree(AE));
    }
    EXPECT_EQ(automixWritesPerSlot(), std::vector<int>(16, 1)) << "each slot given once";
    // Channel 1 leaves: every other channel moves down a slot, and the last slot is freed.
    post(1)->mode->setPos(0);
    ASSERT_TRUE(vexotest::settleTree(AE));
    EXPECT_EQ(automixWritesPerSlot(), std::vector<int>(16, 1)) << "each slot sent again once";
    EXPECT_EQ(AE->automixChannels[0], 2);
    EXPECT_EQ(AE->automixChannels[15], 0);
}

// An automix mode resets the insert's "ins". The update thread may take the two as one update or,
// when it runs between them, as two in either order: the insert's configuration goes out once.
TEST_F(InsertAllocation, AnAutomixModeSendsItsConfigurationOnceHoweverItsUpdatesAreTaken)
{
    enum Step
    {
        queued,
        reset,
        modeChange
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {{"as one update", {queued}},
                          {"the reset, then the mode", {reset, modeChange}},
                          {"the mode, then the reset", {modeChange, reset}}};
    constexpr int channels = 4;
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        for (int c = 1; c <= channels; ++c)
        {
            post(c)->mode->setPos(0);
            post(c)->ins->setPos(c);
        }
        ASSERT_TRUE(vexotest::settleTree(AE));
        drv->takeDsp();
        for (int c = 1; c <= channels; ++c)
        {
            ae::Cinsert* ins = post(c);
            // The update thread is held; the test takes the insert's queued update in its place.
            const juce::ScopedLock held(ncl::eventLock);
            ins->mode->setPos(1);
            ASSERT_EQ(ins->ins->getPos(), 0);
            const unsigned bits = ins->updBits.fetch_and(~ncl::F_UPDATE) & ncl::F_UPDATE;
            for (const Step s : k.steps)
                ins->update(s == queued  ? bits
                            : s == reset ? ins->ins->getUpdateCode()
                                         : ins->mode->getUpdateCode());
        }
        ASSERT_TRUE(vexotest::settleTree(AE));
        std::vector<int> once(16, 0);
        std::fill_n(once.begin(), channels, 1);
        EXPECT_EQ(automixWritesPerSlot(), once);
        EXPECT_EQ(AE->automixChannels[channels - 1], channels);
    }
}

TEST_F(InsertAllocation, AnAutomixModeFreesTheEffectUnit)
{
    post(4)->ins->setPos(fx3);
    ASSERT_TRUE(vexotest::settleTree(AE));
    ASSERT_EQ(AE->fx->units[fx3 - 1]->a_chn->getPos(), 4);
    post(4)->mode->setPos(2);
    ASSERT_TRUE(vexotest::settleTree(AE));
    EXPECT_EQ(post(4)->ins->getPos(), 0);
    EXPECT_EQ(AE->fx->units[fx3 - 1]->a_chn->getPos(), 0);
    EXPECT_EQ(stat(post(4)), "OK");
}

} // namespace

namespace
{

// Input and output delays in samples: the delay line's read offset is 16 samples short of it.
TEST_F(InsertAllocation, DelaysInSamplesByMode)
{
    constexpr unsigned delayReads = 0x10b3479;
    constexpr int lineWords = 24960;
    struct Case
    {
        const char* name;
        int mode;
        float value;
        int samples;
    };
    const Case cases[] = {{"samples", 3, 100.0f, 100},
                          {"milliseconds", 2, 10.0f, 480},
                          {"metres, truncated", 0, 3.4f, 475},
                          {"feet", 1, 10.0f, 426}};
    ae::Cchannel* ch1 = AE->strips[0];
    ae::Cchannel* bus2 = AE->strips[49];
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (auto* p : {static_cast<ncl::Cpar*>(ch1->in->dlymode), static_cast<ncl::Cpar*>(bus2->dly->mode)})
            p->setPos(c.mode);
        ASSERT_TRUE(vexotest::settleTree(AE));
        ch1->in->dlyon->setPos(1);
        ch1->in->dly->set(c.value);
        bus2->dly->dly->set(c.value);
        bus2->dly->on->setPos(1);
        bus2->dly->mode->notify();
        ASSERT_TRUE(vexotest::settleTree(AE));
        const std::vector<vexotest::DspWrite> w = drv->takeDsp();
        // Delay line 1 is channel 1's, 49 + 1 bus 2's.
        for (const int line : {1, 50})
        {
            const vexotest::DspWrite* last = nullptr;
            for (const vexotest::DspWrite& x : w)
                if (x.address == delayReads + static_cast<unsigned>(line)) last = &x;
            ASSERT_NE(last, nullptr) << line;
            EXPECT_EQ(static_cast<int>(last->words.at(0)), lineWords * line - (c.samples - 16)) << line;
        }
    }
}

// The delay mode redefines "dly" in its unit, on inputs and outputs alike, so that a delay set in
// one unit is not clamped to another's range.
TEST_F(InsertAllocation, DelayModesRedefineTheDelayInTheirUnit)
{
    using striptest::ParDef;
    constexpr float none = NAN;
    struct Case
    {
        int mode;
        ParDef dly;
        float top;
    };
    const Case cases[] = {
        {1, {"dly", "DIST", ncl::T_LIN, 0.5f, 500, 1000, ncl::U_FT, 0, "%.1f", none, nullptr}, 500.0f},
        {3, {"dly", "SAMPLES", ncl::T_LIN, 16, 500, 485, 0, 0, "%.0f", none, nullptr}, 500.0f},
        {2, {"dly", "DELAY", ncl::T_LIN, 0.5f, 500, 4996, ncl::U_MS, 0, "%.1f", none, nullptr}, 500.0f},
        {0, {"dly", "DIST", ncl::T_LIN, 0.1f, 150, 1500, ncl::U_M, 0, "%.1f", none, nullptr}, 150.0f},
    };
    ae::Cchannel* ch1 = AE->strips[0];
    ae::Cchannel* aux2 = AE->strips[41];
    ae::Cchannel* main1 = AE->strips[64];
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        for (ae::Cchannel* input : {ch1, aux2})
        {
            input->in->dlymode->setPos(c.mode);
            ParDef d = c.dly;
            d.bits = 0x10;
            striptest::expectPar(input->in->set, d);
            input->in->dly->set(c.top);
            EXPECT_FLOAT_EQ(input->in->dly->value.load(), c.top);
        }
        main1->dly->mode->setPos(c.mode);
        striptest::expectPar(main1->dly, c.dly);
        main1->dly->dly->set(c.top);
        EXPECT_FLOAT_EQ(main1->dly->dly->value.load(), c.top);
    }
}

} // namespace
