/*
 * Turns changes of a strip's parameters into effective fader and mute values, DSP settings and
 * notifications to the nodes that depend on them. update first refreshes group membership, then
 * derives efdr and emute, whose own flags lead to postFader, where the level goes to the DSP.
 * While the console is online it sends the derived values itself, so most of the work here runs
 * only offline. Main 1 passes its changes on to the linked mains. The remaining methods keep the
 * shown name, colour and icon, the internal sources and the meter levels up to date.
 */
#include "core/ncl_root.h"
#include "core/online_state.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/ae_source.h"
#include "model/audio/ae_tagging.h"
#include "model/audio/ae_types.h"
#include "model/audio/dsp_bus.h"
#include "model/audio/dsp_input.h"
#include "model/audio/meter_requests.h"
#include "model/audio/midi_surfaces.h"
#include "model/control/ce.h"

namespace ae
{

namespace
{
constexpr float offFader = -144.0f;
// Adding DCAs stops once the sum is this low: the fader is as good as closed.
constexpr float dcaFloor = -140.0f;
// Makes the receiving update run all its branches, whichever parameter changed.
constexpr unsigned allBits = 0xffff;
} // namespace

// What a strip's update reads of the rest of the console, looked up once per update.
struct Cchannel::Cenv
{
    ncl::Cnode* top = nullptr;
    // Strip positions, -1 for none.
    int talkbackStrip = -1;
    bool talkbackEngaged = false;
    float talkbackLevel = offFader;
    // How many mains follow main 1: with 2, the mains of kind index 1 and 2 follow and index 3
    // stays independent.
    int mainlink = 0;
    // Chooses how a muted DCA acts: off, it closes the effective fader; on, it counts as a mute
    // group and sets emute instead.
    bool dcamgrp = false;
    Cchannel* main1 = nullptr;
};

namespace
{
float valueAt(ncl::Cnode* top, const char* path, float missing)
{
    ncl::Cpar* p = parAt(top, path);
    return p != nullptr ? p->value.load(std::memory_order_relaxed) : missing;
}

// Reads the flag that update stores under 0x80, not the tags themselves, so it is only as fresh as
// the last such update. A null group has no members.
bool isMember(Cgroup* g, int stripPos)
{
    return g != nullptr && g->stripMember[stripPos].load(std::memory_order_relaxed) != 0;
}
} // namespace

// The order matters: membership is stored before effectiveFader and effectiveMute read it, since a
// tag change (0x80) triggers all three in one pass.
void Cchannel::update(unsigned bits)
{
    ncl::Cnode* top = treeTop(this);
    MidiSurfaces* surfaces = midiCom.load();
    // Stands before the online return, so the surfaces follow solo changes in both states.
    if ((bits & 0x800) && surfaces != nullptr)
        for (TavixStatus* surface : surfaces->tavix)
            if (surface != nullptr && surface->check_channel(stripPos) >= 0)
                surface->check_solo(stripPos, solo->getPos());

    const bool online = ncl::isOnline();
    if (bits & 0x80)
    {
        // With empty tags the search is skipped and the strip leaves every group.
        const bool listed = !tags->textCopy().empty();
        const bool soloing = isOn(top, "$stat.solo");
        for (int i = 0; i < Cgroup::groupCount; ++i)
        {
            Cgroup* g = groupAt(top, i);
            if (g == nullptr) continue;
            const bool member = listed && tags->findhash(g->tagHash);
            // Must come before the store below, because isMember reads the old flag. Solo is only
            // told when membership really changes while something is soloed.
            if (!online && member != isMember(g, stripPos) && soloing)
                notifyUpdate(root, parAt(top, "cfg.solo.mode"), 0x8);
            g->stripMember[stripPos].store(member ? 1 : 0, std::memory_order_relaxed);
        }
    }
    // Online the console derives the rest and sends it.
    if (online) return;

    Cenv env;
    env.top = top;
    const int assign = stepOf(top, "cfg.talk.assign");
    // Talkback takes over a whole strip: position 39 is the last channel, 47 the last aux. With -1
    // the later comparisons match no strip.
    env.talkbackStrip = assign == 1 ? 39 : assign == 2 ? 47 : -1;
    env.talkbackEngaged = isOn(top, "cfg.talk.A.$on") || isOn(top, "cfg.talk.B.$on");
    env.talkbackLevel = valueAt(top, "cfg.talk.lvl", offFader);
    env.mainlink = stepOf(top, "cfg.mainlink");
    env.dcamgrp = isOn(top, "cfg.dcamgrp");
    env.main1 = kind == MAIN ? stripAt(top, 64) : nullptr;

    if (bits & 0x8)
        for (Cchsend* s : sends)
            if (s != nullptr &&
                ((s->mode != nullptr && s->mode->getPos() == 0 && !s->pon->nonZero) || s->pre != nullptr))
                s->update(allBits);
    // Trees without the DSP layer (the strip tests') skip the DSP words.
    CaudioEngine* engine = engineOf(top);
    // 0x1C joins the effective fader (0x4), the effective mute (0x8) and pan or width (0x10).
    if ((bits & 0x1C) && engine != nullptr) postFader(*engine, env);
    if ((bits & 0x10) && (kind == CH || kind == AUX))
    {
        // Channels and aux own all 24 sends, so no null test is needed here. With the strip panned
        // to 30, link step 1 sets the send to 30 and any other non-zero step to -30.
        for (Cchsend* s : sends)
        {
            const int link = s->plink->getPos();
            if (link != 0) s->pan->set(link == 1 ? pan->value.load() : -pan->value.load(), true, 0);
        }
        if (kind == CH && engine != nullptr)
            engine->dspInput->ch[kindIndex]->tapimager(0.0f, tapwid->value.load() / 100.0f);
    }
    // Switching between mono and stereo affects whoever feeds this strip, so the send into it is
    // updated on each input strip. Matrix index 0 is reached through slot 16.
    if ((bits & 0x200) && (kind == BUS || kind == MTX))
        for (int p = 0; p < inputStrips; ++p)
            if (Cchannel* strip = stripAt(top, p))
                if (Cchsend* s = strip->sends[sendSlot]) s->update(0);
    if ((bits & 0x40) && kind == CH)
    {
        for (Cchsend* s : sends) s->update(allBits);
        if (engine != nullptr) engine->dspInput->ch[kindIndex]->tapsource(ptap->getPos());
    }
    if ((bits & 0x20) && kind == CH && engine != nullptr) postProcessOrder(*engine);
    if (bits & 0x800) notifyUpdate(root, top->seek("cfg.solo"), 0x10);
    // The monitor bus choice matters to the solo configuration only while this strip is soloed.
    if ((bits & 0x4000) && solo->nonZero) notifyUpdate(root, top->seek("cfg.solo"), 0x10);
    // efdr is written before the linked mains are queued, because they add its value to their own.
    if (bits & 0x81)
    {
        efdr->set(effectiveFader(env), true, 0);
        queueLinkedMains(env);
    }
    if (bits & 0x82)
    {
        emute->set(static_cast<float>(effectiveMute(env)), true, 0);
        queueLinkedMains(env);
    }
    if (bits & 0x1000)
        if (auto* soloConfig = dynamic_cast<Csolocfg*>(top->seek("cfg.solo")))
            soloConfig->specialSolo(presolo);
    if (bits & 0x2000)
    {
        setActCust();
        nameInternalSources(top);
    }
    // These follow the strip's own fader, mute and pan flags, not the effective values behind 0x4
    // and 0x8.
    if (CE != nullptr && CE->midi != nullptr)
    {
        if (bits & 0x1) CE->midi->fader_change(stripPos);
        if (bits & 0x2) CE->midi->mute_change(stripPos);
        if (bits & 0x10) CE->midi->pan_change(stripPos);
    }
}

// Adds the levels of all DCAs the strip belongs to, in dB: a fader at -5 with DCAs at -10 and +2
// gives -13. A muted DCA ends the sum at -144 unless dcamgrp turns its mute into a group mute.
float Cchannel::effectiveFader(const Cenv& env)
{
    float v = fdr->value;
    if (!tags->textCopy().empty())
        for (int d = 0; d < Cgroup::dcaCount && v > dcaFloor; ++d)
        {
            Cgroup* g = groupAt(env.top, d);
            if (!isMember(g, stripPos)) continue;
            if (!env.dcamgrp && g->mute->nonZero)
            {
                v = offFader;
                break;
            }
            v += g->fdr->value;
        }
    // A linked main rides on main 1's effective level, DCAs included: -3 here with main 1 at -6
    // gives -9.
    if (kind == MAIN && kindIndex > 0 && kindIndex <= env.mainlink && env.main1 != nullptr)
        v += env.main1->efdr->value;
    // Comes last so that the talkback level replaces the sum, whatever the fader and DCAs say.
    if (stripPos == env.talkbackStrip) v = env.talkbackEngaged ? env.talkbackLevel : offFader;
    return v;
}

// Returns 0 for open, 1 for the strip's own mute and 2 for a mute from solo-in-place, a group or
// main 1. The strip's own mute wins, and the talkback rule at the end overrides everything.
int Cchannel::effectiveMute(const Cenv& env)
{
    int m = 0;
    bool keepOverride = false;
    if (mute->nonZero)
        m = 1;
    else
    {
        // Solo-in-place mutes input strips that are neither soloed nor solo safe. The kind test
        // must precede solosafe, which is null on the other kinds.
        bool grouped = isOn(env.top, "$stat.sip") && stepOf(env.top, "cfg.solo.mode") == 2 &&
                       (kind == CH || kind == AUX) && !solo->nonZero && !solosafe->nonZero;
        // Without dcamgrp the scan starts behind the DCAs, whose mutes effectiveFader has already
        // handled.
        if (!grouped && !tags->textCopy().empty())
            for (int i = env.dcamgrp ? 0 : Cgroup::dcaCount; i < Cgroup::groupCount && !grouped; ++i)
            {
                Cgroup* g = groupAt(env.top, i);
                grouped = isMember(g, stripPos) && g->mute->nonZero;
            }
        if (grouped)
        {
            keepOverride = isOn(env.top, "$ctl.cfg.muteovr");
            m = keepOverride && muteovr->nonZero ? 0 : 2;
        }
    }
    // The override lasts only while a group or solo mute is in force and overriding is enabled.
    // Clearing it otherwise keeps an old override from defeating the next group mute.
    if (!keepOverride) muteovr->setPos(0, false, 0);
    // Looks at main 1's own mute switch, and only when nothing has muted this strip yet, so an own
    // mute keeps its 1.
    if (kind == MAIN && kindIndex > 0 && kindIndex <= env.mainlink && m == 0 && env.main1 != nullptr &&
        env.main1->mute->nonZero)
        m = 2;
    if (stripPos == env.talkbackStrip) m = env.talkbackEngaged ? 0 : 1;
    return m;
}

// A muted strip, and the talkback channel while talkback is idle, play at -oo.
void Cchannel::postFader(CaudioEngine& engine, const Cenv& env)
{
    float level = emute->nonZero ? offFader : efdr->value.load();
    if (stripPos == env.talkbackStrip) level = env.talkbackEngaged ? env.talkbackLevel : offFader;
    // Percent becomes a factor, so 150 gives 1.5 and a negative width stays negative.
    const float width = wid->value.load() / 100.0f;
    if (kind == CH)
        engine.dspInput->ch[kindIndex]->fader(level, 0.0f, width);
    else if (kind == AUX)
        engine.dspBus->aux[kindIndex]->fader(level, 0.0f, width);
    else
        engine.dspBus->bus[busIndex]->fader(level, pan->value.load() / 100.0f, width);
}

// The effect units inserted here tap the insert points, which move with the order. The crossover and
// EQ band solos, which follow the order too, join here with the dynamics and EQ blocks.
void Cchannel::postProcessOrder(CaudioEngine& engine)
{
    const int order = proc->getPos();
    // A step outside the table falls back to the first order, GEDI.
    engine.dspInput->ch[kindIndex]->proc_sequence(seqstrings[order >= 0 && order < 24 ? order : 0]);
    for (int unit = 0; unit < CaudioEngine::numFxUnits; ++unit)
    {
        // The low byte holds the strip position plus 1, so 0 matches no strip; the bits above go
        // on as the insert setting. A word of 0x0105 belongs to position 4 and passes 1.
        const int word = engine.fxInsertState[unit];
        if ((word & 0xff) == stripPos + 1) engine.dspInput->insert_config(unit, stripPos, word >> 8);
    }
}

// Acts on main 1 only, so the notified mains cannot trigger one another. Flag 0x80 is used because
// it makes a main recompute both its fader and its mute; each main checks for itself whether
// mainlink includes it.
void Cchannel::queueLinkedMains(const Cenv& env)
{
    if (kind != MAIN || kindIndex != 0 || env.mainlink == 0) return;
    for (int p = 65; p < 68; ++p)
        if (Cchannel* m = stripAt(env.top, p)) notifyUpdate(root, m->tags, 0x80);
}

void Cchannel::update_direct(unsigned bits)
{
    if (ncl::isOnline()) return;
    // The strip that carries the source solo hands its solo over as it is written (see
    // Csolocfg::update_direct).
    if ((bits & 0x800) && (kind == CH || kind == AUX))
    {
        ncl::Cnode* top = treeTop(this);
        const int srcsolo = stepOf(top, "cfg.solo.srcsolo");
        // The source solo sits on position 38 or 46, one below the strip that talkback can take.
        if (stripPos == (srcsolo == 1 ? 38 : srcsolo == 2 ? 46 : -1))
            if (ncl::Cpar* p = parAt(top, "cfg.solo.$srcsolo")) p->setPos(solo->getPos(), false, 0);
    }
    // Input strips have no busmono. Switching it centres the pan and sets the width to 0 for mono
    // or 100 for stereo, replacing what was set before.
    if (!(bits & 0x200) || busmono == nullptr) return;
    pan->set(0.0f, true, 0);
    wid->set(busmono->nonZero ? 0.0f : 100.0f, true, 0);
}

void Cchannel::setActCust()
{
    // A linked strip without a source keeps the values it last showed rather than falling back to
    // its own.
    if (clink != nullptr && clink->nonZero)
    {
        // The shown values are those of the active input's source.
        if (Csource* s = activeSource())
        {
            actCol->setPos(s->col->getPos(), true, 0);
            actIcon->setPos(s->icon->getPos(), true, 0);
            actName->setString(s->name->getString(false), -1, true, 0, false);
        }
        return;
    }
    actCol->copy(col, true);
    actName->copy(namePar, true);
    actIcon->copy(icon, true);
}

Csource* Cchannel::activeSource() const
{
    CaudioEngine* engine = engineOf(treeTop(const_cast<Cchannel*>(this)));
    if (engine == nullptr || in == nullptr) return nullptr;
    const bool alternative = in->altsrc != nullptr && in->altsrc->nonZero;
    return engine->io->source(in->id[alternative ? 1 : 0]->getPos());
}

void Cchannel::nameInternalSources(ncl::Cnode* top)
{
    if (kind != BUS && kind != MAIN && kind != MTX) return;
    CaudioEngine* engine = engineOf(top);
    if (engine == nullptr) return;
    // The two sources that carry this strip's signal to the router take its name, icon and colour;
    // they are a stereo pair unless the strip runs mono.
    const int mode = busmono != nullptr && busmono->nonZero ? 0 : 1;
    for (int side = 0; side < 2; side++)
    {
        // Each DSP block owns two neighbouring sources: main 1, block 16, has offsets 32 and 33
        // from the first internal one.
        Csource* s = engine->io->source(Csource::idOf(Csource::firstInternalGroup, 1) + 2 * busIndex + side);
        if (s == nullptr) continue;
        s->name->setString(namePar->getString(false), -1, true, 0, false);
        s->icon->set(icon->value.load(), true, 0);
        s->col->set(col->value.load(), true, 0);
        s->mode->setPos(mode, true, 0);
    }
}

// Reading also requests the strip's meter, so a caller that wants levels has to keep calling.
void Cchannel::getChLevels(int* left, int* right, bool second)
{
    *left = levels[second][0];
    *right = levels[second][1];
    ruv::requestMeter(kind, kindIndex, false);
}

// When the console is not connected the incoming values are dropped for the off level, so no old
// reading stays on the meter.
void Cchannel::setChLevels(int left, int right, bool second)
{
    const bool online = CE != nullptr && CE->isOnline();
    levels[second][0] = online ? left : offLevel;
    levels[second][1] = online ? right : offLevel;
}

} // namespace ae
