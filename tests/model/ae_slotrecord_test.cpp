// Model switches that replay each model's recorded slot definitions: every row of every model
// table, switched to from every other row of its table, leaves the slots, the root's counts and the
// trees' change count exactly as the model's own definition calls leave them.
#include "model/audio/ae_slotrecord.h"

#include "core/ncl_root.h"
#include "core/sample_tree.h"
#include "core/tree_generation.h"
#include "model/audio/ae_eqmodel.h"
#include "model/audio/ae_lookup.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/dynamics_eq/ae_dyntable.h"
#include "model/fx/ae_fx.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using ncl::Cpar;

// One model table as its owner switches it.
struct Table
{
    const char* name;
    int rows;
    // Number of slots in the block; a row may define fewer, and the rest are then marked unused.
    int slotCount;
    // The row's own definition calls, returning the count it defined.
    std::function<int(Cpar** slots, int row)> define;
    // The recorded form of the same row. It must not be null, even for a row that has no
    // definition function.
    std::function<const ae::Cslotset*(int row)> recorded;
};

// A block of model slots in a tree of its own, defined as by `from` (-1: as built, all unused),
// with values written and some slots tracked and changed, so that every count can move.
class Block
{
public:
    Block(const Table& t, int from)
    {
        ncl::Cnode* node = tree.node(&tree.root, "blk");
        for (int i = 0; i < t.slotCount; ++i) slots.push_back(tree.par(node, i + 1));
        defineDirectly(t, from);
        for (int i = 0; i < t.slotCount; ++i)
            slots[static_cast<size_t>(i)]->updf(static_cast<float>(i % 5) / 4.0f, 0);
        tree.root.setRoot(&tree.root);
        // Every third slot is tracked and every second one changed, so slots occur with both flags
        // (index 0), with one (2 or 3) and with none (1). This follows setRoot because the test
        // compares the counts held by the root.
        for (int i = 0; i < t.slotCount; i += 3) slots[static_cast<size_t>(i)]->recflag(true);
        for (int i = 0; i < t.slotCount; i += 2) slots[static_cast<size_t>(i)]->flagit();
    }

    // Defines the leading slots through the row's own function and marks the remainder unused, so
    // nothing of an earlier model with more slots stays behind. A negative row marks the whole
    // block unused.
    void defineDirectly(const Table& t, int row)
    {
        const int count = row >= 0 ? t.define(slots.data(), row) : 0;
        for (int i = count; i < t.slotCount; ++i) ae::defineUnused(slots[static_cast<size_t>(i)]);
    }

    sample::Tree tree;
    std::vector<Cpar*> slots;
};

struct Seen
{
    // A difference across the switch, because the counter is not tied to one tree; the two counts
    // below are totals of the block's own root.
    uint64_t generationMoves;
    uint32_t changed;
    uint32_t tracked;
};

Seen switchBlock(Block& b, const std::function<void()>& how)
{
    const uint64_t before = ncl::treeGeneration();
    how();
    return {ncl::treeGeneration() - before, b.tree.root.changedCount, b.tree.root.trackedCount};
}

void expectSameSlots(const Block& direct, const Block& replayed)
{
    for (size_t i = 0; i < direct.slots.size(); ++i)
    {
        SCOPED_TRACE("slot " + std::to_string(i + 1));
        const Cpar& d = *direct.slots[i];
        const Cpar& r = *replayed.slots[i];
        // Compares addresses: the replay must end at the very same definition object, not at an
        // equal copy.
        EXPECT_EQ(&d.def(), &r.def());
        EXPECT_EQ(d.name.load(), r.name.load());
        EXPECT_EQ(d.longName.load(), r.longName.load());
        EXPECT_EQ(d.flags.load(), r.flags.load());
        EXPECT_EQ(d.position.load(), r.position.load());
        EXPECT_EQ(d.value.load(), r.value.load());
        EXPECT_EQ(d.stepIndex.load(), r.stepIndex.load());
        EXPECT_EQ(d.nonZero.load(), r.nonZero.load());
    }
}

std::vector<Table> tables()
{
    // Comes before the effects lists and their row counts are read below.
    ae::Cfxunit::create_tables();
    std::vector<Table> t;
    t.push_back({"dynamics", ae::numDynModels, ae::Cdynamics::numSlots,
                 [](Cpar** s, int row)
                 {
                     int n = 0;
                     // A row without a definition function leaves n at 0, so the whole block
                     // becomes unused.
                     if (ae::f_table[row].pardef != nullptr) ae::f_table[row].pardef(s, n);
                     return n;
                 },
                 [](int row) { return ae::slotsetFor(ae::f_table[row].pardef, ae::Cdynamics::numSlots); }});
    for (const bool full : {true, false})
    {
        // The lambdas capture this pointer by value because they are called after the loop has
        // ended.
        const ae::Cfxmodel* list = full ? ae::Cfxunit::f_table_full : ae::Cfxunit::f_table_lite;
        t.push_back({full ? "effects full" : "effects lite",
                     full ? ae::Cfxunit::nummodels_full : ae::Cfxunit::nummodels_lite, ae::fxSlotCount,
                     [list](Cpar** s, int row)
                     {
                         int n = 0;
                         if (list[row].pardef != nullptr) list[row].pardef(s, n);
                         return n;
                     },
                     [list](int row) { return ae::slotsetFor(list[row].pardef, ae::fxSlotCount); }});
    }
    struct EqUsage
    {
        const char* name;
        const ae::Ceqmodel* list;
        int rows;
        int usage;
        int slotCount;
    };
    for (const EqUsage& u : {EqUsage{"EQ channel", ae::f_table_ch, ae::nummodels_ch, ae::EQU_CHANNEL, 20},
                             EqUsage{"EQ aux", ae::f_table_aux, ae::nummodels_aux, ae::EQU_AUX, 20},
                             EqUsage{"EQ bus", ae::f_table_bus, ae::nummodels_bus, ae::EQU_BUS, 27}})
    {
        // The lambdas copy u, as they outlive the loop variable. The usage goes to the definition
        // call and to the lookup alike, so that both describe the same variant of the row.
        t.push_back({u.name, u.rows, u.slotCount,
                     [u](Cpar** s, int row)
                     {
                         int n = 0;
                         if (u.list[row].pardef != nullptr) u.list[row].pardef(s, n, u.usage);
                         return n;
                     },
                     [u](int row) { return ae::slotsetFor(u.list[row].pardef, u.usage, u.slotCount); }});
    }
    return t;
}

} // namespace

TEST(SlotRecords, EveryModelSwitchedToFromEveryOtherEndsAsItsOwnDefinitionCallsLeaveIt)
{
    for (const Table& t : tables())
    {
        SCOPED_TRACE(t.name);
        for (int to = 0; to < t.rows; ++to)
        {
            const ae::Cslotset* set = t.recorded(to);
            ASSERT_NE(set, nullptr) << "row " << to;
            // Starting at -1 adds the block with all slots unused. A table of 3 rows therefore
            // takes 3 x 3 = 9 switches: each target is reached from the two other rows and from
            // the unused block.
            for (int from = -1; from < t.rows; ++from)
            {
                if (from == to) continue;
                SCOPED_TRACE("row " + std::to_string(from) + " to " + std::to_string(to));
                // Both blocks are built before either switch is measured, so building them adds
                // nothing to the generation differences.
                Block direct(t, from);
                Block replayed(t, from);
                const Seen d = switchBlock(direct, [&] { direct.defineDirectly(t, to); });
                // Replays the record from call 0 to its end. Slots beyond the model's own must
                // come out unused, just as in the direct run.
                const Seen r = switchBlock(
                    replayed,
                    [&] { set->adopt(replayed.slots.data(), 0, static_cast<int>(set->calls.size())); });
                EXPECT_EQ(d.generationMoves, r.generationMoves);
                EXPECT_EQ(d.changed, r.changed);
                EXPECT_EQ(d.tracked, r.tracked);
                expectSameSlots(direct, replayed);
                // Stops at the first failing pair, whose two rows the trace names, instead of
                // repeating a similar mismatch for the pairs that follow.
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
}
