// The channel tool box's COPY and INIT actions over the selection the tool box hands them.
#include "core/ncl_par.h"
#include "gui/dialogs/ToolBoxActions.h"
#include "gui_test_util.h"
#include "model/ae_instance.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_chsend.h"
#include "model/control/ce_scopes.h"
#include "model/control/consoleinit.h"
#include "strip_positions.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <string>
#include <vector>

namespace
{
// Index of the fader both in the contents string and in categoryShown.
constexpr int FDR = 13;

// `source` is a strip index, while `tiles` count from the first strip of `kind`. Every category
// starts as shown; the flags for main sends, sends and feeds are left for the test to set.
ToolBoxSelection selection(int source, int kind, std::vector<int> tiles, const std::string& contents)
{
    ToolBoxSelection s;
    s.source = source;
    s.destKind = kind;
    s.contents = contents;
    s.categoryShown.fill(true);
    for (int j : tiles) s.destSelected[(size_t)j] = true;
    return s;
}

// The scope strings as the console initialisation saw them, one entry per load.
struct Load
{
    // The tests fill this by position, so the order here, in recordLoad() and in the case tables
    // must stay the same.
    std::string ch, bus, main, mtx, contents, mainsend, bussend;
};
// Global because the recorder is installed as a plain function without a context argument.
std::vector<Load> loads;

// Stands in for the real loader and changes nothing in the model. The strings are copied, so an
// entry keeps its text when the scopes are changed for the next load.
int recordLoad(const nlohmann::ordered_json&, ce::Cscopes* s, ce::Cscopes*, int, bool, bool)
{
    const auto str = [](ncl::Cpar* p) { return std::string(p->getString(false)); };
    loads.push_back({str(s->ch), str(s->bus), str(s->main), str(s->mtx), str(s->contents), str(s->mainsend),
                     str(s->bussend)});
    return 0;
}

// Counts the parameter writes of the whole tree, as the console link hears them.
std::atomic<int> writes{0};
void countWrite(void*, ncl::Cpar* par)
{
    // The tree's root is left out of the count. Both sides are compared as Cnode pointers.
    if (static_cast<ncl::Cnode*>(par) != AE) ++writes;
}

class ToolBoxActions : public guitest::GuiTest
{
protected:
    // The tree is settled and the list emptied before the recorder goes in, so each test starts
    // with no loads.
    ToolBoxActions()
    {
        engine->exec("@");
        vexotest::settleTree(engine.get());
        loads.clear();
        setSnapshotDocLoader(recordLoad);
    }
    ~ToolBoxActions() override { setSnapshotDocLoader(nullptr); }

    // Writes of `action` that reach the tree's change queue.
    template <typename F> int writesOf(F action)
    {
        // The first settle drains changes still queued from the test's preparation, which would
        // otherwise be counted. The second lets the action's own changes arrive before the
        // callback is removed.
        vexotest::settleTree(engine.get());
        writes = 0;
        engine->set_chg_callback(5, nullptr, countWrite);
        action();
        vexotest::settleTree(engine.get());
        engine->set_chg_callback(5, nullptr, nullptr);
        return writes.load();
    }

    vexotest::ScopedEngine engine{true};
    ce::Cscopes scopes{nullptr, false, false};
};

// Input positions count from 0: position 4 is input 5. With three targets the copies take 6, 7 and
// 8, with a single one the number stays 5. In the last case tile 0 is the source, so tile 2 is the
// only target and also gets 5.
TEST_F(ToolBoxActions, ConnectionCopiesCountInputsUpOverSeveralTargets)
{
    struct Case
    {
        const char* name;
        std::vector<int> tiles;
        std::vector<int> inputs;
    };
    const Case cases[] = {
        {"three targets", {1, 2, 3}, {6, 7, 8}},
        {"one target keeps the number", {1}, {5}},
        {"the source's own tile does not count", {0, 2}, {0, 5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears what the previous case copied, so an old value cannot pass for a new one.
        for (int j = 1; j < 4; ++j) strip(j)->in->in->setPos(0);
        strip(ch1)->in->grp->setString("LCL");
        strip(ch1)->in->in->setPos(4);
        const std::string conn = "+";
        const int n = toolbox_actions::paste(selection(ch1, ae::CH, c.tiles, conn));
        // The source's own tile is subtracted: tiles 0 and 2 make one target.
        EXPECT_EQ(n, (int)c.tiles.size() - (c.tiles[0] == 0 ? 1 : 0));
        for (size_t t = 0; t < c.tiles.size(); ++t)
        {
            if (c.inputs[t] == 0) continue;
            ae::Cchannel* d = strip(c.tiles[t]);
            EXPECT_STREQ(d->in->grp->getString(false), "LCL");
            EXPECT_EQ(d->in->in->getPos() + 1, c.inputs[t]) << "channel " << c.tiles[t] + 1;
        }
    }
}

TEST_F(ToolBoxActions, HiddenDotsSwitchTheirCategoriesOff)
{
    struct Case
    {
        const char* name;
        void (*hide)(ToolBoxSelection&);
        bool fader, send;
    };
    const Case cases[] = {
        {"all shown", [](ToolBoxSelection&) {}, true, true},
        {"fader dot hidden", [](ToolBoxSelection& s) { s.categoryShown[FDR] = false; }, false, true},
        {"send dot hidden", [](ToolBoxSelection& s) { s.sendsShown = false; }, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Source and target start with different levels, so equality afterwards means the category
        // was copied.
        strip(ch1)->fdr->set(-20.0f);
        strip(ch1)->sends[2]->lvl->set(-11.0f);
        strip(1)->fdr->set(0.0f);
        strip(1)->sends[2]->lvl->set(0.0f);
        // Both the fader and the third send are marked in every case. Only the shown flags differ,
        // so a hidden dot has to override its mark.
        ToolBoxSelection s = selection(ch1, ae::CH, {1}, std::string(FDR, ' ') + "+");
        s.sends = "  +";
        s.sendsShown = true;
        c.hide(s);
        // The result counts targets, not categories, and stays 1 when a category is hidden.
        EXPECT_EQ(toolbox_actions::paste(s), 1);
        EXPECT_EQ(strip(1)->fdr->value.load() == -20.0f, c.fader);
        EXPECT_EQ(strip(1)->sends[2]->lvl->value.load() == -11.0f, c.send);
    }
}

TEST_F(ToolBoxActions, WithoutATargetNothingIsWrittenOrLoaded)
{
    const std::string everything(15, '+');
    struct Case
    {
        const char* name;
        int source, kind;
        std::vector<int> tiles;
    };
    const Case cases[] = {
        {"no tile", ch1, ae::CH, {}},
        {"only the source's own channel", ch1, ae::CH, {0}},
        {"only the source's own bus", bus3, ae::BUS, {2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ToolBoxSelection s = selection(c.source, c.kind, c.tiles, everything);
        // Everything is marked and shown, so the missing target is the only thing that can hold
        // back a write.
        s.mainSends = "++++";
        s.sends = std::string(24, '+');
        s.feeds = std::string(68, '+');
        s.mainSendsShown = s.sendsShown = s.feedsShown = true;
        EXPECT_EQ(writesOf([&] { EXPECT_EQ(toolbox_actions::paste(s), 0); }), 0);
        // Initialising accepts the source's own strip as a target, so only the empty selection
        // must do nothing there.
        if (c.tiles.empty())
        {
            EXPECT_EQ(writesOf([&] { EXPECT_EQ(toolbox_actions::init(s, scopes), 0); }), 0);
            EXPECT_TRUE(loads.empty());
        }
    }
    // The recorder hears a copy that has a target.
    strip(ch1)->fdr->set(-33.0f);
    // Without this check a callback that never fires would make the zero counts above pass.
    EXPECT_GT(writesOf([&] { toolbox_actions::paste(selection(ch1, ae::CH, {4}, everything)); }), 0);
}

// Each output takes two loads. The first marks the output under its own kind and carries the
// contents. The second marks the feeding channels with blank contents and names the output as a
// send: bus 3 is place 2 of the bus sends, main 2 is place 1 of the main sends, and matrix 1 is
// place 16 of the bus sends, after the 16 buses.
TEST_F(ToolBoxActions, InitialisingOutputsAlsoResetsTheirFeeds)
{
    struct Case
    {
        const char* name;
        int kind, tile;
        Load first, second;
    };
    const std::string contents = " +   +   +     ";
    const Case cases[] = {
        {"bus 3 fed by channels 1..8",
         ae::BUS,
         2,
         {"", "  +", "", "", contents, "", ""},
         {"++++++++", "", "", "", "", "", "  +"}},
        {"main 2", ae::MAIN, 1, {"", "", " +", "", contents, "", ""}, {"++++++++", "", "", "", "", " +", ""}},
        {"matrix 1",
         ae::MTX,
         0,
         {"", "", "", "+", contents, "", ""},
         {"++++++++", "", "", "", "", "", std::string(16, ' ') + "+"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        loads.clear();
        // The source is bus 1 in all cases; what gets initialised follows from the kind and the
        // tile alone.
        ToolBoxSelection s = selection(bus1, c.kind, {c.tile}, contents);
        s.feeds = "++++++++";
        EXPECT_EQ(toolbox_actions::init(s, scopes), 1);
        // Stops here on a wrong count, since the loop below indexes both entries.
        ASSERT_EQ(loads.size(), 2u);
        for (int i = 0; i < 2; ++i)
        {
            const Load& got = loads[(size_t)i];
            const Load& want = i == 0 ? c.first : c.second;
            SCOPED_TRACE(i == 0 ? "first load" : "second load");
            EXPECT_EQ(got.ch, want.ch);
            EXPECT_EQ(got.bus, want.bus);
            EXPECT_EQ(got.main, want.main);
            EXPECT_EQ(got.mtx, want.mtx);
            EXPECT_EQ(got.contents, want.contents);
            EXPECT_EQ(got.mainsend, want.mainsend);
            EXPECT_EQ(got.bussend, want.bussend);
        }
    }
}

// Tiles 0 and 3 go into one load as "+  +". Feeds are set as well, but for channels they cause no
// second load.
TEST_F(ToolBoxActions, InitialisingChannelsLoadsOnceAndDisconnectsWithConn)
{
    struct Case
    {
        const char* name;
        std::string contents;
        const char* group;
    };
    const Case cases[] = {{"with CONN", "+              ", "OFF"}, {"without", " +             ", "LCL"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        loads.clear();
        // Starts from a connected input, so "OFF" can only come from the CONN mark at place 0.
        strip(3)->in->grp->setString("LCL");
        ToolBoxSelection s = selection(ch1, ae::CH, {0, 3}, c.contents);
        s.feeds = "++++";
        EXPECT_EQ(toolbox_actions::init(s, scopes), 2);
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].ch, "+  +");
        EXPECT_EQ(loads[0].contents, c.contents);
        EXPECT_STREQ(strip(3)->in->grp->getString(false), c.group);
    }
}

} // namespace
