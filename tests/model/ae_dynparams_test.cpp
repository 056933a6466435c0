// The parameter sets of the 33 dynamics models: their definitions, their defaults and how a block
// holding one is saved and read back.
#include "ae_structure_text.h"
#include "core/capture_stream.h"
#include "core/online_state.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/dynamics_eq/ae_dyntable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class DynParams : public ::testing::Test
{
protected:
    void SetUp() override { ncl::setOnline(false); }

    // Defines row's slots on the block without switching its model (the three-band model is offered
    // by no list).
    static int define(ae::Cdynamics& block, int row)
    {
        int count = 0;
        ae::f_table[row].pardef(block.slots, count);
        return count;
    }

    // The slots after the row's init, each first put at its lowest or highest step: a slot the
    // defaults miss keeps that step and the two texts differ. "$page" is a view, not a setting.
    static std::string defaultsFrom(ae::Cdynamics& block, int row, bool top)
    {
        const int count = define(block, row);
        for (int i = 0; i < count; ++i) block.slots[i]->setPos(top ? block.slots[i]->steps() - 1 : 0);
        ae::f_table[row].init(&block);
        std::string text;
        for (int i = 0; i < count; ++i)
        {
            if (block.slots[i]->name[0] == '$') continue;
            CaptureStream out;
            block.slots[i]->getString(&out, true, true, false);
            text += std::string(i == 0 ? "" : ",") + block.slots[i]->name.load() + "=" + out.text;
        }
        return text;
    }

    ncl::Cnode parent{nullptr, "x", nullptr, 0};
};

// Every model's slots as the tables give them, with the defaults its init loads; reviewed against the
// tables when it changes.
TEST_F(DynParams, DefinitionsAndDefaultsMatchTheGoldenText)
{
    ae::Cdynamics block(&parent, 1, 0);
    vexotest::StructureText text;
    std::string defaults;
    for (int row = 0; row < ae::numDynModels; ++row)
    {
        const ae::Cdynmodel& m = ae::f_table[row];
        SCOPED_TRACE(m.code);
        ASSERT_NE(m.pardef, nullptr);
        ASSERT_NE(m.init, nullptr);
        const int count = define(block, row);
        for (int i = 0; i < count; ++i)
            text.member((std::string(m.code) + "." + std::to_string(i + 1)).c_str(), block.slots[i]);
        const std::string low = defaultsFrom(block, row, false);
        EXPECT_EQ(low, defaultsFrom(block, row, true));
        defaults += std::string(m.code) + ": " + low + "\n";
    }
    vexotest::expectGolden("dyn_params.txt", text.finish() + defaults);
}

TEST_F(DynParams, SwitchDefinesTheModelsSlotsAndLoadsItsDefaults)
{
    struct Case
    {
        const char* code;
        int count;
        const char* last;
        std::vector<std::pair<const char*, float>> values;
    };
    const Case cases[] = {
        {"DEQ2", 19, "$page", {{"1-f", 200.0f}, {"2-f", 3000.0f}, {"1-q", 1.0f}}},
        {"D241G", 2, "slow", {{"thr", -40.0f}}},
        {"DS902", 3, "mode", {{"f", 5000.0f}, {"range", 4.0f}, {"mode", 1.0f}}},
        // The default "lim=20" lies above the range: it lands on the top, 0 dB.
        {"D241C", 7, "auto", {{"lim", 0.0f}, {"thr", -20.0f}}},
        {"RIDE", 6, "range", {{"hld", 1.5f}, {"ratio", 4.0f}}},
    };
    ae::Cdynamics block(&parent, 1, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(block.mdl->setString(c.code));
        block.update_direct(1);
        EXPECT_STREQ(block.slots[c.count - 1]->name, c.last);
        for (int i = c.count; i < ae::Cdynamics::numSlots; ++i)
        {
            EXPECT_STREQ(block.slots[i]->name, "n/a");
            EXPECT_FALSE(block.slots[i]->isEnabled());
        }
        for (const auto& [name, v] : c.values)
        {
            auto* p = dynamic_cast<ncl::Cpar*>(block.seek(name));
            ASSERT_NE(p, nullptr) << name;
            // Logarithmic slots land on their nearest step.
            EXPECT_NEAR(p->value, v, std::abs(v) * 0.03f + 1e-4f) << name;
        }
    }
}

TEST_F(DynParams, RatioListsStoreTheirValuesAndShowTheirTexts)
{
    struct Case
    {
        const char* code;
        int pos;
        float value;
        const char* shown;
    };
    const Case cases[] = {
        {"9000C", 0, 1.3f, "1.1:1"}, {"9000C", 16, 100.0f, "100:1"}, {"9000C", 7, 3.3f, "3:1"},
        {"COMP", 0, 1.1f, "1.1:1"},  {"EXP", 0, 1.1f, "1:1.1"},      {"EXP", 16, 100.0f, "1:100"},
        {"B560", 10, 999.0f, "oo"},  {"B560", 14, -1.0f, "-1:1"},    {"BLISS", 7, -0.3f, "-0.3:1"},
    };
    ae::Cdynamics block(&parent, 1, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.pos));
        ASSERT_TRUE(block.mdl->setString(c.code));
        block.update_direct(1);
        auto* ratio = dynamic_cast<ncl::Cpar*>(block.seek("ratio"));
        ASSERT_NE(ratio, nullptr);
        ratio->setPos(c.pos);
        EXPECT_FLOAT_EQ(ratio->value, c.value);
        EXPECT_STREQ(ratio->getString(true), c.shown);
    }
}

// A block saved as text and read back holds every slot at its step again, for each model of each list.
TEST_F(DynParams, DumpReadBackRestoresEverySlot)
{
    for (int usage : {0, 3})
    {
        ae::Cdynamics block(&parent, usage, 0);
        for (int i = 0; i < ae::Cdynamics::nummodels[usage]; ++i)
        {
            SCOPED_TRACE(std::to_string(usage) + " " + block.mdl->getEnum(i, true));
            block.mdl->setPos(i);
            block.update_direct(1);
            std::vector<int> steps;
            for (ncl::Cpar* s : block.slots)
            {
                // Every slot somewhere other than its defaults and its ends where it can.
                s->setPos((s->steps() * 2) / 3);
                steps.push_back(s->getPos());
            }
            CaptureStream saved;
            block.dump(&saved, false);
            for (ncl::Cpar* s : block.slots) s->setPos(0);
            EXPECT_EQ(block.exec(saved.text.c_str()), 0) << saved.text;
            // "$page" is not saved.
            for (int k = 0; k < ae::Cdynamics::numSlots; ++k)
                if (block.slots[k]->name[0] != '$')
                {
                    EXPECT_EQ(block.slots[k]->getPos(), steps[static_cast<size_t>(k)])
                        << block.slots[k]->name;
                }
        }
    }
}

} // namespace
