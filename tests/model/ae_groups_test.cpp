/*
 * Checks the DCA and mute groups, first as single nodes and then inside a whole strip tree. The
 * single-node tests compare parameters, numbering, tags and meter levels, using small guards that
 * install a meter hook or a control engine and remove it again. The tree tests tag a strip, change
 * a group parameter and call settle() before they read the strip's effective fader or mute. Online
 * state is global, so guards and fixture put it back to offline.
 */
#include "core/online_state.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_tagging.h"
#include "model/audio/meter_requests.h"
#include "model/control/ce.h"
#include "par_definition.h"
#include "strip_tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using striptest::ParDef;

// Lists the children in order. Siblings form a ring, so the walk ends on returning to the first
// child rather than on a null pointer, and an empty node must be handled beforehand. A child
// without a name is listed by its index.
std::vector<std::string> groupChildNames(ncl::Cnode* n)
{
    std::vector<std::string> out;
    ncl::Cnode* c = n->firstChild;
    if (c == nullptr) return out;
    do
    {
        out.emplace_back(c->name != nullptr ? c->name.load() : std::to_string(c->index));
        c = c->next;
    } while (c != n->firstChild);
    return out;
}

TEST(Cgroup, DcaParameters)
{
    ae::Cgroup dca(0);
    EXPECT_EQ(groupChildNames(&dca), (std::vector<std::string>{"name", "col", "icon", "led", "mute", "fdr",
                                                               "$solo", "$sololed", "mon"}));
    const float none = NAN;
    // In the integer rows the third number is the count of positions, both ends included: 1 to 18
    // gives 18, and 0 to 999 gives 1000.
    const ParDef defs[] = {
        {"name", "NAME", ncl::T_STR, 0, 0, 16, 0, 0, nullptr, none, nullptr},
        {"col", "COLOR", ncl::T_INT, 1, 18, 18, 0, 0, nullptr, none, nullptr},
        {"icon", "ICON", ncl::T_INT, 0, 999, 1000, 0, 0, nullptr, none, nullptr},
        {"led", "LED", ncl::T_INT, 0, 1, 2, 0, 0, nullptr, none, nullptr},
        {"mute", "MUTE", ncl::T_INT, 0, 1, 2, 0, 0x1, nullptr, none, nullptr},
        {"fdr", "FADER", ncl::T_LEVEL, 0, 0, 1024, ncl::U_DB, 0x2, nullptr, none, nullptr},
        {"$solo", "SOLO", ncl::T_INT, 0, 1, 2, 0, 0x4, nullptr, none, nullptr},
        {"$sololed", "SOLO LED", ncl::T_INT, 0, 2, 3, 0, 0, nullptr, none, nullptr},
        {"mon", "MON BUS", ncl::T_ENUM, 0, 0, 3, 0, 0x4, nullptr, none, "A|B|A+B"},
    };
    for (const ParDef& s : defs) striptest::expectPar(&dca, s);
    EXPECT_EQ(dca.mon->textTable(), ae::Cgroup::monbusstrings);
}

TEST(Cgroup, MuteGroupHasNameAndMuteOnly)
{
    // Group 16 is the first mute group. The parameters it lacks stay null, so code that handles
    // both kinds of group must check these pointers before using them.
    ae::Cgroup mgrp(16);
    EXPECT_EQ(groupChildNames(&mgrp), (std::vector<std::string>{"name", "mute"}));
    EXPECT_EQ(mgrp.col, nullptr);
    EXPECT_EQ(mgrp.icon, nullptr);
    EXPECT_EQ(mgrp.led, nullptr);
    EXPECT_EQ(mgrp.fdr, nullptr);
    EXPECT_EQ(mgrp.solo, nullptr);
    EXPECT_EQ(mgrp.sololed, nullptr);
    EXPECT_EQ(mgrp.mon, nullptr);
}

TEST(Cgroup, NumbersTagsAndNames)
{
    struct Case
    {
        int group;
        int index;
        const char* tag;
        int muteGroup;
    };
    // Groups 0 to 15 are DCAs and 16 to 23 are mute groups. The index restarts at 1 for each kind,
    // so group 15 is #D16 while group 16 is #M1 with index 1.
    const Case cases[] = {
        {0, 1, "#D1", 0}, {9, 10, "#D10", 0}, {15, 16, "#D16", 0}, {16, 1, "#M1", 1}, {23, 8, "#M8", 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.group);
        ae::Cgroup g(c.group);
        EXPECT_EQ(g.index, c.index);
        EXPECT_EQ(g.name, nullptr);
        EXPECT_EQ(g.longName, nullptr);
        EXPECT_EQ(g.parent, nullptr);
        EXPECT_EQ(g.groupIndex, c.group);
        EXPECT_EQ(g.muteGroup, c.muteGroup);
        EXPECT_STREQ(g.tagText.c_str(), c.tag);
        // The hash must be made from the full tag, including the # sign, with the same flag and
        // seed as the group uses; otherwise equal tags give different hashes.
        EXPECT_EQ(g.tagHash, Cstrref::hashgen(c.tag, static_cast<int>(strlen(c.tag)), true, 0xbeefbaaf));
        g.namePar->setString("VOX");
        // The name lands in a table shared by both kinds and addressed by the zero-based group
        // number. The index would not do, since groups 0 and 16 both have index 1.
        EXPECT_STREQ(ae::Cgroup::groupnames[c.group], "VOX");
        for (int s = 0; s < ae::Cgroup::stripCount; ++s) EXPECT_EQ(g.stripMember[s], 0);
    }
}

// Records the meter requests of one test.
struct MeterLog
{
    // The hook is a plain function without an object to refer to, so the record is static. The
    // constructor empties it, which keeps the calls of an earlier test out of the next one.
    static inline std::vector<std::vector<int>> calls;
    static void hook(int type, int index, bool flag) { calls.push_back({type, index, flag ? 1 : 0}); }
    MeterLog()
    {
        calls.clear();
        ruv::setMeterRequestHook(&hook);
    }
    ~MeterLog() { ruv::setMeterRequestHook(nullptr); }
};

// Makes an online or offline editor for one test.
struct ControlEngine
{
    explicit ControlEngine(bool online) : saved(CE)
    {
        CE = &engine;
        CcontrolEngine::setOnline(online);
    }
    // Goes offline and restores the previous pointer in the body, while the engine member still
    // exists, so CE is not left pointing at a destroyed engine. The online state always ends as
    // offline, whatever it was before.
    ~ControlEngine()
    {
        CcontrolEngine::setOnline(false);
        CE = saved;
    }
    CcontrolEngine engine{nullptr};
    CcontrolEngine* saved;
};

TEST(Cgroup, DcaLevels)
{
    MeterLog log;
    ae::Cgroup dca(4);
    int l = 0, r = 0;
    dca.getDcaLevels(&l, &r, false);
    EXPECT_EQ(l, -32768);
    EXPECT_EQ(r, -32768);
    // Reading the levels also issues a meter request, here type 5 with the zero-based group number
    // 4 and the caller's flag.
    EXPECT_EQ(MeterLog::calls, (std::vector<std::vector<int>>{{5, 4, 0}}));

    // Offline (here: no control engine at all) every store is -120 dB.
    CcontrolEngine* saved = CE;
    CE = nullptr;
    // The flag selects one of two separate level pairs. The values passed in are replaced by
    // -30720, which is -120 dB at 256 steps to the dB.
    dca.setDcaLevels(-100, -200, true);
    CE = saved;
    dca.getDcaLevels(&l, &r, true);
    EXPECT_EQ(l, -30720);
    EXPECT_EQ(r, -30720);
    {
        ControlEngine offline(false);
        dca.setDcaLevels(-100, -200, false);
        dca.getDcaLevels(&l, &r, false);
        EXPECT_EQ(l, -30720);
        EXPECT_EQ(r, -30720);
    }
    {
        ControlEngine online(true);
        dca.setDcaLevels(-100, -200, false);
        dca.getDcaLevels(&l, &r, false);
        EXPECT_EQ(l, -100);
        EXPECT_EQ(r, -200);
        // The online store went to the other pair, so this one still holds the -120 dB from the
        // first store.
        dca.getDcaLevels(&l, &r, true);
        EXPECT_EQ(l, -30720);
    }
}

class GroupUpdate : public ::testing::Test
{
protected:
    void SetUp() override { ncl::setOnline(false); }
    // One test switches to online. Resetting here matters because the next fixture builds its tree
    // before its own SetUp runs.
    void TearDown() override { ncl::setOnline(false); }
    striptest::StripTree tree;
};

TEST_F(GroupUpdate, DcaFaderReachesOnlyItsMembers)
{
    tree.ch(5)->tags->setString("#D2");
    tree.ch(5)->fdr->set(-10.0f);
    tree.ch(6)->fdr->set(-10.0f);
    tree.settle();
    // Strips are numbered from 1 in the tree but from 0 in the member table, so channel 5 is entry
    // 4.
    EXPECT_EQ(tree.dca(2)->stripMember[4], 1);
    EXPECT_EQ(tree.dca(2)->stripMember[5], 0);
    tree.dca(2)->fdr->set(5.0f);
    tree.settle();
    EXPECT_FLOAT_EQ(tree.ch(5)->efdr->value, -5.0f);
    EXPECT_FLOAT_EQ(tree.ch(6)->efdr->value, -10.0f);
    // The group fader is added to the strip's own value, not to the last result: -10 - 5 = -15 dB,
    // although the previous effective value was -5 dB.
    tree.dca(2)->fdr->set(-5.0f);
    tree.settle();
    EXPECT_FLOAT_EQ(tree.ch(5)->efdr->value, -15.0f);
}

TEST_F(GroupUpdate, MuteGroupMutesMembersAndUnmutingClearsTheOverride)
{
    tree.muteOverride->set(1.0f);
    tree.bus(3)->tags->setString("#M4");
    tree.settle();
    tree.mgrp(4)->mute->set(1.0f);
    tree.settle();
    // A mute that comes from a group reads as 2 here. The override below brings it to 0 while the
    // group itself stays muted.
    EXPECT_EQ(tree.bus(3)->emute->getPos(), 2);
    tree.bus(3)->muteovr->set(1.0f);
    tree.settle();
    EXPECT_EQ(tree.bus(3)->emute->getPos(), 0);
    EXPECT_EQ(tree.bus(3)->muteovr->getPos(), 1);
    tree.mgrp(4)->mute->set(0.0f);
    tree.settle();
    EXPECT_EQ(tree.bus(3)->emute->getPos(), 0);
    // Offline, releasing the group also resets the override, so the next group mute takes effect
    // on this strip again.
    EXPECT_EQ(tree.bus(3)->muteovr->getPos(), 0);
}

TEST_F(GroupUpdate, MonitorMembersAndSoloAreQueued)
{
    tree.dca(3)->monitorMember[1] = 1;
    tree.settle();
    // The recorders are emptied after the first settle(), so that only the fader change is counted
    // and not the updates from building the tree.
    tree.mon[0]->clear();
    tree.mon[1]->clear();
    tree.solo->clear();
    tree.dca(3)->fdr->set(2.0f);
    tree.settle();
    EXPECT_EQ(tree.mon[0]->calls, 0);
    EXPECT_EQ(tree.mon[1]->bits, 0x2u);
    EXPECT_EQ(tree.solo->calls, 0);
    tree.dca(3)->solo->set(1.0f);
    tree.settle();
    EXPECT_EQ(tree.solo->bits, 0x10u);
    tree.solo->clear();
    // Changing the monitor bus of the soloed group must queue the same solo bit as the solo switch
    // itself.
    tree.dca(3)->mon->setPos(2);
    tree.settle();
    EXPECT_EQ(tree.solo->bits, 0x10u);
}

TEST_F(GroupUpdate, OnlineMuteGroupLeavesTheOverride)
{
    tree.muteOverride->set(1.0f);
    tree.ch(1)->tags->setString("#M1");
    tree.mgrp(1)->mute->set(1.0f);
    tree.settle();
    tree.ch(1)->muteovr->set(1.0f);
    tree.settle();
    // The switch to online comes only after the override is set and settled, so the release of the
    // group is the one change made online. Unlike in the offline case, the override then keeps its
    // 1, and the strip is unmuted because the group is.
    ncl::setOnline(true);
    tree.mgrp(1)->mute->set(0.0f);
    tree.settle();
    EXPECT_EQ(tree.ch(1)->muteovr->getPos(), 1);
    EXPECT_EQ(tree.ch(1)->emute->getPos(), 0);
}

} // namespace
