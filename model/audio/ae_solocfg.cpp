/*
 * Decides which soloed strips, DCAs and special solos are heard, and publishes the outcome to the
 * LEDs, the console states and the DSP solo mixes. Changes arrive as bits in update; bit 0x10 runs
 * evaluate, which calls findSpecial, assignLeds and publishMixes in that order, each building on
 * the results before it. Special solos rank first, then input strips, buses, mains, matrices and
 * DCAs; outside the in-place mode, an active level silences those after it. The source solo is
 * mirrored apart from this, at write time in update_direct.
 */
#include "model/audio/ae_solocfg.h"

#include "core/ncl_root.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/ae_stat.h"
#include "model/audio/ae_tagging.h"
#include "model/audio/ae_types.h"
#include "model/audio/dsp_bus.h"
#include "model/audio/dsp_input.h"
#include "model/audio/meter_requests.h"
#include "model/control/ce.h"

namespace ae
{

// Three short texts for positions 0 to 2, then the three long ones; both halves must keep the
// order of Emode.
const char* const Csolocfg::solomodestrings[6] = {"LIVE", "STUDIO", "SIP", "LIVE", "STUDIO", "IN-PLACE"};
// addMonitors and evaluate rely on these positions: 0 phones, 1 speakers, 2 both.
const char* const Csolocfg::abselstrings[3] = {"PH", "SPK", "PH+SPK"};
const char* const Csolocfg::solotapstrings[4] = {"PFL", "AFL", "PRE FDR", "POST FDR"};
const char* const Csolocfg::srcsolostrings[3] = {"OFF", "CH39", "AUX7"};

namespace
{
// Strip indices count from 0, so CH39 is 38.
constexpr int sourceSoloChannel = 38, sourceSoloAux = 46;
constexpr int pfl = 0;
// A side chain and an EQ band solo are key solos; a crossover solo is not.
constexpr bool keySolo[numSpecialSolos] = {true, true, false, true};

// A missing parameter counts as off, so callers need not test for strips that lack a switch.
bool on(ncl::Cpar* p)
{
    return p != nullptr && p->nonZero.load(std::memory_order_relaxed);
}

// Phones for "A" and "A+B", speakers for "B" and "A+B".
void addMonitors(int mon, bool& phones, bool& speakers)
{
    if (mon == 0 || mon == 2) phones = true;
    if (mon == 1 || mon == 2) speakers = true;
}
} // namespace

// Result of findSpecial: whether a special solo is on, whether one sits on an input channel, and
// whether the one found last is a key solo.
struct Csolocfg::Cspecial
{
    bool special = false;
    bool chSpecial = false;
    bool key = false;
    // The "mon" of the strip found last; -1 for none.
    int spmon = -1;
};

// Working state of one evaluation. In strip and dca, 0 is not soloed, 1 soloed and heard, 2 soloed
// but outranked; the same numbers go to "$sololed".
struct Csolocfg::Cstates
{
    int strip[CaudioEngine::numStrips] = {};
    int dca[Cgroup::dcaCount] = {};
    bool anyActive = false;
    // Set only in the in-place mode, when a soloed input strip holds state 1.
    bool inputAt1 = false;
    bool chPFL = false;
    bool chAFL = false;
    bool dcaActive = false;
    bool phones = false;
    bool speakers = false;
};

Csolocfg::Csolocfg(ncl::Cnode* cfg) : Cnode(cfg, "solo", "SOLO CONFIG", 0)
{
    // The bit given to a parameter decides what its writes cause in update: 0x01 refreshes the
    // monitors, 0x02 is a tap, 0x08 the mode, 0x20 and 0x40 the source solo.
    mode = enumPar(this, "mode", "MODE", 0x08, 3, solomodestrings, true);
    mon = enumPar(this, "mon", "MON BUS", 0x01, 3, abselstrings, false);
    mute = boolPar(this, "mute", "MUTE", 0x01);
    dim = boolPar(this, "$dim", "DIM", 0x01);
    mono = boolPar(this, "$mono", "MONO", 0x01);
    flip = boolPar(this, "$flip", "FLIP", 0x01);
    chtap = enumPar(this, "chtap", "CH TAP", 0x02, 2, solotapstrings, true);
    bustap = enumPar(this, "bustap", "BUS TAP", 0x02, 2, solotapstrings, true);
    maintap = enumPar(this, "maintap", "MAIN TAP", 0x02, 2, solotapstrings, true);
    mtxtap = enumPar(this, "mtxtap", "MTX TAP", 0x02, 2, solotapstrings, true);
    srcsolo = enumPar(this, "srcsolo", "SOURCE SOLO ENABLE", 0x20, 3, srcsolostrings, false);
    srcsoloOn = boolPar(this, "$srcsolo", "SOURCE SOLO", 0x20);
    srcsgrp = intPar(this, "$srcsgrp", "SOURCE SOLO GROUP", 0x40, 1, 13);
    srcsin = intPar(this, "$srcsin", "SOURCE SOLO IN", 0x40, 1, 64);
}

void Csolocfg::specialSolo(ncl::Cpar* par)
{
    // A switch that went off leaves the others alone and only asks for a new evaluation. This also
    // ends the chain when the loop below turns switches off and their blocks report it.
    if (par != nullptr && !on(par))
    {
        queueUpdate(this, 0x10);
        return;
    }
    CaudioEngine* engine = engineOf(treeTop(this));
    if (engine == nullptr) return;
    const auto only = [par](ncl::Cpar* p)
    {
        if (p != nullptr) p->set(p == par ? 1.0f : 0.0f, false, 0);
    };
    // Channels, aux, then buses, mains and matrices; each strip carries only its own kinds.
    for (Cchannel* s : engine->strips)
    {
        if (s == nullptr) continue;
        for (CspecialSolo* b : s->specialSolos)
            if (b != nullptr) only(b->soloSwitch());
        // The presolo shares the exclusion with the block switches, so par may be either kind.
        only(s->presolo);
    }
    if (par != nullptr) queueUpdate(this, 0x10);
}

// Clears the ordinary solos first and leaves the special ones to specialSolo with null. Without an
// engine nothing changes.
void Csolocfg::clearall()
{
    CaudioEngine* engine = engineOf(treeTop(this));
    if (engine == nullptr) return;
    for (Cchannel* s : engine->strips)
        if (s != nullptr) s->solo->setPos(0, false, 0);
    for (Cgroup* d : engine->dcas)
        if (d != nullptr) d->solo->setPos(0, false, 0);
    srcsoloOn->setPos(0, false, 0);
    specialSolo(nullptr);
}

void Csolocfg::update(unsigned bits)
{
    CaudioEngine* engine = engineOf(treeTop(this));
    if (engine == nullptr) return;
    // A mode write (0x08) passes several tests: it queues the tags and 0x10, evaluates at once and
    // refreshes the monitors. The queued 0x10 then brings a second evaluation.
    if (bits & 0x0C)
    {
        // The strips re-derive their solo-in-place mute for the new mode first.
        for (int s = 0; s < firstMain; ++s)
            if (Cchannel* strip = engine->strips[s]) queueUpdate(strip->tags, 0x02);
        queueUpdate(this, 0x10);
    }
    // A tap matters only while something is soloed; the next evaluation reads the taps afresh
    // anyway.
    if ((bits & 0x02) && (on(engine->stat->solo) || on(engine->stat->sip))) queueUpdate(this, 0x10);
    if (bits & 0x18) evaluate(*engine);
    // Comes after evaluate, because the monitors take their solo level from the flags it sets.
    if ((bits & 0x19) && engine->cfg != nullptr)
        for (Cmoncfg* m : engine->cfg->mon) queueUpdate(m, 0x02);
    // A write to "$srcsgrp" or "$srcsin" counts only while the source solo is enabled, but 0x20
    // passes regardless, so that switching it off reaches the inputs too.
    if ((bits & 0x20) || (srcsolo->getPos() != 0 && (bits & 0x40))) sourceSolo(*engine);
}

// The source solo and the solo of the strip that carries it copy each other as each is written, not
// later on the update thread: a copy made there reads the value of the moment, and can put back a
// value the other side has been written over with since.
void Csolocfg::update_direct(unsigned bits)
{
    if (!(bits & 0x20)) return;
    CaudioEngine* engine = engineOf(treeTop(this));
    if (engine == nullptr || engine->strips[sourceSoloAux] == nullptr) return;
    const int which = srcsolo->getPos();
    if (which == 0) srcsoloOn->setPos(0, false, 0);
    const int soloed = srcsoloOn->getPos();
    // At most one of the two strips carries the solo: with srcsolo at 2 and "$srcsolo" on, the
    // channel gets 0 and the aux gets 1.
    engine->strips[sourceSoloChannel]->solo->setPos(which == 1 ? soloed : 0, false, 0);
    engine->strips[sourceSoloAux]->solo->setPos(which == 2 ? soloed : 0, false, 0);
}

// More than a query: it also tells the DSP layer what to route for the solos it finds.
Csolocfg::Cspecial Csolocfg::findSpecial(CaudioEngine& engine)
{
    Cspecial sp;
    // The first strip with a special solo in each family routes it; the last found names the bus.
    const auto search = [&](int first, int end, bool channel)
    {
        for (int i = first; i < end; ++i)
        {
            Cchannel* s = engine.strips[i];
            if (s == nullptr) continue;
            bool found = false;
            // The lowest block index that is on wins within a strip. The presolo is tried last and
            // only for channels, where the strip index is also the DSP input index.
            for (int k = 0; k < numSpecialSolos && !found; ++k)
            {
                CspecialSolo* b = s->specialSolos[k];
                if (b == nullptr || !on(b->soloSwitch())) continue;
                b->routeSolo();
                sp.key = keySolo[k];
                found = true;
            }
            if (!found && channel && on(s->presolo))
            {
                engine.dspInput->ch[i]->solo_presolo();
                sp.key = false;
                found = true;
            }
            if (!found) continue;
            // A later family can overwrite key and spmon, while special and chSpecial only go from
            // false to true.
            sp.special = true;
            sp.chSpecial = sp.chSpecial || channel;
            sp.spmon = s->mon->getPos();
            return;
        }
    };
    search(0, inputChannels, true);
    search(inputChannels, inputStrips, false);
    search(firstBus, CaudioEngine::numStrips, false);
    return sp;
}

void Csolocfg::assignLeds(CaudioEngine& engine, const Cspecial& sp, Cstates& st)
{
    const bool sip = mode->getPos() == SIP;
    // Whether a level above the one being assigned is active.
    bool above = sp.special;
    // Gives the soloed strips of a range state 1, or 2 when a level above is active. The flag is
    // raised after the loop, so strips of one level do not outrank each other: with two buses and
    // a main soloed, the buses get 1 and the main 2.
    const auto level = [&](int first, int end)
    {
        bool any = false;
        for (int i = first; i < end; ++i)
        {
            Cchannel* s = engine.strips[i];
            if (s == nullptr || !on(s->solo)) continue;
            st.strip[i] = above ? 2 : 1;
            addMonitors(s->mon->getPos(), st.phones, st.speakers);
            any = true;
        }
        above = above || any;
    };
    // In-place input solos do not raise the flag, so a bus soloed at the same time still gets
    // state 1.
    if (sip)
        for (int i = 0; i < inputStrips; ++i)
        {
            Cchannel* s = engine.strips[i];
            if (s == nullptr || !on(s->solo)) continue;
            // Soloed input strips solo in place unless a special solo takes the bus.
            st.strip[i] = sp.special ? 2 : 1;
            st.inputAt1 = st.inputAt1 || !sp.special;
            addMonitors(s->mon->getPos(), st.phones, st.speakers);
        }
    else
        level(0, inputStrips);
    level(firstBus, firstMain);
    level(firstMain, firstMatrix);
    level(firstMatrix, CaudioEngine::numStrips);
    bool anyDca = false;
    for (int d = 0; d < Cgroup::dcaCount; ++d)
    {
        Cgroup* g = engine.dcas[d];
        if (g == nullptr || !on(g->solo)) continue;
        st.dca[d] = above ? 2 : 1;
        st.dcaActive = !above;
        addMonitors(g->mon->getPos(), st.phones, st.speakers);
        anyDca = true;
    }
    // In-place input solos are not counted here; inputAt1 stands for them.
    st.anyActive = above || anyDca;
    if (sp.spmon >= 0) addMonitors(sp.spmon, st.phones, st.speakers);

    // The channel tap is common to the channels. PFL sends them through the input solo mix, AFL as
    // separate entries of the bus list.
    if (!sip)
        for (int c = 0; c < inputChannels; ++c)
            if (st.strip[c] == 1)
            {
                if (chtap->getPos() == pfl)
                    st.chPFL = true;
                else
                    st.chAFL = true;
            }

    // Strips without a solo are written too, so that an LED lit by an earlier evaluation goes back
    // to 0.
    for (int i = 0; i < CaudioEngine::numStrips; ++i)
        if (Cchannel* s = engine.strips[i]) s->sololed->setPos(st.strip[i], true, 0);
    for (int d = 0; d < Cgroup::dcaCount; ++d)
        if (Cgroup* g = engine.dcas[d]) g->sololed->setPos(st.dca[d], true, 0);
}

void Csolocfg::evaluate(CaudioEngine& engine)
{
    const Cspecial sp = findSpecial(engine);
    Cstates st;
    assignLeds(engine, sp, st);

    const bool sip = mode->getPos() == SIP;
    // A heard in-place input solo sets "sip" to 1 and "solo" to 0, even with a bus soloed as well.
    // A special solo reverses this.
    const bool inPlace = sip && st.inputAt1 && !sp.special;
    const bool soloing = !inPlace && st.anyActive;
    engine.stat->solo->setPos(soloing ? 1 : 0, true, 0);
    engine.stat->sip->setPos(inPlace ? 1 : 0, true, 0);
    // One strip's solo can change the in-place mute of the others, so the input strips re-derive
    // theirs once the new states are written.
    if (sip)
        for (int s = 0; s < inputStrips; ++s)
            if (Cchannel* strip = engine.strips[s]) queueUpdate(strip->tags, 0x02);
    // The monitors are muted only on the step from no solo to solo, and before the new mixes go
    // out. soloActive still holds the previous outcome here, so it must be written after this
    // test.
    if (soloing && !soloActive.load()) engine.dspBus->mute_monitors();
    soloActive = soloing;
    // In live mode the monitor bus follows the soloed items: phones alone give 0, speakers alone
    // 1, both 2. With neither, the last choice stays.
    if (mode->getPos() == LIVE && (st.phones || st.speakers))
        mon->setPos(st.phones && st.speakers ? 2 : (st.speakers ? 1 : 0), true, 0);

    publishMixes(engine, sp, st);
    keySoloActive = sp.special && sp.key;
}

// Entries: bits 12-15 the kind, 8-11 the tap (0 PFL, 1 AFL), 0-7 the item within its kind.
void Csolocfg::publishMixes(CaudioEngine& engine, const Cspecial& sp, const Cstates& st)
{
    const unsigned ct = static_cast<unsigned>(chtap->getPos());
    unsigned input[16] = {};
    int ni = 0;
    // Holds at most 16 channels; later ones are left out. Channel index 4 at PFL gives 0x1004. The
    // zeroed array is sent even when nothing is added, so an earlier mix does not stay.
    if (st.chPFL)
        for (int c = 0; c < inputChannels && ni < 16; ++c)
            if (on(engine.strips[c]->solo)) input[ni++] = ct << 8 | 0x1000u | static_cast<unsigned>(c);
    engine.dspInput->set_solo_mix(input);

    unsigned list[32] = {};
    int nb = 0;
    bool pflListed = st.chPFL;
    // Entries past 32 are dropped, and a dropped one does not count as PFL.
    const auto add = [&](unsigned word, bool pflTap)
    {
        if (nb >= 32) return;
        list[nb++] = word;
        pflListed = pflListed || pflTap;
    };
    // One entry brings in what the input block solos, be it the PFL mix sent above or a channel's
    // special solo.
    if (st.chPFL || sp.chSpecial) add(0x5000, false);
    const auto tapOf = [](ncl::Cpar* tap) { return static_cast<unsigned>(tap->getPos()); };
    struct Family
    {
        int first, end;
        unsigned kind;
        ncl::Cpar* tap;
    };
    // Channels have no row here: they come through the input mix before the fader, or as 0x7000
    // entries after it.
    const Family families[] = {{inputChannels, inputStrips, 0x1000, chtap},
                               {firstBus, firstMain, 0x2000, bustap},
                               {firstMain, firstMatrix, 0x3000, maintap},
                               {firstMatrix, CaudioEngine::numStrips, 0x4000, mtxtap}};
    if (st.chAFL)
        for (int c = 0; c < inputChannels; ++c)
            if (st.strip[c] == 1) add(0x7000u | static_cast<unsigned>(c), false);
    for (const Family& f : families)
    {
        // Soloed input strips of the in-place mode stay out of the bus.
        if (f.kind == 0x1000 && mode->getPos() == SIP) continue;
        // The second main with its tap at AFL adds 1 << 8 | 0x3000 | 1, that is 0x3101.
        for (int i = f.first; i < f.end; ++i)
            if (st.strip[i] == 1)
                add(tapOf(f.tap) << 8 | f.kind | static_cast<unsigned>(i - f.first), tapOf(f.tap) == pfl);
    }
    if (st.dcaActive)
    {
        // Members of a soloed DCA are heard after their faders, whatever the taps.
        const unsigned memberKind[5] = {0x7000, 0x1100, 0x2100, 0x3100, 0x4100};
        // Both tables are indexed by the strip's kind, so its values must run channel, aux, bus,
        // main, matrix. The third bus gives 0x2102.
        const int kindBase[5] = {0, inputChannels, firstBus, firstMain, firstMatrix};
        for (int d = 0; d < Cgroup::dcaCount; ++d)
        {
            if (st.dca[d] != 1) continue;
            for (int i = 0; i < CaudioEngine::numStrips; ++i)
            {
                Cchannel* s = engine.strips[i];
                if (s == nullptr || engine.dcas[d]->stripMember[i].load(std::memory_order_relaxed) == 0)
                    continue;
                add(memberKind[s->kind] | static_cast<unsigned>(i - kindBase[s->kind]), false);
            }
        }
    }
    // When special solos are on, but none on an input channel, the list is held back and the
    // routing done by routeSolo is left as it is.
    if (sp.chSpecial || !sp.special)
    {
        const float pans[32] = {};
        engine.dspBus->set_solo_mix(list, pans);
    }
    pflActive = sp.special || pflListed;
}

// The selectors are only notified, not written, so the strips keep their stored source choice.
void Csolocfg::sourceSolo(CaudioEngine& engine)
{
    // Both input blocks re-derive their source: the source-solo strip follows "$srcsgrp"/"$srcsin".
    for (Cchannel* s : {engine.strips[sourceSoloChannel], engine.strips[sourceSoloAux]})
        for (ncl::Cnode* p : {static_cast<ncl::Cnode*>(s->in->grp), static_cast<ncl::Cnode*>(s->in->altgrp),
                              static_cast<ncl::Cnode*>(s->in->altsrc)})
            p->notify();
}

// Returns the levels stored last and requests the meter for later calls. Either pointer may be
// null.
void Csolocfg::getSoloLevels(int* left, int* right)
{
    if (left != nullptr) *left = levels[0];
    if (right != nullptr) *right = levels[1];
    ruv::requestMeter(meterTypeMonitor, 0, false);
}

// Without a connection both sides go to offLevel, whatever values were passed in.
void Csolocfg::setSoloLevels(int left, int right)
{
    const bool online = CE != nullptr && CE->isOnline();
    levels[0] = online ? left : offLevel;
    levels[1] = online ? right : offLevel;
}

} // namespace ae
