// Checks every model of the amplifier, dynamics, modulation, bass, combinator, channel-strip and
// mastering family must pass: a unit dumped and read back restores every slot, and the words after
// the default preset do not depend on the order in which the slots reached it.

#include "model/fx_model_fixture.h"

#include "core/capture_stream.h"

#include <string>
#include <vector>

namespace
{

using fxtest::definedSlots;
using fxtest::FxModels;
using fxtest::UnitImage;

const char* const models[] = {"RACKAMP", "UKROCK",  "ANGEL",  "JAZZC",  "DELUXE",    "LIMITER", "DE-S2",
                              "ENHANCE", "EXCITER", "ROTARY", "PHASER", "PANNER",    "MOOD",    "TAPE",
                              "P-BASS",  "SUB",     "SUB-M",  "BODY",   "C5-CMB",    "DEQ3",    "SPKMAN",
                              "V-IMG",   "*EVEN*",  "*SOUL*", "*BUS*",  "*VINTAGE*", "*MASTER*"};

// Every slot to a step of its own.
void scramble(ae::Cfxunit* u, int seed)
{
    const int n = definedSlots(u);
    for (int i = 0; i < n; ++i)
        if (u->slots[i]->steps() > 1) u->slots[i]->setPos((seed * i + 1) % u->slots[i]->steps());
}

// One "key=value" command per defined slot, from the slot's text.
std::vector<std::string> slotCommands(ae::Cfxunit* u)
{
    std::vector<std::string> out;
    const int n = definedSlots(u);
    for (int i = 0; i < n; ++i)
    {
        CaptureStream text;
        u->slots[i]->getString(&text, false, false, false);
        out.push_back(std::string(u->slots[i]->name) + "=" + text.text);
    }
    return out;
}

TEST_F(FxModels, FamilyDumpsReadBackEverySlot)
{
    for (const char* code : models)
    {
        SCOPED_TRACE(code);
        ae::Cfxunit* u = unit(0);
        switchTo(0, code);
        scramble(u, 3);
        settle(0);
        const int n = definedSlots(u);
        std::vector<int> positions;
        for (int i = 0; i < n; ++i) positions.push_back(u->slots[i]->getPos());

        CaptureStream out;
        u->dump(&out, false);
        switchTo(0, "NONE");
        EXPECT_EQ(u->exec(out.text.c_str()), 0) << out.text;
        settle(0);
        ASSERT_EQ(definedSlots(u), n);
        for (int i = 0; i < n; ++i) EXPECT_EQ(u->slots[i]->getPos(), positions[i]) << i << " " << out.text;
    }
}

TEST_F(FxModels, FamilyWordsDoNotDependOnTheOrderOfChanges)
{
    for (const char* code : models)
    {
        SCOPED_TRACE(code);
        switchTo(0, "NONE");
        switchTo(0, code);
        expectWordsIndependentOfOrder(code, slotCommands(unit(0)), [](ae::Cfxunit* u) { scramble(u, 5); });
    }
}

} // namespace
