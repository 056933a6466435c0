#include "core/ncl_pardef.h"

#include "core/ncl_par.h"
#include "core/tree_generation.h"
#include "ncl_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace ncl;
using ncltest::Crecorder;

namespace
{
const char* const texts[] = {"a", "b", "A LONG", "B LONG"};
const char* const otherTexts[] = {"a", "b"};
const float values[] = {1.0f, 1.0f, 2.0f};

Cpardef enumeration()
{
    Cpardef d;
    d.type = T_ENUM;
    d.steps = 2;
    d.texts = texts;
    d.longTexts = texts + 2;
    d.format = "%.1f";
    return d;
}

struct FieldCase
{
    const char* field;
    std::function<void(Cpardef&)> change;
};
} // namespace

TEST(NclParDefinition, EqualDefinitionsAreOneObjectAndEachFieldTellsThemApart)
{
    const Cpardef* base = Cpardef::intern(enumeration());
    EXPECT_EQ(Cpardef::intern(enumeration()), base);

    const FieldCase cases[] = {
        {"type", [](Cpardef& d) { d.type = T_INT; }},
        {"unit", [](Cpardef& d) { d.unit = U_DB; }},
        {"minValue", [](Cpardef& d) { d.minValue = 1.0f; }},
        {"minValue -0", [](Cpardef& d) { d.minValue = -0.0f; }},
        {"stepSize", [](Cpardef& d) { d.stepSize = 0.5f; }},
        {"steps", [](Cpardef& d) { d.steps = 3; }},
        {"defaultValue", [](Cpardef& d) { d.defaultValue = 1.0f; }},
        {"hasDefault", [](Cpardef& d) { d.hasDefault = true; }},
        {"detent", [](Cpardef& d) { d.detent = true; }},
        {"texts", [](Cpardef& d) { d.texts = otherTexts; }},
        {"longTexts", [](Cpardef& d) { d.longTexts = nullptr; }},
        {"format", [](Cpardef& d) { d.format = "%.2f"; }},
        {"firstText", [](Cpardef& d) { d.firstText = "MIN"; }},
        {"lastText", [](Cpardef& d) { d.lastText = "MAX"; }},
    };
    for (const FieldCase& c : cases)
    {
        SCOPED_TRACE(c.field);
        Cpardef d = enumeration();
        c.change(d);
        EXPECT_FALSE(d == enumeration());
        const Cpardef* changed = Cpardef::intern(d);
        EXPECT_NE(changed, base);
        EXPECT_TRUE(*changed == d);
        // Interned in turn with the base, as a slot switched back and forth is.
        EXPECT_EQ(Cpardef::intern(enumeration()), base);
        EXPECT_EQ(Cpardef::intern(d), changed);
    }
}

namespace
{
// A slot defined as an enumeration and set twice, so that a write of the same value no longer
// reaches its owner; then defined again with the same definition under another name.
struct DefinedInPlace
{
    Crecorder owner{nullptr, "owner", nullptr, 0};
    Cpar p{&owner, 1};
    int notified = 0;
    const Cpardef* before = nullptr;

    DefinedInPlace()
    {
        p.defineInt("n/a", nullptr, F_DISABLED, 0, 0);
        p.defineEnum("mode", "MODE", 0x4, 2, texts, true);
        p.setPos(1);
        p.setPos(1);
        notified = owner.direct.load();
        before = &p.def();
    }

    // The definition is kept, the names and update code are the new ones, the value stays, and the
    // unchanged value reaches the owner once more.
    void expectRenamedAndSentAgain()
    {
        EXPECT_EQ(&p.def(), before);
        EXPECT_STREQ(p.name, "kind");
        EXPECT_STREQ(p.longName, "KIND");
        EXPECT_EQ(p.flags.load() & F_UPDATE, 0x8u);
        EXPECT_EQ(p.getPos(), 1);
        EXPECT_TRUE(p.nonZero.load());
        p.setPos(1);
        EXPECT_EQ(owner.direct.load(), notified + 1);
        EXPECT_EQ(owner.lastDirectBits.load(), 0x8u);
    }
};
} // namespace

TEST(NclParDefinition, RedefiningTheDefinitionInPlaceRenamesAndSendsFirstAgain)
{
    DefinedInPlace slot;
    slot.p.defineEnum("kind", "KIND", 0x8, 2, texts, true);
    slot.expectRenamedAndSentAgain();
}

// A recorded definition call replayed on a slot that has that definition already does what the
// call itself would: new names and update code, values kept, the value sent first again.
TEST(NclParDefinition, AdoptingTheDefinitionInPlaceRenamesAndSendsFirstAgain)
{
    DefinedInPlace slot;
    const uint64_t generation = treeGeneration();
    slot.p.adopt({slot.before, "kind", "KIND", 0x8, 0});
    EXPECT_NE(slot.p.flags.load() & F_FIRSTSEND, 0u);
    EXPECT_GT(treeGeneration(), generation);
    slot.expectRenamedAndSentAgain();
}

// A write that moves the step but leaves the value (two equal table entries) is a change.
TEST(NclParWrite, AStepMoveWithAnEqualValueNotifies)
{
    Crecorder owner(nullptr, "owner", nullptr, 0);
    Cpar p(&owner);
    p.defineFenum("w", "WIDTH", 0x2, 3, values, "%.1f", nullptr);
    p.setPos(0);
    const int notified = owner.direct.load();

    struct StepCase
    {
        int step;
        float value;
    };
    const StepCase cases[] = {{1, 1.0f}, {0, 1.0f}, {1, 1.0f}};
    int expected = notified;
    for (const StepCase& c : cases)
    {
        SCOPED_TRACE(c.step);
        p.setPos(c.step);
        expected++;
        EXPECT_EQ(p.getPos(), c.step);
        EXPECT_FLOAT_EQ(p.value.load(), c.value);
        EXPECT_EQ(owner.direct.load(), expected);
    }
}
