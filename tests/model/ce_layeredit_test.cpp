/*
 * Tests editing of fader layers through ClayerEdit, which works on a layer by pointer and runs a
 * callback after writes. The first group edits a 16-entry layer that needs no engine and compares
 * its whole content as one line of text. Two further tests cover the helpers that map a bus step
 * to a send destination and a strip to a slot. The last one lets the callback recount an editor
 * layer, so CE->local must follow edits made to a layer of CCE.
 */
#include "model/ae_instance.h"

#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/control/ce_layeredit.h"
#include "model/control/locals.h"

#include "core/ncl_par.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using ce::CfaderAreas;
using ce::CfaderEntry;
using ce::CfaderLayer;
using ce::ClayerEdit;

// Plain integer positions in Cfader::typestrings, as CfaderEntry stores the type as a number.
constexpr int CH = 1;
constexpr int BUS = 2;
constexpr int SEND = 5;

// One token per entry: "-" for OFF, else the type's first letter, "i", and "/dst" when set.
std::string contents(const ClayerEdit& edit)
{
    std::ostringstream out;
    for (int e = 0; e < edit.count(); ++e)
    {
        const CfaderEntry v = edit.get(e);
        if (e > 0) out << ' ';
        // All three fields must be zero for a dash, so an OFF entry with a leftover number or
        // destination still shows up in the text.
        if (v.type == 0 && v.i == 0 && v.dst == 0)
        {
            out << '-';
            continue;
        }
        out << ce::Cfader::typestrings[v.type][0] << v.i;
        if (v.dst != 0) out << '/' << v.dst;
    }
    return out.str();
}

// A 16-entry layer outside any tree, entry e holding CH e + 1.
struct Layer16 : testing::Test
{
    Layer16()
    {
        for (int e = 0; e < 16; ++e) edit.set(e, {CH, e + 1, 0});
        writes = 0;
    }

    CfaderLayer layer{1, nullptr, 0, 16, false};
    int writes = 0;
    // Holds the address of layer and a callback that uses writes, so both are declared before it.
    ClayerEdit edit{&layer, [this] { ++writes; }};
};

TEST_F(Layer16, EditsLeaveTheLayerAsTheEditorShowsIt)
{
    struct Case
    {
        const char* what;
        std::function<void(ClayerEdit&)> op;
        const char* after;
    };
    const Case cases[] = {
        {"insert at the front pushes the last entry out", [](ClayerEdit& e) { e.insert(0); },
         "C1 C1 C2 C3 C4 C5 C6 C7 C8 C9 C10 C11 C12 C13 C14 C15"},
        {"a placed element at the front", [](ClayerEdit& e) { e.place(0, true, {5}, BUS, 0); },
         "B5 C1 C2 C3 C4 C5 C6 C7 C8 C9 C10 C11 C12 C13 C14 C15"},
        {"remove from a full layer clears the last entry", [](ClayerEdit& e) { e.remove(3); },
         "C1 C2 C3 C5 C6 C7 C8 C9 C10 C11 C12 C13 C14 C15 C16 -"},
        {"remove the last entry", [](ClayerEdit& e) { e.remove(15); },
         "C1 C2 C3 C4 C5 C6 C7 C8 C9 C10 C11 C12 C13 C14 C15 -"},
        {"clear", [](ClayerEdit& e) { e.clear(5); }, "C1 C2 C3 C4 C5 - C7 C8 C9 C10 C11 C12 C13 C14 C15 C16"},
        {"swap", [](ClayerEdit& e) { e.swap(2, 9); },
         "C1 C2 C10 C4 C5 C6 C7 C8 C9 C3 C11 C12 C13 C14 C15 C16"},
        {"move right lands before the gap's entry",
         [](ClayerEdit& e) {
             // Taking entry 2 out shifts the later ones left, so the gap before C10 moves from 9
             // to 8 and C3 lands there.
             e.move(2, 9, {CH, 3, 0});
         },
         "C1 C2 C4 C5 C6 C7 C8 C9 C3 C10 C11 C12 C13 C14 C15 C16"},
        {"move left",
         [](ClayerEdit& e) {
             // Moving left needs no such correction, because the removed entry lies behind the
             // gap.
             e.move(9, 2, {CH, 10, 0});
         },
         "C1 C2 C10 C3 C4 C5 C6 C7 C8 C9 C11 C12 C13 C14 C15 C16"},
        {"a write past the count is skipped",
         [](ClayerEdit& e) {
             e.set(16, {BUS, 1, 0});
         },
         "C1 C2 C3 C4 C5 C6 C7 C8 C9 C10 C11 C12 C13 C14 C15 C16"},
        {"inserted elements past the end drop out",
         [](ClayerEdit& e) {
             // Two places are left from index 14, so 3 and 7 fit, 9 drops out, and C15 and C16 are
             // pushed off the end.
             e.place(14, true, {3, 7, 9}, BUS, 0);
         },
         "C1 C2 C3 C4 C5 C6 C7 C8 C9 C10 C11 C12 C13 C14 B3 B7"},
        {"overwritten elements in ascending order with their destination",
         [](ClayerEdit& e) {
             e.place(0, false, {3, 7}, SEND, 20);
         },
         "S3/20 S7/20 C3 C4 C5 C6 C7 C8 C9 C10 C11 C12 C13 C14 C15 C16"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The cases share one layer, so each starts from a fresh C1 to C16.
        for (int e = 0; e < 16; ++e) edit.set(e, {CH, e + 1, 0});
        c.op(edit);
        EXPECT_EQ(contents(edit), c.after);
    }
}

TEST(LayerEdit, SendDestinationsFollowBusesThenMatricesThenMains)
{
    struct Case
    {
        int busStep;
        int dst;
    };
    // Steps 0 to 15 map to themselves, 16 to 23 gain 4 to reach 20 to 27, and 24 to 27 lose 8 to
    // reach 16 to 19. Steps outside this range give 0.
    const Case cases[] = {{0, 0}, {15, 15}, {16, 20}, {23, 27}, {24, 16}, {27, 19}, {-1, 0}, {28, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.busStep);
        EXPECT_EQ(ce::sendDestination(c.busStep), c.dst);
    }
}

TEST(LayerEdit, NoStripBindsASlotPastTheLayer)
{
    vexotest::ScopedEngine engine;
    for (int a = 0; a < CfaderAreas::areaCount; ++a)
    {
        const ce::CfaderArea* area = CCE->faderareas[a];
        for (int l = 0; l < area->layerCount; ++l)
        {
            const CfaderLayer* layer = area->layer(l);
            // The offset runs up to count itself, where no strip has a slot left. With 16 entries
            // and offset 8, strip 7 gets slot 15 and strip 8 gets -1.
            for (int ofs = 0; ofs <= layer->count; ++ofs)
                for (int s = 0; s < 12; ++s)
                {
                    SCOPED_TRACE(testing::Message()
                                 << "area " << a << " layer " << l << " ofs " << ofs << " strip " << s);
                    const int slot = ce::stripSlot(layer, ofs, s);
                    EXPECT_EQ(slot, ofs + s < layer->count ? ofs + s : -1);
                }
        }
    }
    EXPECT_EQ(ce::stripSlot(nullptr, 0, 0), -1);
}

TEST(LayerEdit, EditorAreaCountFollowsEveryWrite)
{
    vexotest::ScopedEngine engine;
    const int l = 9;
    // Starts from an empty user layer, so the counts below come from the test's own writes.
    CCE->initVEditFaderLayer(l);
    ClayerEdit edit(CCE->faderareas[CfaderAreas::veditArea]->layer(l), [] { CE->local->resetLayerCount(l); });
    struct Case
    {
        const char* what;
        std::function<void()> op;
        int count;
    };
    // The count is the last used index plus one. The cases build on each other and must keep their
    // order: entries at 5 and 40 move to 4 and 39 by the remove, so clearing 39 brings the count
    // back to 5.
    const Case cases[] = {
        {"a write",
         [&] {
             edit.set(4, {CH, 2, 0});
         },
         5},
        {"an insert before it", [&] { edit.insert(0); }, 6},
        {"a write further out",
         [&] {
             edit.set(40, {BUS, 2, 0});
         },
         41},
        {"a remove", [&] { edit.remove(0); }, 40},
        {"a clear of the last used", [&] { edit.clear(39); }, 5},
        {"a swap outward", [&] { edit.swap(4, 90); }, 91},
        {"a move back",
         [&] {
             edit.move(90, 0, {CH, 2, 0});
         },
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.op();
        EXPECT_EQ(CE->local->count[l]->getPos(), c.count);
    }
}

} // namespace
