/*
 * Builds the DCA and mute group nodes and passes on a change of their mute, fader or solo. Members
 * fill the flag tables from their own tags; update walks those tables and notifies the flagged
 * strips, monitors and sources. The parameter bits steer it: 0x1 is the mute, 0x2 the fader, 0x4
 * the solo and its bus. DCA meter levels take a separate path through a setter and a getter that
 * share one table.
 */
#include "model/audio/ae_groups.h"

#include "core/ncl_root.h"
#include "core/online_state.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/ae_source.h"
#include "model/audio/ae_tagging.h"
#include "model/audio/ae_types.h"
#include "model/audio/meter_requests.h"
#include "model/audio/midi_surfaces.h"
#include "model/control/ce.h"

namespace ae
{

const char* const Cgroup::monbusstrings[3] = {"A", "B", "A+B"};
const char* Cgroup::groupnames[Cgroup::groupCount] = {};

namespace
{
constexpr int meterTypeDca = 5;
// Surface strips number the DCAs after the 76 strips: DCA index 0 is 76, index 15 is 91.
constexpr int firstDcaSurfaceStrip = 76;
const char* const monitorPaths[2] = {"cfg.mon.1", "cfg.mon.2"};
} // namespace

// The index runs through both kinds, but number and tag restart for each: index 3 gives 4 and
// "#D4", index 18 gives 3 and "#M3".
Cgroup::Cgroup(int group)
    : Cnode(nullptr, group < dcaCount ? group + 1 : group - dcaCount + 1, nullptr, 0),
      tagText(group < dcaCount ? "#D%d" : "#M%d", group < dcaCount ? group + 1 : group - dcaCount + 1),
      muteGroup(group < dcaCount ? 0 : 1), groupIndex(group)
{
    const bool dca = muteGroup == 0;
    namePar = strPar(this, "name", "NAME", 0, 16);
    if (dca)
    {
        col = intPar(this, "col", "COLOR", 0, 1, 18);
        icon = intPar(this, "icon", "ICON", 0, 0, 999);
        led = boolPar(this, "led", "LED", 0);
    }
    tagHash = tagText.hash(0, tagText.len(), true, Cstrref::tagSeed);
    mute = boolPar(this, "mute", "MUTE", 0x1);
    // These pointers stay null on a mute group, so update must test muteGroup before it touches
    // solo.
    if (dca)
    {
        fdr = levelPar(this, "fdr", "FADER", 0x2);
        solo = boolPar(this, "$solo", "SOLO", 0x4);
        sololed = intPar(this, "$sololed", "SOLO LED", 0, 0, 2);
        mon = enumPar(this, "mon", "MON BUS", 0x4, 3, monbusstrings, false);
    }
    if (group >= 0 && group < groupCount) groupnames[group] = namePar->text->c_str();
}

void Cgroup::update(unsigned bits)
{
    ncl::Cnode* top = treeTop(this);
    if (bits & 0x3)
    {
        for (int s = 0; s < stripCount; ++s)
            if (stripMember[s].load(std::memory_order_relaxed))
                if (Cchannel* strip = stripAt(top, s)) notifyUpdate(root, strip->tags, 0x80);
        for (int m = 0; m < 2; ++m)
            if (monitorMember[m].load(std::memory_order_relaxed))
                notifyUpdate(root, top->seek(monitorPaths[m]), 0x2);
    }
    // Only offline does a mute group's mute reach the sources and clear the member strips' muteovr
    // here. Source 0 is skipped.
    if (!ncl::isOnline() && (bits & 0x1) && muteGroup)
    {
        if (CaudioEngine* engine = engineOf(top))
            for (int id = 1; id < sourceCount; ++id)
                if (sourceMember[id].load(std::memory_order_relaxed))
                    notifyUpdate(root, engine->io->source(id)->tags, 0x40);
        for (int s = 0; s < stripCount; ++s)
            if (stripMember[s].load(std::memory_order_relaxed))
                if (Cchannel* strip = stripAt(top, s)) strip->muteovr->setPos(0, false, 0);
    }
    if ((bits & 0x4) && !muteGroup)
    {
        notifyUpdate(root, top->seek("cfg.solo"), 0x10);
        if (MidiSurfaces* surfaces = midiCom.load())
            for (TavixStatus* surface : surfaces->tavix)
                if (surface != nullptr && surface->check_channel(firstDcaSurfaceStrip + groupIndex) >= 0)
                    surface->check_solo(firstDcaSurfaceStrip + groupIndex, solo->getPos());
    }
    if (CE != nullptr && CE->midi != nullptr)
    {
        // A mute group has no fader, whereas mutes are reported for both kinds under the common
        // index 0..23.
        if ((bits & 0x2) && !muteGroup) CE->midi->dca_change(groupIndex);
        if (bits & 0x1) CE->midi->group_mute_change(groupIndex);
    }
}

void Cgroup::getDcaLevels(int* left, int* right, bool second)
{
    *left = levels[second][0];
    *right = levels[second][1];
    // The levels returned are those already stored; the request can only serve a later call.
    ruv::requestMeter(meterTypeDca, groupIndex, false);
}

void Cgroup::setDcaLevels(int left, int right, bool second)
{
    const bool online = CE != nullptr && CE->isOnline();
    levels[second][0] = online ? left : offLevel;
    levels[second][1] = online ? right : offLevel;
}

} // namespace ae
