/*
 * Builds a fresh engine for each test and checks the two control-engine trees, CE and CCE: their
 * status nodes, their equal shape, the state kept outside them, the online flag and the tick
 * timer. Fixed expectations go row by row through the shared table helper, while whole trees are
 * flattened to text and compared as strings. The tick tests depend on a running timer, so they
 * first become the message thread and then pump messages until a listener's count moves. CE and
 * CCE are read only while a ScopedEngine is alive.
 */
#include "core/ncl_listener.h"
#include "core/ncl_test_util.h"
#include "core/online_state.h"
#include "model/ae_instance.h"
#include "model/audio/ae.h"
#include "model/ce_par_table.h"
#include "model/control/ce.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>

using cetest::ParRow;
using vexotest::ScopedEngine;

namespace
{

// Every node and parameter below a node: path, label, type, range and flags, one line each.
void describeTree(ncl::Cnode* node, const std::string& path, std::string& out, const char* skip)
{
    // Children form a ring: the last child's next leads back to firstChild. The loop therefore
    // tests at its end, and a node without children needs its own exit.
    ncl::Cnode* c = node->firstChild;
    if (c == nullptr) return;
    do
    {
        // A child without a name is written by its index, so its line and the paths below it still
        // say where it sits.
        const std::string name = c->name != nullptr ? std::string(c->name) : std::to_string(c->index);
        if (skip == nullptr || name != skip)
        {
            const std::string p = path + "." + name;
            // F_FIRSTSEND is masked out, so trees that differ in that bit alone still give equal
            // text.
            out += p + " " + (c->longName ? c->longName.load() : "-") + " " +
                   std::to_string(c->flags.load() & ~ncl::F_FIRSTSEND);
            if (!c->isNode())
            {
                auto* par = static_cast<ncl::Cpar*>(c);
                out += " " + std::to_string(par->minValue()) + " " + std::to_string(par->steps());
            }
            out += "\n";
            // The recursion passes null for the skipped name, so it applies to the direct children
            // of the starting node and not to deeper nodes of the same name.
            describeTree(c, p, out, nullptr);
        }
        c = c->next;
    } while (c != node->firstChild);
}

// Searches depth first and stops at the first match. The node passed in is not tested itself, just
// what lies below it.
bool hasChild(ncl::Cnode* node, const std::function<bool(ncl::Cnode*)>& match)
{
    ncl::Cnode* c = node->firstChild;
    if (c == nullptr) return false;
    do
    {
        if (match(c) || hasChild(c, match)) return true;
        c = c->next;
    } while (c != node->firstChild);
    return false;
}

// Any notification counts, whatever its arguments. The count is atomic because the test polls it
// while callbacks raise it.
class TickCounter : public ncl::ClistenCallbackHandler
{
public:
    void listener_callback(int, ncl::Cnode*) override { ticks++; }
    std::atomic<int> ticks{0};
};

} // namespace

TEST(CeRoot, StatusNodeOfBothEngines)
{
    ScopedEngine ae;
    // For integers the last value is minimum plus steps minus one, so -1 to 76 means 78 steps. For
    // the enumeration and the text, the max column is compared with steps directly.
    static const ParRow rows[] = {
        {"$stat.selidx", nullptr, ncl::T_INT, 1, 76, 0, "1"},
        {"$stat.pageidx", nullptr, ncl::T_INT, 0, 30, 0, "0"},
        {"$stat.bandidx", "EQ BAND", ncl::T_INT, 1, 8, 0, "1"},
        {"$stat.sof", "SOF", ncl::T_INT, -1, 76, 0, "0"},
        {"$stat.cnslock", "CONSOLE LOCK", ncl::T_STR, 0, 0, 0, ""},
        {"$stat.sendpage", "SEND PAGE", ncl::T_ENUM, 0, 2, 0, "BUS"},
        {"$stat.chsetuptab", "CH SETUP TAB", ncl::T_INT, 1, 4, 0, "1"},
    };
    for (CcontrolEngine* engine : {CE, CCE})
    {
        SCOPED_TRACE(engine == CE ? "CE" : "CCE");
        cetest::expectRows(engine, rows);
        EXPECT_EQ(engine->seek("$stat")->longName, nullptr);
        // The path must lead to the very object the member points to, not to an equal one.
        EXPECT_EQ(engine->seek("$stat.selidx"), engine->selidx);
        EXPECT_EQ(engine->seek("$stat.chsetuptab"), engine->chsetuptab);
    }
    EXPECT_STREQ(CE->sendpage->getEnum(1, true), "MATRIX");
}

TEST(CeRoot, BothTreesHaveTheSameFormButOnlyCeHasTheLocalParts)
{
    ScopedEngine ae;
    std::string ce;
    std::string cce;
    // The child that CE alone has is left out here so the rest can be compared literally; its
    // presence and absence are checked separately below.
    describeTree(CE, "", ce, "_guiprefs");
    describeTree(CCE, "", cce, nullptr);
    EXPECT_EQ(ce, cce);
    EXPECT_NE(CE->find("_guiprefs"), nullptr);
    EXPECT_EQ(CCE->find("_guiprefs"), nullptr);
    for (CcontrolEngine* engine : {CE, CCE})
    {
        EXPECT_FALSE(hasChild(engine, [](ncl::Cnode* n)
                              { return n->name != nullptr && std::string(n->name) == "_local"; }));
        // The shared GUI state is never part of a tree.
        EXPECT_FALSE(hasChild(engine, [](ncl::Cnode* n) { return n->name != nullptr && n->name[0] == 0; }));
    }
    // The local part exists for CE but has no parent, so a search from the root cannot reach it.
    ASSERT_NE(CE->local, nullptr);
    EXPECT_EQ(CE->local->parent, nullptr);
    EXPECT_EQ(CE->seek("_local"), nullptr);
    EXPECT_NE(CE->meterpopup, nullptr);
    EXPECT_NE(CE->layeredit, nullptr);
    EXPECT_NE(CE->statestorage, nullptr);
    // The members have different pointer types; casting them to void pointers lets one loop check
    // them all.
    for (auto* member : {static_cast<void*>(CCE->meterpopup), static_cast<void*>(CCE->layeredit),
                         static_cast<void*>(CCE->guiprefs), static_cast<void*>(CCE->local),
                         static_cast<void*>(CCE->statestorage.get())})
        EXPECT_EQ(member, nullptr);
}

TEST(CeRoot, ParentlessGuiState)
{
    ScopedEngine ae;
    struct Row
    {
        const char* name;
        ncl::Cpar* par;
        int min;
        int max;
        int initial;
    };
    const Row rows[] = {
        {"cclayer", CE->cclayer, -5, 25, 1},
        {"popup", CE->popup, 0, 99, 0},
        {"popup2", CE->popup2, 0, 99, 0},
        {"pagesub", CE->pagesub, 0, 30, 0},
        {"sendsel", CE->sendsel, 0, 2, 0},
        {"recpopup", CE->recpopup, 0, 11, 0},
        {"tool", CE->tool, 0, 3, 0},
        {"area", CE->area, 1, 3, 1},
        {"idx", CE->idx, 1, 22, 1},
        {"ofs", CE->ofs, 0, 84, 0},
        {"fxsel", CE->fxsel, 0, 15, 0},
        {"srcflag", CE->srcflag, 0, 1, 0},
        {"misc9", CE->misc9, 0, 9, 0},
        {"misc2", CE->misc2, 0, 2, 0},
        {"tick", CE->tick, 0, 1, 0},
        {"meterpopup", CE->meterpopup, 0, 3, 0},
        {"layeredit", CE->layeredit, 0, 1, 0},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        ASSERT_NE(r.par, nullptr);
        EXPECT_EQ(r.par->getType(), ncl::T_INT);
        EXPECT_EQ(static_cast<int>(r.par->minValue()), r.min);
        EXPECT_EQ(static_cast<int>(r.par->minValue()) + r.par->steps() - 1, r.max);
        EXPECT_EQ(static_cast<int>(r.par->value.load()), r.initial);
        EXPECT_EQ(r.par->longName, nullptr);
        // A parameter may hang below layernode, which has no parent either, so both kinds stay
        // outside the engine's tree.
        const bool layerNode = r.par->parent == CE->layernode;
        EXPECT_TRUE(layerNode || r.par->parent == nullptr);
        // Compares two conditions, so it fails both when tick lacks the flag and when another row
        // has it.
        EXPECT_EQ((r.par->flags.load() & ncl::F_FORCENOTIFY) != 0, r.par == CE->tick);
        EXPECT_EQ(r.par->getUpdateCode(), 0u);
    }
    EXPECT_EQ(CE->layernode->parent, nullptr);
    EXPECT_STREQ(CE->layernode->name, "layernode");
    EXPECT_EQ(CE->layernode->find("idx"), CE->idx);
}

TEST(CeRoot, FreshEngineIsOffline)
{
    // The flag is raised before the engine is built, so the next check shows that construction
    // clears it. The later writes show that the engine and ncl share one flag in both directions.
    ncl::setOnline(true);
    ScopedEngine ae;
    EXPECT_FALSE(CcontrolEngine::isOnline());
    CcontrolEngine::setOnline(true);
    EXPECT_TRUE(ncl::isOnline());
    ncl::setOnline(false);
    EXPECT_FALSE(CE->isOnline());
}

TEST(CeRoot, TickReachesListenersEveryHundredMilliseconds)
{
    ncltest::becomeMessageThread();
    ScopedEngine ae;
    TickCounter counter;
    ncl::Clistener listener(&counter, CE->tick, 1);
    // Waiting for a first tick puts the start of the measurement just after a beat instead of
    // somewhere between two.
    ASSERT_TRUE(ncltest::pumpUntil([&] { return counter.ticks >= 1; }, 30000));
    const int first = counter.ticks;
    const auto start = juce::Time::getMillisecondCounter();
    ASSERT_TRUE(ncltest::pumpUntil([&] { return counter.ticks >= first + 3; }, 30000));
    // Three more beats take at least about 300 ms, on a timer of 100 ms.
    EXPECT_GE(juce::Time::getMillisecondCounter() - start, 200u);
    EXPECT_EQ(CE->getTimerInterval(), CcontrolEngine::tickMs);
    // CCE's tick is never notified.
    TickCounter cceCounter;
    // At 100 ms a beat, the 250 ms of pumping would hold about two ticks if this trigger were
    // notified.
    ncl::Clistener cceListener(&cceCounter, CCE->tick, 1);
    ncltest::pump(250);
    EXPECT_EQ(cceCounter.ticks, 0);
}

// The clocks of the control engine's and the audio engine's ticks run only while something
// listens to their trigger: an editor with nothing that needs a tick is not woken for it.
TEST(CeRoot, TickClocksRunOnlyWhileTheirTriggerHasListeners)
{
    ncltest::becomeMessageThread();
    ScopedEngine ae;
    struct Case
    {
        const char* name;
        juce::Timer* clock;
        ncl::Cnode* trigger;
    };
    const Case cases[] = {{"control engine", CE, CE->tick}, {"audio engine", ae.get(), ae->tickTrigger}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.clock->isTimerRunning());
        // Declared outside the inner block so that it outlives the listener and its count can
        // still be read after the listener is gone.
        TickCounter counter;
        {
            ncl::Clistener listener(&counter, c.trigger, 1);
            EXPECT_TRUE(c.clock->isTimerRunning());
            ASSERT_TRUE(ncltest::pumpUntil([&] { return counter.ticks >= 2; }, 30000));
        }
        // The clock stops at its next beat.
        EXPECT_TRUE(ncltest::pumpUntil([&] { return !c.clock->isTimerRunning(); }, 30000));
        // Once the clock has stopped, 300 ms of pumping must leave the count unchanged.
        const int ticks = counter.ticks;
        ncltest::pump(300);
        EXPECT_EQ(counter.ticks, ticks);
    }
}
