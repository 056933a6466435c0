/*
 * Checks the root of the engine tree and what it exchanges with the audio driver, the control
 * engines and the request hooks. A recording driver put into AEDRV before the engine is built sees
 * the meter registrations made during construction and later the clock and USB calls. Changes to
 * the globals travel over the update thread to that driver and to the status node, so tests call
 * wait_idle before they look. Change messages arrive on the message thread and need pumping. AE,
 * CE, CCE and AEDRV are process-wide, so engine and driver live in scoped objects that have to be
 * destroyed in reverse order. The remaining tests drive the do-nothing driver on its own.
 */
#include "core/capture_stream.h"
#include "core/logging.h"
#include "core/ncl_test_util.h"
#include "core/online_state.h"
#include "model/ae_instance.h"
#include "model/ae_structure_text.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chfilter.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_globals.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_iooutnode.h"
#include "model/audio/ae_outdly.h"
#include "model/audio/ae_source.h"
#include "model/audio/ae_stat.h"
#include "model/audio/ae_sysconfig.h"
#include "model/audio/aedrv_dummy.h"
#include "model/audio/dsp_bus.h"
#include "model/audio/dsp_fx.h"
#include "model/audio/dsp_input.h"
#include "model/audio/meter_requests.h"
#include "model/audio/midi_surfaces.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"
#include "model/juce_shutdown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using vexotest::ScopedEngine;

// The do-nothing driver, recording the calls the root, the globals and the driver's own
// link reset make.
class RootDriver : public CdummyAudioEngine
{
public:
    // One registration as received, plus the value that the global AE had at that moment, which
    // can't be found out afterwards.
    struct Batch
    {
        unsigned mask;
        bool flag;
        unsigned address;
        unsigned count;
        unsigned width;
        void* destination;
        ncl::CparTrigger* trigger;
        CaudioEngine* aeAtCall;
    };

    // Notes the rate as requested, before the base class clamps and stores it. The base call is
    // still needed, since the tests read the resulting rate from AEDRV->fs.
    void set_system_clock(float rate, Eaudiosync source) override
    {
        {
            const std::lock_guard<std::mutex> guard(lock);
            clocks.emplace_back(rate, static_cast<int>(source));
        }
        // Made after the guard's scope has ended, so the lock covers just the record.
        CdummyAudioEngine::set_system_clock(rate, source);
    }
    void register_meter_batch(unsigned mask, bool flag, unsigned address, unsigned count, unsigned width,
                              void* destination, ncl::CparTrigger* trigger) override
    {
        batches.push_back({mask, flag, address, count, width, destination, trigger, AE});
    }
    // Only records; unlike the clock call, it is not passed on to the base class.
    void set_usb_mode(int config) override
    {
        const std::lock_guard<std::mutex> guard(lock);
        usbModes.push_back(config);
    }

    // Hands out the calls since the last take and empties the record, so a test can compare with
    // exactly the calls that its latest step should cause.
    std::vector<std::pair<float, int>> takeClocks()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return std::exchange(clocks, {});
    }
    std::vector<int> takeUsbModes()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return std::exchange(usbModes, {});
    }

    // Not covered by the lock, so read it only after the engine has been built.
    std::vector<Batch> batches;

private:
    // Guards clocks and usbModes, which are filled from the update thread and taken by the test's
    // thread.
    std::mutex lock;
    std::vector<std::pair<float, int>> clocks;
    std::vector<int> usbModes;
};

// Installs the recording driver for its lifetime and puts the former one back. It must be declared
// before the engine: then it is in place when the engine registers its meters, and it goes away
// only after the engine.
class ScopedDriver
{
public:
    ScopedDriver() : previous(AEDRV) { AEDRV = &driver; }
    ~ScopedDriver() { AEDRV = previous; }
    // A copy would restore AEDRV a second time and would carry a driver that was never installed.
    ScopedDriver(const ScopedDriver&) = delete;
    ScopedDriver& operator=(const ScopedDriver&) = delete;
    RootDriver* operator->() { return &driver; }

private:
    RootDriver driver;
    CdummyAudioEngine* previous;
};

// Gives the child names separated by blanks, in list order. The siblings form a ring, so the walk
// ends on coming back to the first child and not on a null pointer; a node without children gives
// an empty text.
std::string children(ncl::Cnode* node)
{
    std::string out;
    ncl::Cnode* c = node->firstChild;
    if (c == nullptr) return out;
    do
    {
        Cstr<64> name;
        // getName supplies the number of a strip, whose name member is null, so reading the member
        // directly would not do here.
        c->getName(&name);
        if (!out.empty()) out += ' ';
        out += name.c_str();
        c = c->next;
    } while (c != node->firstChild);
    return out;
}

std::string text(ncl::Cpar* p)
{
    return ncltest::text(*p, false, false);
}

// Gives null both for a path that leads nowhere and for one that ends at an inner node. The isNode
// test has to come before the downcast, which checks nothing itself.
ncl::Cpar* par(ncl::Cnode* from, const char* path)
{
    ncl::Cnode* n = from->seek(path);
    return n != nullptr && !n->isNode() ? static_cast<ncl::Cpar*>(n) : nullptr;
}

// Counts the change messages of one node on the message thread.
class ChangeCounter : public juce::ChangeListener
{
public:
    // On a trigger it counts as a listener, as the editor's listeners do, so that the trigger's
    // clock runs.
    explicit ChangeCounter(ncl::Cnode* n) : node(n)
    {
        node->addChangeListener(this);
        // For other kinds of node the cast gives null and only the change listener is added.
        if (auto* trigger = dynamic_cast<ncl::CparTrigger*>(node)) trigger->listenerAdded();
    }
    // Undoes both registrations through the node pointer, so a counter must be declared after the
    // engine that owns its node.
    ~ChangeCounter() override
    {
        node->removeChangeListener(this);
        if (auto* trigger = dynamic_cast<ncl::CparTrigger*>(node)) trigger->listenerRemoved();
    }
    // The time is kept as well as the count, so that a test can measure how long the first message
    // took.
    void changeListenerCallback(juce::ChangeBroadcaster*) override
    {
        count++;
        times.push_back(juce::Time::getMillisecondCounterHiRes());
    }

    ncl::Cnode* node;
    int count = 0;
    std::vector<double> times;
};

} // namespace

// The order of the children is part of the contract, hence one text comparison instead of a
// look-up for each name.
TEST(AeRoot, ChildrenFollowTheConstructionOrder)
{
    ScopedEngine ae;
    EXPECT_STREQ(ae->name, "ae");
    EXPECT_EQ(ae->longName, nullptr);
    EXPECT_EQ(children(ae.get()),
              "$stat cfg $syscfg io ch aux bus main mtx dca mgrp fx cards play rec $ctl $globals");

    struct Node
    {
        const char* path;
        const char* longName;
        int count;
    };
    // A count of -1 marks a node whose children are not a plain run of numbers; only its long name
    // is checked.
    const Node nodes[] = {{"$stat", "STATE", -1}, {"ch", "CHANNEL", 40},     {"aux", "AUX CHANNEL", 8},
                          {"bus", "BUS", 16},     {"main", "MAIN", 4},       {"mtx", "MATRIX", 8},
                          {"dca", "DCA", 16},     {"mgrp", "MUTE GROUP", 8}, {"fx", "EFFECTS", 16},
                          {"$ctl", "CONTROL", -1}};
    for (const Node& n : nodes)
    {
        SCOPED_TRACE(n.path);
        ncl::Cnode* node = ae->find(n.path);
        ASSERT_NE(node, nullptr);
        EXPECT_STREQ(node->longName, n.longName);
        if (n.count < 0) continue;
        std::string expected;
        // Builds "1 2 3" and so on, the form in which children() lists a numbered bank.
        for (int i = 1; i <= n.count; i++) expected += (i > 1 ? " " : "") + std::to_string(i);
        EXPECT_EQ(children(node), expected);
    }
    EXPECT_EQ(ae->find("$syscfg")->longName, nullptr);
    EXPECT_EQ(ae->find("$globals")->longName, nullptr);
    EXPECT_EQ(ae->dcanode, ae->find("dca"));
    EXPECT_EQ(ae->mgrpnode, ae->find("mgrp"));
    // The direct pointers are shortcuts to nodes in the tree, not separate objects. The casts
    // bring both sides to the common base type for the comparison.
    EXPECT_EQ(static_cast<ncl::Cnode*>(ae->stat), ae->find("$stat"));
    EXPECT_EQ(static_cast<ncl::Cnode*>(ae->syscfg), ae->find("$syscfg"));
    EXPECT_EQ(static_cast<ncl::Cnode*>(ae->globals), ae->find("$globals"));
    EXPECT_EQ(static_cast<ncl::Cnode*>(ae->fx), ae->find("fx"));
    EXPECT_EQ(static_cast<ncl::Cnode*>(CCE), ae->find("$ctl"));
}

// The strips form one index space over five banks: 40 channels, 8 aux, 16 buses, 4 mains and 8
// matrices, 76 in all. Each bank also has its own numbering, and several arrays point to the same
// objects.
TEST(AeRoot, StripIndexSpaceByPathAndArrays)
{
    ScopedEngine ae;
    struct Kind
    {
        const char* node;
        const char* prefix;
        ae::Ectype kind;
        // Counted from 1, as is the strip index derived from it; the arrays count from 0. For
        // mtx.8 the strip index is 69 + 8 - 1 = 76, which is strips[75].
        int first;
        int count;
    };
    const Kind kinds[] = {{"ch", "", ae::CH, 1, 40},
                          {"aux", "A", ae::AUX, 41, 8},
                          {"bus", "B", ae::BUS, 49, 16},
                          {"main", "M", ae::MAIN, 65, 4},
                          {"mtx", "MX", ae::MTX, 69, 8}};
    for (const Kind& k : kinds)
        for (int i = 1; i <= k.count; i++)
        {
            const int stripIndex = k.first + i - 1;
            SCOPED_TRACE(testing::Message() << k.node << "." << i);
            ae::Cchannel* strip = ae->strips[stripIndex - 1];
            ASSERT_NE(strip, nullptr);
            EXPECT_EQ(ae->seek((std::string(k.node) + "." + std::to_string(i)).c_str()), strip);
            EXPECT_EQ(strip->index, i);
            EXPECT_EQ(strip->name, nullptr);
            EXPECT_EQ(std::string(strip->longName), k.prefix + std::to_string(i));
            EXPECT_EQ(strip->kind, k.kind);
            EXPECT_EQ(strip->kindIndex, i - 1);
            EXPECT_EQ(strip->stripPos, stripIndex - 1);
            if (k.kind == ae::AUX)
            {
                EXPECT_EQ(ae->aux[i - 1], strip);
            }
            // Relies on the order of the kinds: BUS, MAIN and MTX come last. The buses array
            // covers the three, 16 + 4 + 8 = 28 entries, so matrix 8 is buses[76 - 49] =
            // buses[27].
            if (k.kind >= ae::BUS)
            {
                EXPECT_EQ(ae->buses[stripIndex - 49], strip);
            }
            if (k.kind == ae::MAIN)
            {
                EXPECT_EQ(ae->mains[i - 1], strip);
            }
            if (k.kind == ae::MTX)
            {
                EXPECT_EQ(ae->matrices[i - 1], strip);
            }
        }

    // The first and last entries at the borders between banks, written out as plain numbers so
    // that they don't depend on the table above.
    EXPECT_EQ(ae->strips[40], ae->aux[0]);
    EXPECT_EQ(ae->strips[64], ae->mains[0]);
    EXPECT_EQ(ae->strips[64], ae->buses[16]);
    EXPECT_EQ(ae->strips[75], ae->matrices[7]);
    EXPECT_EQ(ae->strips[75], ae->buses[27]);
}

TEST(AeRoot, GroupsByIndexAndPath)
{
    ScopedEngine ae;
    for (int g = 0; g < 24; g++)
    {
        SCOPED_TRACE(g);
        const bool dca = g < 16;
        // The 16 DCA groups come first, then the 8 mute groups, whose numbers start again at 1:
        // index 16 gives 16 - 15 = 1, that is mgrp.1 with the tag "#M1".
        const int number = dca ? g + 1 : g - 15;
        ae::Cgroup* group = ae->groups[g];
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(ae->seek((std::string(dca ? "dca." : "mgrp.") + std::to_string(number)).c_str()), group);
        EXPECT_EQ(dca ? ae->dcas[g] : ae->mgrps[g - 16], group);
        EXPECT_EQ(group->groupIndex, g);
        EXPECT_EQ(std::string(group->tagText.c_str()), (dca ? "#D" : "#M") + std::to_string(number));
        EXPECT_EQ(ae::Cgroup::groupnames[g], group->namePar->getStrRef()->c_str());
    }
    EXPECT_EQ(ae->groups[16], ae->mgrps[0]);
}

TEST(AeRoot, MeterLevelsAtStartAndTheirRequests)
{
    // Static because the hook below captures nothing and could not reach a local. It outlives the
    // test, so it is cleared first in case the test is run again in the same process.
    static std::vector<std::tuple<int, int, bool>> requests;
    requests.clear();
    ruv::setMeterRequestHook([](int type, int index, bool flag)
                             { requests.emplace_back(type, index, flag); });
    {
        // Built in an inner scope, so the engine is gone before the hook is taken away.
        ScopedEngine ae;
        for (ae::Cchannel* strip : ae->strips)
            for (bool second : {false, true})
            {
                // Starts at 0, which is not the expected level, so a getter that writes nothing is
                // noticed.
                int l = 0, r = 0;
                strip->getChLevels(&l, &r, second);
                EXPECT_EQ(l, -32768);
                EXPECT_EQ(r, -32768);
            }
        for (ae::Cgroup* dca : ae->dcas)
        {
            int l = 0, r = 0;
            dca->getDcaLevels(&l, &r, false);
            EXPECT_EQ(l, -32768);
            EXPECT_EQ(r, -32768);
        }
        for (int u = 0; u < 16; u++)
        {
            int l = 0, r = 0;
            ae->fx->units[u]->getInLevels(&l, &r);
            // The effects units rest at -30720, not at the -32768 of the strips and DCA groups.
            EXPECT_EQ(l, -30720);
            EXPECT_EQ(r, -30720);
            ae->fx->units[u]->getOutLevels(&l, &r);
            EXPECT_EQ(l, -30720);
            EXPECT_EQ(r, -30720);
        }
        // Getters ask for their meters by group and index within the group.
        const auto asked = [&](int type, int index)
        { return std::count(requests.begin(), requests.end(), std::make_tuple(type, index, false)) > 0; };
        // These are the last indexes of their groups. Index 39 is channel 40 and index 3 is main
        // 4, so the index starts at 0 in each group and is not the strip index.
        EXPECT_TRUE(asked(0, 39));
        EXPECT_TRUE(asked(1, 7));
        EXPECT_TRUE(asked(2, 15));
        EXPECT_TRUE(asked(3, 3));
        EXPECT_TRUE(asked(4, 7));
        EXPECT_TRUE(asked(5, 15));
        EXPECT_TRUE(asked(6, 15));
    }
    ruv::setMeterRequestHook(nullptr);
}

TEST(AeRoot, NineMeterBatchesAreRegisteredBeforeAeIsSet)
{
    // Comes before the engine, as the registrations are made while the engine is being built and
    // would otherwise go to the former driver.
    ScopedDriver driver;
    ScopedEngine ae;
    struct Expected
    {
        unsigned mask;
        bool flag;
        unsigned address;
        unsigned count;
        unsigned width;
        int trigger; // 0 none, 1 tick, 2 meter
    };
    // The order is that of registration, not of addresses. Batch 2 covers 80 words from 0x000E3BAE
    // up to 0x000E3BFE, where batch 4 begins; 80 words later batch 3 begins at 0x000E3C4E, and 8
    // words after that batch 5.
    const Expected expected[9] = {
        {0x00010001, true, 0x00000000, 256, 1, 0},  {0x00040004, false, 0x000E3BAE, 80, 1, 1},
        {0x00100010, false, 0x000E3C4E, 8, 1, 0},   {0x00100010, false, 0x000E3BFE, 80, 1, 0},
        {0x00400040, false, 0x000E3C56, 160, 2, 0}, {0x01000100, false, 0x010E3036, 115, 1, 0},
        {0x04000400, false, 0x010E30AA, 74, 2, 2},  {0x10001000, false, 0x020E13C0, 106, 1, 0},
        {0x40004000, false, 0x030E1448, 106, 1, 0},
    };
    ASSERT_EQ(driver->batches.size(), 9u);
    for (int i = 0; i < 9; i++)
    {
        SCOPED_TRACE(i + 1);
        const RootDriver::Batch& b = driver->batches[static_cast<size_t>(i)];
        EXPECT_EQ(b.mask, expected[i].mask);
        EXPECT_EQ(b.flag, expected[i].flag);
        EXPECT_EQ(b.address, expected[i].address);
        EXPECT_EQ(b.count, expected[i].count);
        EXPECT_EQ(b.width, expected[i].width);
        // Only batch 2 carries the tick trigger and batch 7 the meter trigger; the others must
        // pass null.
        ncl::CparTrigger* trigger = expected[i].trigger == 1
                                        ? ae->tickTrigger
                                        : (expected[i].trigger == 2 ? ae->meterTrigger : nullptr);
        EXPECT_EQ(b.trigger, trigger);
        // The global is still null at the time of the call, so a driver can't rely on AE while
        // meters are being registered.
        EXPECT_EQ(b.aeAtCall, nullptr);
    }
    // Each batch lands in a meter area of the DSP shadows that holds all its words.
    struct Area
    {
        void* at;
        size_t bytes;
    };
    const Area areas[9] = {
        {ae->meterBuffer, sizeof ae->meterBuffer},
        {ae->dspInput->meters1, sizeof ae->dspInput->meters1},
        {ae->dspInput->meters3, sizeof ae->dspInput->meters3},
        {ae->dspInput->meters2, sizeof ae->dspInput->meters2},
        {ae->dspInput->meters4, sizeof ae->dspInput->meters4},
        {ae->dspBus->meters1, sizeof ae->dspBus->meters1},
        {ae->dspBus->meters2, sizeof ae->dspBus->meters2},
        {ae->dspFx[0]->meters, sizeof ae->dspFx[0]->meters},
        {ae->dspFx[1]->meters, sizeof ae->dspFx[1]->meters},
    };
    for (size_t i = 0; i < 9; i++)
    {
        const RootDriver::Batch& b = driver->batches[i];
        EXPECT_EQ(b.destination, areas[i].at) << i + 1;
        // A batch needs count times width words of 4 bytes: batch 5 needs 160 * 2 * 4 = 1280. A
        // larger area is accepted, a smaller one would be overrun.
        EXPECT_GE(areas[i].bytes, size_t{b.count} * b.width * sizeof(uint32_t)) << i + 1;
    }
    EXPECT_EQ(AE, ae.get());
}

TEST(AeRoot, FreeStandingMembersAreNotInTheTree)
{
    ScopedEngine ae;
    // Started first, to show that starting the tree doesn't give these members a parent or root
    // either.
    ae->start();
    struct Member
    {
        ncl::Cpar* par;
        const char* name;
        const char* longName;
        int max;
        bool forceNotify;
    };
    std::vector<Member> members = {{ae->meterTrigger, "", nullptr, 1, true},
                                   {ae->tickTrigger, "", nullptr, 1, true},
                                   {ae->msd, "MSD", "MSD MODE", 2, false},
                                   {ae->shutdown, "SHUT", "SHUTDOWN", 2, false}};
    for (ncl::CparBool* f : ae->flash) members.push_back({f, "", nullptr, 1, false});
    for (const Member& m : members)
    {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(m.par->parent, nullptr);
        EXPECT_EQ(m.par->root, nullptr);
        EXPECT_STREQ(m.par->name, m.name);
        // EXPECT_STREQ takes null as equal only to null, so the members without a long name are
        // checked for that and not for an empty text.
        EXPECT_STREQ(m.par->longName, m.longName);
        EXPECT_EQ(m.par->getType(), ncl::T_INT);
        EXPECT_EQ(m.par->minValue(), 0.0f);
        // The ranges start at 0, so the step count is the maximum plus one: MSD with maximum 2 has
        // 3 steps.
        EXPECT_EQ(m.par->steps(), m.max + 1);
        EXPECT_EQ(m.par->getUpdateCode(), 0u);
        EXPECT_EQ((m.par->flags & ncl::F_FORCENOTIFY) != 0, m.forceNotify);
    }
    for (int i = 0; i < 16; i++)
    {
        EXPECT_EQ(ae->fxInsertState[i], 0);
        EXPECT_EQ(ae->automixChannels[i], 0);
    }
}

// There are two control engines of the same name and nearly the same structure. CCE hangs in the
// tree as "$ctl", while CE has no parent, so a path search from the root finds CCE and not CE.
TEST(AeRoot, ControlEnginesAndTheOnlineByte)
{
    ScopedEngine ae;
    ASSERT_NE(CE, nullptr);
    ASSERT_NE(CCE, nullptr);
    EXPECT_NE(CE, CCE);
    EXPECT_EQ(CE->parent, nullptr);
    EXPECT_EQ(CCE->parent, ae.get());
    for (CcontrolEngine* engine : {CE, CCE})
    {
        EXPECT_STREQ(engine->name, "$ctl");
        EXPECT_STREQ(engine->longName, "CONTROL");
        ncl::Cpar* muteovr = par(engine, "cfg.muteovr");
        ASSERT_NE(muteovr, nullptr);
        // The path and the member must give the same object, in each of the two engines.
        EXPECT_EQ(muteovr, engine->cfg->muteovr);
        EXPECT_STREQ(muteovr->longName, "MUTEGROUP/SIP OVERRIDE");
        EXPECT_EQ(muteovr->getType(), ncl::T_INT);
        EXPECT_EQ(muteovr->steps(), 2);
        EXPECT_EQ(muteovr->getUpdateCode(), 8u);
        EXPECT_EQ(engine->find("user"), engine->user);
        EXPECT_EQ(engine->find("daw"), engine->daw);
        EXPECT_EQ(engine->find("midi"), engine->midi);
        EXPECT_EQ(engine->find("lib"), engine->lib);
    }
    EXPECT_EQ(children(CE), "$stat cfg layer user gpio safes daw midi osc lib $globals _guiprefs");
    EXPECT_EQ(children(CCE), "$stat cfg layer user gpio safes daw midi osc lib $globals");
    // Only CE has the GUI preferences, so code that is handed either engine must expect a null
    // pointer here.
    EXPECT_EQ(CCE->guiprefs, nullptr);
    ASSERT_NE(CE->guiprefs, nullptr);
    ncl::Cpar* model = par(CE, "_guiprefs.activeVexoModel.vexoModel");
    ASSERT_EQ(model, CE->guiprefs->vexoModel);
    EXPECT_STREQ(model->longName, "VEXO MODEL");
    EXPECT_EQ(text(model), "FULL");
    EXPECT_STREQ(model->getEnum(2, true), "COMPACT");
    EXPECT_STREQ(model->getEnum(1, false), "vexo-rack");

    // One byte: what the control engine sets is what the tree's rules read.
    EXPECT_FALSE(CE->isOnline());
    // Set through the engine and read through the ncl function, then the other way round, so two
    // separate flags would fail.
    CE->setOnline(true);
    EXPECT_TRUE(ncl::isOnline());
    ncl::setOnline(false);
    EXPECT_FALSE(CE->isOnline());

    // The MIDI reports are accepted and go nowhere yet.
    CE->midi->fader_change(0);
    CE->midi->fxpar_change(15, 41);
}

TEST(AeServices, RequestsReachTheRegisteredHooksOnly)
{
    static std::vector<std::tuple<int, int, bool>> meters;
    static std::vector<ncl::Cnode*> nodes;
    meters.clear();
    nodes.clear();
    // A node without a parent is enough, since only its address is compared.
    ncl::Cnode node(nullptr, "n", nullptr, 0);
    ruv::requestMeter(7, 3, false);
    // Without a hook both requests are dropped without being queued: the meter types 7 and 9,
    // asked for before and after registration, must not turn up in the lists.
    ruv::requestNode(&node);

    ruv::setMeterRequestHook([](int type, int index, bool flag) { meters.emplace_back(type, index, flag); });
    ruv::setNodeRequestHook([](ncl::Cnode* n) { nodes.push_back(n); });
    ruv::requestMeter(0, 12, true);
    ruv::requestNode(&node);
    ruv::setMeterRequestHook(nullptr);
    ruv::setNodeRequestHook(nullptr);
    ruv::requestMeter(9, 0, false);
    ruv::requestNode(&node);

    EXPECT_EQ(meters, (std::vector<std::tuple<int, int, bool>>{{0, 12, true}}));
    EXPECT_EQ(nodes, std::vector<ncl::Cnode*>{&node});
    // No MIDI device manager: the model skips every surface call.
    EXPECT_EQ(midiCom.load(), nullptr);
}

TEST(AeRoot, BuildingAnEngineLeavesItOffline)
{
    // Set to online beforehand, because the flag outlives engines and an earlier test may have
    // left it offline already.
    ncl::setOnline(true);
    ScopedEngine ae;
    EXPECT_FALSE(CE->isOnline());
}

TEST(AeRoot, DroppedRootClearsItsGlobals)
{
    {
        // The inner scope ends the engine's life, so the checks after it see what its destruction
        // leaves behind.
        ScopedEngine ae;
        EXPECT_EQ(AE, ae.get());
    }
    EXPECT_EQ(AE, nullptr);
    EXPECT_EQ(CE, nullptr);
    EXPECT_EQ(CCE, nullptr);
}

TEST(AeRoot, TicksStartAfterOneSecondThenEvery50Ms)
{
    ncltest::becomeMessageThread();
    // Works off messages left from earlier tests before the timing begins.
    ncltest::pump();
    // Taken before the engine is built, so that a loaded machine can only lengthen the wait seen.
    const double start = juce::Time::getMillisecondCounterHiRes();
    ScopedEngine ae;
    ChangeCounter ticks(ae->tickTrigger);
    ASSERT_TRUE(ncltest::pumpUntil([&] { return ticks.count >= 9; }, 30000));
    // No tick in the first second; the clock counts whole milliseconds.
    EXPECT_GE(ticks.times[0] - start, 998.0);
    // After the first tick the timer runs every 50 ms.
    EXPECT_EQ(ae->getTimerInterval(), CaudioEngine::tickMs);

    // Ticks keep coming but notify nobody while AE is not set.
    AE = nullptr;
    // Lets tick messages that were already under way arrive before the count is noted; they would
    // look like ticks sent without AE.
    ncltest::pump(20);
    const int before = ticks.count;
    // Long enough for about four ticks of 50 ms, so an unchanged count means something.
    ncltest::pump(200);
    EXPECT_EQ(ticks.count, before);
    // Notifications resume as soon as the global is back, with no restart of the timer.
    AE = ae.get();
    EXPECT_TRUE(ncltest::pumpUntil([&] { return ticks.count > before; }, 30000));
}

TEST(AeRoot, SetCardNameReplacesTheCardEntries)
{
    ScopedEngine ae;
    static const char* const clock = "MADI CLOCK";
    static const char* const out = "MADI OUT";
    static const char* const in = "MADI IN";
    const char* const clockBefore = ae::Cglobals::clksources[12];

    // A null name leaves its entry alone while the other two are replaced. The card entries are
    // outpgrpstrings[18], grpnamestrings[27] and grpnamestrings_ch[25]; the sums show each as a
    // base plus an offset.
    ae->setCardName(nullptr, out, in);
    EXPECT_EQ(ae::Cglobals::clksources[12], clockBefore);
    EXPECT_EQ(ae::Cio::outpgrpstrings[11 + 7], out);
    EXPECT_EQ(ae::Csource::grpnamestrings[19 + 8], in);
    EXPECT_EQ(ae::Csource::grpnamestrings_ch[17 + 8], in);

    ae->setCardName(clock, out, in);
    // Compares addresses, not texts: the table keeps the pointer it was given, so a name passed in
    // must live as long as the table refers to it.
    EXPECT_EQ(ae::Cglobals::clksources[12], clock);
    // Position 5 of the clock source takes its long text from the entry just replaced. The short
    // text stays "CRD".
    EXPECT_STREQ(ae->globals->clksrc->getEnum(5, false), "MADI CLOCK");
    EXPECT_STREQ(ae->globals->clksrc->getEnum(5, true), "CRD");

    // The tables are static members, so these names remain after this engine is gone until
    // something sets them again.
    ae->setCardName("EXP CARD", "EXP CARD", "EXP CARD");
    EXPECT_STREQ(ae::Cglobals::clksources[12], "EXP CARD");
    EXPECT_STREQ(ae::Cio::outpgrpstrings[18], "EXP CARD");
    EXPECT_STREQ(ae::Csource::grpnamestrings[27], "EXP CARD");
    EXPECT_STREQ(ae::Csource::grpnamestrings_ch[25], "EXP CARD");
    // Neighbours of the card entries are untouched.
    EXPECT_STREQ(ae::Cglobals::clksources[11], "AES/EBU");
    EXPECT_STREQ(ae::Cio::outpgrpstrings[17], "USB AUDIO");
    EXPECT_STREQ(ae::Csource::grpnamestrings[28], "MODULE");
    EXPECT_STREQ(ae::Csource::grpnamestrings_ch[26], "MODULE");
}

TEST(AeRoot, StartedTreeIndexesEveryNodeOnce)
{
    ScopedEngine ae(true);
    // Equal counts mean that no node was left out of the hash index and none was entered twice.
    EXPECT_EQ(ae->hashCount, ae->nodeCount);
    for (const char* path : {"/ch.1.fdr", "/mtx.8", "/$syscfg.consolename", "/$globals.lkcfg",
                             "/$ctl.cfg.muteovr", "/$stat.A.stat", "/fx.16.mdl"})
    {
        SCOPED_TRACE(path);
        ncl::Cnode* n = ae->seek(path);
        ASSERT_NE(n, nullptr);
        // Looks the node up again by its hash. If two nodes shared a hash, one of them would come
        // back as the other.
        EXPECT_EQ(ae->find(n->hash), n);
    }
}

TEST(AeRoot, StatusAndSystemNodesAtConstruction)
{
    // Not started, so these are the values that construction alone gives.
    ScopedEngine ae;
    struct Case
    {
        const char* path;
        const char* value;
    };
    const Case cases[] = {
        {"$stat.lock", "1"},
        {"$stat.ppm", "0"},
        {"$stat.usbvolname", "NO DRIVE"},
        {"$stat.lk_uprout", "123456789ABCDEFGHIJKLMNOPQRSTUVW"},
        {"$stat.usbstate", "-"},
        {"$stat.A.stat", "-"},
        {"$syscfg.$firmware", "VERSION_FULL"},
        {"$syscfg.usbh_spd", "HS"},
        {"$syscfg.$usbspd_act", "HS"},
        {"$syscfg.consolename", ""},
        {"$syscfg.opt_mod", "NONE"},
        {"$globals.clkrate", "48000.0"},
        {"$globals.clksrc", "INT"},
        {"$globals.usbacfg", "2/2"},
        {"$globals.lkcfg", "AUTO"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        ncl::Cpar* p = par(ae.get(), c.path);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(text(p), c.value);
    }
    EXPECT_TRUE(ae->stat->usbcnt->isRO());
    // The device codes of a port are kept beside it, outside the tree.
    for (ae::Ciostat* port : ae->stat->ports)
    {
        EXPECT_EQ(port->devc->parent, nullptr);
        EXPECT_EQ(port->find("devc"), nullptr);
    }
    // The flag selects the short text (true) or the long one (false). Position p from 1 to 33
    // stands for p - 1 outputs and 33 - p inputs, so 17 gives 16/16; position 0 is AUTO.
    EXPECT_STREQ(ae->globals->lkcfg->getEnum(1, true), "0/32");
    EXPECT_STREQ(ae->globals->lkcfg->getEnum(1, false), "0 OUT / 32 IN");
    EXPECT_STREQ(ae->globals->lkcfg->getEnum(33, true), "32/0");
    EXPECT_STREQ(ae->globals->lkcfg->getEnum(33, false), "32 OUT / 0 IN");
    EXPECT_STREQ(ae->globals->lkcfg->getEnum(17, true), "16/16");
    EXPECT_STREQ(ae->globals->usbacfg->getEnum(4, false), "48/48 CH");
    EXPECT_EQ(text(ae->globals->clkrate), "48000.0");
    EXPECT_STREQ(ncltest::text(*ae->globals->clkrate, false, true).c_str(), "48K");
}

// Globals changes reach the driver and the status node on the update thread.
class AeGlobals : public testing::Test
{
protected:
    // Change messages are delivered to the message thread, so the test's thread has to take that
    // role before it can pump them.
    void SetUp() override { ncltest::becomeMessageThread(); }

    // Declared before the engine, so that the driver is installed first and removed last.
    ScopedDriver driver;
    // Started, since the tests depend on the update thread to carry a changed parameter on.
    ScopedEngine ae{true};
};

TEST_F(AeGlobals, RateChangeSetsTheClockAndRenotifiesRateDependents)
{
    ae->globals->clksrc->setPos(3, false, 0);
    // The change is handled on the update thread, so the driver's record is complete only after
    // this wait.
    ae->wait_idle();
    EXPECT_EQ(driver->takeClocks(), (std::vector<std::pair<float, int>>{{48000.0f, 3}}));

    // One strip of several kinds: channel 1, aux 1, bus 1 and matrix 8. The channel also supplies
    // the two filters.
    ae::Cchannel* ch = ae->strips[0];
    ae::Cchannel* aux = ae->strips[40];
    ae::Cchannel* bus = ae->strips[48];
    ae::Cchannel* mtx = ae->strips[75];
    // Delivers outstanding messages before the counters are attached, or they would be counted as
    // results of the changes below.
    ncltest::pump(5);
    // (The tool filter's slot 1 is notified too, but stays disabled until a tool type defines it.)
    ChangeCounter lcf(ch->flt->lcf), hcf(ch->flt->hcf), chDelay(ch->in->dly), auxDelay(aux->in->dly),
        busDelay(bus->dly->dly), mtxDelay(mtx->dly->dly);
    ChangeCounter* counters[] = {&lcf, &hcf, &chDelay, &auxDelay, &busDelay, &mtxDelay};

    // The sync source alone reaches the driver but no rate-dependent block.
    ae->globals->clksrc->setPos(0, false, 0);
    // Both waits are needed, in this order: the update thread has to finish before its messages
    // can be pumped.
    ae->wait_idle();
    ncltest::pump(20);
    EXPECT_EQ(driver->takeClocks(), (std::vector<std::pair<float, int>>{{48000.0f, 0}}));
    for (ChangeCounter* c : counters) EXPECT_EQ(c->count, 0);

    ae->globals->clkrate->setPos(1, false, 0);
    ae->wait_idle();
    EXPECT_EQ(driver->takeClocks(), (std::vector<std::pair<float, int>>{{44100.0f, 0}}));
    EXPECT_EQ(AEDRV->fs, 44100.0f);
    // The result is not used. Should a message be missing, the loop below names the node
    // concerned.
    ncltest::pumpUntil(
        [&] {
            return std::all_of(std::begin(counters), std::end(counters),
                               [](auto* c) { return c->count > 0; });
        });
    // Exactly one message each, so a rate change must not notify a block twice.
    for (ChangeCounter* c : counters) EXPECT_EQ(c->count, 1) << c->node->name;
    ae->globals->clkrate->setPos(0, false, 0);
    ae->wait_idle();
    EXPECT_EQ(AEDRV->fs, 48000.0f);
}

// The USB sources and outputs follow the stream count, also across a change of the console model,
// which sets every other group's flags anew.
TEST_F(AeGlobals, UsbConfigSetsTheModeStreamCountAndAvailableUsbChannels)
{
    // Stream counts by position of the USB configuration, in the same order as its texts from 2/2
    // to 48/48.
    const int counts[5] = {2, 8, 16, 32, 48};
    // How many of the 48 are available, or -1 when they are not the first ones.
    const auto available = [&](bool outputs)
    {
        int n = 0;
        for (int i = 0; i < 48; i++)
        {
            const bool on =
                outputs ? ae->io->output(ae::Cio::outpoffs[ae::Cio::outputGroupUsb] + i)->available.load()
                        : ae->io->source(209 + i)->available.load();
            if (!on) continue;
            // The streams in use must be the first ones without a gap. If 0 and 2 were on but 1
            // off, n would be 1 at i = 2 and the result -1.
            if (i != n) return -1;
            n++;
        }
        return n;
    };
    // The counts go 8, 48, 2, 32, 16, up and down in turn, so flags have to be cleared as well as
    // set. Each position also differs from the one before, which makes each step a real change
    // with exactly one driver call.
    for (bool modelChange : {false, true})
        for (int position : {1, 4, 0, 3, 2})
        {
            SCOPED_TRACE(std::to_string(position) + (modelChange ? ", then a model change" : ""));
            ae->globals->usbacfg->setPos(position, false, 0);
            ae->wait_idle();
            EXPECT_EQ(driver->takeUsbModes(), std::vector<int>{position});
            if (modelChange)
            {
                // Off and on again, as a model change does it. The USB flags must come back to the
                // configured count, not to all 48.
                ae->io->setAllAvailFlags(false);
                ae->io->setAllAvailFlags(true);
            }
            EXPECT_EQ(ae->stat->usbcnt->value, static_cast<float>(counts[position]));
            EXPECT_EQ(available(false), counts[position]);
            EXPECT_EQ(available(true), counts[position]);
        }
    // A USB change must leave the clock alone.
    EXPECT_TRUE(driver->takeClocks().empty());
}

TEST_F(AeGlobals, LinkConfigSetsTheStreamCounts)
{
    struct Case
    {
        int position;
        int up;
        int down;
    };
    // Up streams are the inputs of the position's text and down streams the outputs: position 9 is
    // "8 OUT / 24 IN", so 24 up and 8 down. AUTO at position 0 gives 32 both ways.
    const Case cases[] = {{1, 32, 0}, {33, 0, 32}, {17, 16, 16}, {0, 32, 32}, {9, 24, 8}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.position);
        ae->globals->lkcfg->setPos(c.position, false, 0);
        ae->wait_idle();
        EXPECT_EQ(ae->stat->lk_upcnt->value, static_cast<float>(c.up));
        EXPECT_EQ(ae->stat->lk_dncnt->value, static_cast<float>(c.down));
    }
    // The setters also work directly, with counts that no position stands for.
    ae->stat->setLKUpStreams(5);
    ae->stat->setLKDnStreams(7);
    EXPECT_EQ(ae->stat->lk_upcnt->value, 5.0f);
    EXPECT_EQ(ae->stat->lk_dncnt->value, 7.0f);
}

TEST(AeDriver, FreshDriverRates)
{
    CdummyAudioEngine driver;
    EXPECT_EQ(driver.fs, 48000.0f);
    // Pi divided by the rate: 3.14159265 / 48000 is about 6.544984e-05.
    EXPECT_FLOAT_EQ(driver.pifs, 6.544984e-05f);
    // The period matches the rate from the start (no zero period before the first clock).
    EXPECT_EQ(driver.invfs, 1.0f / 48000.0f);
    EXPECT_EQ(driver.get_module_type(), 1);
}

TEST(AeDriver, SystemClockClampsTheRate)
{
    struct Case
    {
        float rate;
        float stored;
    };
    // The rate is held between 40000 and 48500 Hz, both ends included, so 96000 becomes 48500 and
    // 32000 becomes 40000. The values derived from it must use the clamped rate.
    const Case cases[] = {{96000.0f, 48500.0f}, {32000.0f, 40000.0f}, {44100.0f, 44100.0f},
                          {48000.0f, 48000.0f}, {48500.0f, 48500.0f}, {40000.0f, 40000.0f}};
    CdummyAudioEngine driver;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rate);
        driver.set_system_clock(c.rate, AESYNC_AES50B);
        EXPECT_EQ(driver.fs, c.stored);
        EXPECT_EQ(driver.invfs, 1.0f / c.stored);
        // Divided in double and rounded to float once at the end. The comparison is exact, so a
        // division in float could differ in the last bit.
        EXPECT_EQ(driver.pifs, static_cast<float>(3.141592654 / static_cast<double>(c.stored)));
    }
}

TEST(AeDriver, LogLinesOnlyWithTheAecfgFlag)
{
    CdummyAudioEngine driver;
    CnsCapture capture;
    // The flag is global to the process, so it is saved here and put back before the final check.
    const unsigned char saved = clog_flags[CLOG_AECFG];
    clog_flags[CLOG_AECFG] = 0;
    driver.set_system_clock(96000.0f, AESYNC_CARD);
    driver.router_config(12, 300);
    driver.set_ha_pars(35, 20, true, 1);
    EXPECT_EQ(capture.text(), "");

    clog_flags[CLOG_AECFG] = 1;
    driver.set_system_clock(96000.0f, AESYNC_CARD);
    driver.router_config(12, 300);
    driver.set_ha_pars(35, 20, true, 1);
    driver.set_ha_pars(16, 3, false, 3);
    clog_flags[CLOG_AECFG] = saved;
    // The clock line shows the clamped 48500 and not the 96000 asked for. Head amp sources are
    // printed as the number divided by 16 and the remainder: 35 is 2 * 16 + 3, so "2.3", and 16 is
    // "1.0".
    EXPECT_EQ(capture.text(), "AE clock set to 48500.0 Hz, sync source #5\n"
                              "AE router stream #12 connected to source #300\n"
                              "AE source #2.3 HA 1: 20 on\n"
                              "AE source #1.0 HA 3: 3 off\n");
}

// The player counters model a buffer of 0x30000 in which free space and fill level add up to that
// size. No audio is involved, which is why a null data pointer will do.
TEST(AeDriver, PlayerAndRecorderCounters)
{
    CdummyAudioEngine driver;
    EXPECT_TRUE(driver.player_playing());
    EXPECT_EQ(driver.player_free(), 0u);
    EXPECT_EQ(driver.player_fill_level(), 0x30000u);
    // Stopping empties the buffer, which gives the fills below a known starting point.
    driver.player_stop();
    EXPECT_FALSE(driver.player_playing());
    EXPECT_EQ(driver.player_fill_level(), 0u);
    driver.player_fill(nullptr, 0x10000, 2, false);
    // 0x30000 - 0x10000 = 0x20000. The count is used as it stands and not multiplied by the two
    // channels.
    EXPECT_EQ(driver.player_free(), 0x20000u);
    EXPECT_TRUE(driver.player_playing());
    // 0x10000 is already in the buffer, so this asks for more than the 0x20000 left. The level
    // stops at the size, and the free space is 0 instead of wrapping below it.
    driver.player_fill(nullptr, 0x30000, 2, false);
    EXPECT_EQ(driver.player_free(), 0u);

    EXPECT_EQ(driver.recorder_fill_level(), 0u);
    // Skipping in an empty recorder buffer must leave the level at 0, as an unsigned level would
    // wrap to a huge value.
    driver.recorder_skip(100);
    EXPECT_EQ(driver.recorder_fill_level(), 0u);
    driver.recorder_clear();
    EXPECT_EQ(driver.recorder_fill_level(), 0u);

    EXPECT_TRUE(driver.get_gpio_state(3));
    EXPECT_FALSE(driver.get_gpio_tap_state(3));
    EXPECT_EQ(driver.get_gpio_tap_time(3), 0.0f);
    EXPECT_FALSE(driver.get_cold_boot_flag());
    EXPECT_EQ(driver.receive_midi(0), 0u);
    // A recognisable value, to show that the read leaves the caller's memory as it was; callers
    // have to initialise it themselves.
    unsigned untouched = 0xdeadbeef;
    driver.dsp_read_intern(0, 0x100, 1, &untouched);
    EXPECT_EQ(untouched, 0xdeadbeefu);
}

TEST(AeDriver, RecorderReadSilencesTheRequestThroughTheOwnSkip)
{
    // The skip made inside the base class's read reaches this override because the function is
    // virtual, so the read's own call can be seen.
    class SkipCounter : public CdummyAudioEngine
    {
    public:
        void recorder_skip(unsigned count) override
        {
            skips.push_back(count);
            CdummyAudioEngine::recorder_skip(count);
        }
        std::vector<unsigned> skips;
    };
    struct Case
    {
        unsigned count;
        int channels;
        bool flag;
    };
    // The flag selects 3 bytes a sample instead of 2, so the cases clear 16, 24, 9 and 0 bytes.
    // Nine is no multiple of four, which shows that clearing goes by bytes although the buffer is
    // passed as unsigned words.
    const Case cases[] = {{4, 2, false}, {4, 2, true}, {3, 1, true}, {0, 8, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.count << "x" << c.channels << (c.flag ? " 24-bit" : " 16-bit"));
        SkipCounter driver;
        // Larger than the longest case and filled with a non-zero value, so both missed bytes and
        // an overrun show.
        std::vector<unsigned char> buffer(64, 0xAB);
        driver.recorder_read(reinterpret_cast<unsigned*>(buffer.data()), c.count, c.channels, c.flag);
        const size_t cleared = c.count * static_cast<size_t>(c.channels) * (c.flag ? 3 : 2);
        for (size_t i = 0; i < buffer.size(); i++) EXPECT_EQ(buffer[i], i < cleared ? 0 : 0xAB) << i;
        // Exactly one skip, with count 0, whatever amount was asked for, even for an empty
        // request.
        EXPECT_EQ(driver.skips, std::vector<unsigned>{0});
    }
}

TEST(AeDriver, ClockFieldsOfALocalTime)
{
    struct Case
    {
        int year, month0, day, hours, minutes, seconds;
        unsigned char expected[6]; // hours, minutes, seconds, day, month, year
    };
    // juce::Time counts months from 0 while the split fields count from 1, so month0 4 comes out
    // as 5. The year keeps two digits: 2031 gives 31 and 2000 gives 0.
    const Case cases[] = {
        {2031, 4, 7, 10, 20, 30, {10, 20, 30, 7, 5, 31}},
        {2027, 0, 31, 23, 59, 58, {23, 59, 58, 31, 1, 27}},
        {2000, 11, 1, 0, 0, 0, {0, 0, 0, 1, 12, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.year);
        const juce::Time t(c.year, c.month0, c.day, c.hours, c.minutes, c.seconds, 0, true);
        unsigned char f[6] = {};
        CdummyAudioEngine::split_timedate(t, &f[0], &f[1], &f[2], &f[3], &f[4], &f[5]);
        for (int i = 0; i < 6; i++) EXPECT_EQ(f[i], c.expected[i]) << i;
        unsigned char month = 0;
        // Outputs that the caller doesn't want may be null; the month must still be right without
        // the others.
        CdummyAudioEngine::split_timedate(t, nullptr, nullptr, nullptr, nullptr, &month, nullptr);
        EXPECT_EQ(month, c.expected[4]);
    }
    CdummyAudioEngine driver;
    unsigned char year = 0;
    driver.get_rtc_timedate(nullptr, nullptr, nullptr, nullptr, nullptr, &year);
    EXPECT_EQ(year, juce::Time::getCurrentTime().getYear() % 100);
}

// The structure of a fresh root (names, long names, kinds, order, ranges) against the reviewed text.
TEST(AeRoot, StructureMatchesTheGoldenText)
{
    ScopedEngine ae;
    vexotest::StructureText s;
    // These members have no parent, so the walk over the tree would not meet them and each has to
    // be added by hand. The order of the calls has to stay that of the stored text.
    s.member("meterTrigger", ae->meterTrigger);
    s.member("tickTrigger", ae->tickTrigger);
    s.member("flash[0]", ae->flash[0]);
    s.member("msd", ae->msd);
    s.member("shutdown", ae->shutdown);
    s.member("$syscfg spare[0]", ae->syscfg->spare[0]);
    s.member("$stat.A devc", ae->stat->ports[0]->devc);
    s.tree("ae", ae.get());
    // Added as a second tree because CE is not below the root; CCE is already included in the
    // first one.
    s.tree("CE", CE);
    vexotest::expectGolden("ae_structure.txt", s.finish());
}
