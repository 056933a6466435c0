/*
 * Checks the editor's local state: the preferences under CE->guiprefs, which belong to the tree
 * and can be saved as text, and the working state under CE->local, which has no parent and stays
 * out of the engine's dump. Tables of ParRow give expectRows the paths, limits and defaults to
 * compare. The last test follows a change in a console fader layer through resetLayerCount to the
 * layer's count node and on to a listener, which needs the message thread to be claimed and
 * pumped.
 */
#include "core/ncl_listener.h"
#include "core/ncl_test_util.h"
#include "core/strings.h"
#include "model/ae_instance.h"
#include "model/ce_par_table.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

using cetest::ParRow;
using vexotest::ScopedEngine;

namespace
{

class LocalsCounter : public ncl::ClistenCallbackHandler
{
public:
    void listener_callback(int, ncl::Cnode*) override { calls++; }
    // Atomic, so the count may be read from a thread other than the one that delivers the calls.
    std::atomic<int> calls{0};
};

} // namespace

TEST(CeLocals, PreferencesTree)
{
    // Read before the engine exists, because building the engine may change the working directory.
    const juce::File workingBefore = juce::File::getCurrentWorkingDirectory();
    ScopedEngine ae;
    static const ParRow rows[] = {
        {"guiscale", nullptr, ncl::T_LIN, 0, 0, 0, "1.000"},
        {"sendslink", nullptr, ncl::T_INT, 0, 1, 0, "0"},
        {"fdrfine", "FADER MODE FINE", ncl::T_INT, 0, 1, 0, "0"},
        {"mousewheelon", nullptr, ncl::T_INT, 0, 1, 0, "1"},
        {"touchholdon", nullptr, ncl::T_INT, 0, 1, 0, "1"},
        {"maincompact", nullptr, ncl::T_INT, 0, 1, 0, "0"},
        {"winontop.1", nullptr, ncl::T_INT, 0, 1, 0, "0"},
        {"winontop.2", nullptr, ncl::T_INT, 0, 1, 0, "1"},
        {"winontop.8", nullptr, ncl::T_INT, 0, 1, 0, "1"},
        {"winontop.9", nullptr, ncl::T_INT, 0, 1, 0, "0"},
        {"winontop.31", nullptr, ncl::T_INT, 0, 1, 0, "0"},
        {"updrate.2", nullptr, ncl::T_INT, 0, 1, 0, "0"},
        {"windows.1.actpage", nullptr, ncl::T_INT, 0, 1, 0, "0"},
        {"windows.31.state", nullptr, ncl::T_STR, 0, 64, 0, ""},
        {"mixersync.syncscreen", nullptr, ncl::T_INT, 0, 1, 0, "0"},
        {"activeVexoModel.vexoModel", "VEXO MODEL", ncl::T_ENUM, 0, 3, 0, "FULL"},
        {"ipaddress.ipaddr", nullptr, ncl::T_STR, 0, 16, 0, ""},
        {"mixername.ipname", nullptr, ncl::T_STR, 0, 32, 0, ""},
        {"syncdirection.syncdir", nullptr, ncl::T_INT, 0, 1, 0, "0"},
        {"autosync.autosync", nullptr, ncl::T_INT, 0, 1, 0, "0"},
        {"autoconnect.autoconnect", nullptr, ncl::T_INT, 0, 1, 0, "0"},
        {"synctime.synctime", nullptr, ncl::T_INT, 0, 1, 0, "0"},
        {"busbtnnames.busbtnnames", "SHOW BUS SENDS BUTTON NAMES", ncl::T_INT, 0, 1, 0, "1"},
        {"pagesync.pagesync", "LINK MIXER CH + SCREEN", ncl::T_INT, 0, 1, 0, "0"},
        {"pagesync.homesync", "ONLY CHANNEL STRIP", ncl::T_INT, 0, 1, 0, "0"},
        {"showdisconnect", "DISCONNECT WARNING", ncl::T_INT, 0, 1, 0, "1"},
        {"gamma.GAMMA", nullptr, ncl::T_LIN, 0, 0, 0, "1.00"},
        {"surface.1.layer", nullptr, ncl::T_INT, 1, 21, 0, "1"},
        {"surface.8.layer", nullptr, ncl::T_INT, 1, 21, 0, "1"},
        {"customcontrol.1", nullptr, ncl::T_INT, -5, 25, 0, "1"},
        {"customcontrol.6", nullptr, ncl::T_INT, -5, 25, 0, "1"},
        {"midi.midiEnabled", nullptr, ncl::T_INT, 0, 1, 0, "0"},
        {"midi.Tavix1", nullptr, ncl::T_STR, 0, 64, 0, ""},
        {"midi.FdrLayer2", nullptr, ncl::T_INT, 0, 11, 0, "0"},
        {"midi.midiFdrOffs", nullptr, ncl::T_INT, 0, 2, 0, "0"},
        {"midi.midiTvk2act", nullptr, ncl::T_INT, 0, 1, 0, "0"},
    };
    cetest::expectRows(CE->guiprefs, rows);
    Clocalprefs* prefs = CE->guiprefs;
    EXPECT_EQ(prefs->parent, CE);
    EXPECT_STREQ(prefs->windows[0]->longName, "main");
    EXPECT_STREQ(prefs->windows[3]->longName, "surfaceR");
    EXPECT_EQ(prefs->windows[4]->longName, nullptr);
    EXPECT_STREQ(prefs->surface[8]->longName, "surface");
    // Tavix surface 2's layer, and the first window's, can be reached by a path.
    EXPECT_EQ(prefs->seek("customcontrol.6"), prefs->customcontrol[5]);
    EXPECT_EQ(prefs->seek("customcontrol.1"), prefs->customcontrol[0]);
    // The arrays differ in their base: winontop is indexed by the number in its path, whereas
    // customcontrol.1 is element 0 and customcontrol.6 is element 5.
    EXPECT_EQ(prefs->seek("winontop.31"), prefs->winontop[31]);
    const std::string folder = prefs->libhomedir->getString(false);
    EXPECT_NE(folder.find("/VexoEdit/Library"), std::string::npos);
    // The folder has to use forward slashes throughout, even where the platform's own separator is
    // a backslash.
    EXPECT_EQ(folder.find('\\'), std::string::npos);
    // Without the library folder the working directory stays where it was.
    if (!juce::File(folder).isDirectory())
    {
        EXPECT_EQ(juce::File::getCurrentWorkingDirectory(), workingBefore);
    }
}

TEST(CeLocals, PreferencesSurviveADumpAndReload)
{
    ScopedEngine ae;
    Clocalprefs* prefs = CE->guiprefs;
    // The numbers set here differ from their defaults, so a reload that did nothing would show. -3
    // lies inside the range -5..25 and 25 is its upper limit.
    prefs->customcontrol[5]->set(-3.0f);
    prefs->customcontrol[0]->set(25.0f);
    prefs->winontop[2]->setInt(0);
    prefs->tavix2->setString("MIDI 2");
    // 1.25 is exact in binary and fits the two decimals of the text, so it can come back
    // unchanged.
    prefs->GAMMA->set(1.25f);
    Cstr<32768> saved;
    prefs->dump(&saved, false);
    EXPECT_NE(std::string(saved.c_str()).find("customcontrol."), std::string::npos);

    // From here CE refers to the second engine, while prefs still points into the first, which
    // lives until the end of the test. The checks below therefore go through CE->guiprefs, and the
    // values can get across only by way of saved.
    ScopedEngine fresh;
    EXPECT_EQ(cetest::valueText(CE->guiprefs->customcontrol[5]), "1");
    EXPECT_EQ(CE->guiprefs->exec(saved.c_str()), 0);
    EXPECT_EQ(cetest::valueText(CE->guiprefs->customcontrol[5]), "-3");
    EXPECT_EQ(cetest::valueText(CE->guiprefs->customcontrol[0]), "25");
    EXPECT_EQ(CE->guiprefs->winontop[2]->getPos(), 0);
    EXPECT_STREQ(CE->guiprefs->tavix2->getString(false), "MIDI 2");
    EXPECT_EQ(cetest::valueText(CE->guiprefs->GAMMA), "1.25");
}

TEST(CeLocals, LocalStateStaysOutOfTheTree)
{
    ScopedEngine ae;
    Clocal* local = CE->local;
    static const ParRow rows[] = {
        {"setup.network.connect", nullptr, ncl::T_INT, 0, 1, 0, "0"},
        {"setup.network.ipaddr", nullptr, ncl::T_STR, 0, 16, 0, ""},
        {"setup.network.console", nullptr, ncl::T_STR, 0, 16, 0, ""},
        {"setup.network.version", nullptr, ncl::T_STR, 0, 32, 0, ""},
        {"setup.network.status", nullptr, ncl::T_INT, 0, 3, 0, "0"},
        {"tryreconnect", nullptr, ncl::T_INT, 0, 1, 0, "0"},
        {"autoconnsync", nullptr, ncl::T_INT, 0, 3, 0, "0"},
        {"busmaster", nullptr, ncl::T_INT, 0, 29, 0, "28"},
        {"areaid", nullptr, ncl::T_ENUM, 0, 8, 0, "EDIT"},
        {"layerid", nullptr, ncl::T_INT, 1, 21, 0, "1"},
        {"$actstate", nullptr, ncl::T_ENUM, 0, 4, 0, "STOP"},
        {"oldpage", nullptr, ncl::T_INT, 0, 30, 0, "0"},
        {"lastbank", nullptr, ncl::T_INT, 1, 11, 0, "1"},
        {"activestrip", nullptr, ncl::T_INT, 0, 95, 0, "0"},
    };
    cetest::expectRows(local, rows);
    // Without a parent it is out of reach for a dump of CE; the search for tryreconnect below
    // relies on that.
    EXPECT_EQ(local->parent, nullptr);
    EXPECT_STREQ(local->areaid->getEnum(7, false), "VEXO EDIT");
    for (int n = 0; n < Clocal::numLayers; n++)
    {
        SCOPED_TRACE(n);
        // The count nodes share one name, so the update code, equal to the layer number, is what
        // tells them apart. The 97 steps are the counts 0..96, from no used slot up to slot 95 in
        // use.
        EXPECT_STREQ(local->count[n]->name, "count");
        EXPECT_EQ(local->count[n]->getUpdateCode(), static_cast<unsigned>(n));
        EXPECT_EQ(local->count[n]->steps(), 97);
    }
    EXPECT_EQ(local->fileschanged->parent, nullptr);
    for (Cmidinode* m : local->midi)
    {
        EXPECT_EQ(m->parent, nullptr);
        EXPECT_EQ(m->sofmaster->getUpdateCode(), 32u);
        EXPECT_EQ(m->channel->steps(), 89);
    }
    // A buffer of 2,097,152 characters could exhaust a thread's stack, so it lives on the heap.
    auto dump = std::make_unique<Cstr<1 << 21>>();
    CE->dump(dump.get(), false);
    const std::string text = dump->c_str();
    EXPECT_EQ(text.find("tryreconnect"), std::string::npos);
    // The preferences do appear, so the missing tryreconnect is not just the result of an empty
    // dump.
    EXPECT_NE(text.find("_guiprefs."), std::string::npos);
}

TEST(CeLocals, LayerCountFollowsTheLastUsedSlot)
{
    // Claimed before the engine is built, since the pump calls below deliver the notifications on
    // this thread.
    ncltest::becomeMessageThread();
    ScopedEngine ae;
    ce::CfaderLayer* layer = CCE->faderareas[ce::CfaderAreas::veditArea]->layer(4);
    auto clear = [&]
    {
        // Both fields of each slot are zeroed, so that no row inherits a slot used by the one
        // before.
        for (int s = 0; s < layer->count; s++)
        {
            layer->fader(s)->type->setInt(0);
            layer->fader(s)->i->setInt(0);
        }
    };
    struct Row
    {
        int slot;
        int type;
        int index;
        int count;
    };
    // The count is the last used slot plus one: slot 95 gives 96. A slot is used only with both a
    // type and an index, so type 2 with index 0, or type 0 with index 5, counts as nothing. Slot
    // -1 leaves the layer empty.
    const Row rows[] = {{0, 1, 1, 1}, {95, 1, 3, 96}, {40, 2, 0, 0}, {40, 0, 5, 0}, {-1, 0, 0, 0}};
    LocalsCounter counter;
    // Declared after counter and so destroyed before it, which keeps the handler alive for as long
    // as the listener.
    ncl::Clistener listener(&counter, CE->local->count[4], 1);
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.slot);
        clear();
        if (r.slot >= 0)
        {
            layer->fader(r.slot)->type->setInt(r.type);
            layer->fader(r.slot)->i->setInt(r.index);
        }
        CE->local->resetLayerCount(4);
        EXPECT_EQ(CE->local->count[4]->getPos(), r.count);
    }
    // A used layer notifies even when its count stays.
    layer->fader(7)->type->setInt(1);
    layer->fader(7)->i->setInt(1);
    CE->local->resetLayerCount(4);
    // Delivers what is still pending from the rows and this first recount. The one call seen later
    // then belongs to the second recount, where the count stays 8.
    ncltest::pump(5);
    counter.calls = 0;
    CE->local->resetLayerCount(4);
    ncltest::pump(5);
    EXPECT_EQ(counter.calls, 1);
    // Nothing is expected of 11 and -1 except that the calls return.
    CE->local->resetLayerCount(11);
    CE->local->resetLayerCount(-1);
}
