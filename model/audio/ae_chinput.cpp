/*
 * Handles a strip's input: which source feeds it, and the mode, trim, balance, phase and delay
 * applied to it. update_direct resolves the patch settings into source ids, ties the links to
 * those sources and, offline, writes gain and phantom back to the main source. update then follows
 * a switch between main and alternative input and sends the input mix and delay to the DSP. Buses,
 * mains and matrices have only phase, trim and balance, so the connection and its parameters are
 * null there.
 */
#include "model/audio/ae_chinput.h"

#include "core/online_state.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/ae_source.h"
#include "model/audio/dsp_bus.h"
#include "model/audio/dsp_input.h"
#include "model/audio/midi_surfaces.h"

namespace ae
{

const char* const Cchinput::dlymodestrings[8] = {"M", "FT", "MS", "SMP", "METERS", "FEET", "MS", "SAMPLES"};

Cchinput::Cchinput(ncl::Cnode* strip, int chan, Ectype k)
    : Cnode(strip, "in", nullptr, 0), channel(chan), kind(k)
{
    const bool full = kind == CH || kind == AUX;
    set = own(new Csettings(this));
    if (full) conn = own(new Cconnection(this));

    if (full)
    {
        mode = enumPar(set, "$mode", "MODE", 0x3, 3, Csource::modestrings, true);
        srcauto = boolPar(set, "srcauto", "ALT AUTOSW", 0x4);
        altsrc = boolPar(set, "altsrc", "ALT INPUT", 0x20);
    }
    inv = boolPar(set, "inv", "PHASE INV", 0x1);
    trim = linPar(set, "trim", "TRIM", ncl::U_DB | 0x1, -18.0f, 18.0f, -0.1f, "%+.1f", 0.0f);
    bal = linPar(set, "bal", "BAL", ncl::U_DB | 0x1, -9.0f, 9.0f, -0.1f, "%+.1f", 0.0f);
    bal->set(0.0f, true, 0);
    if (!full) return;

    g = linPar(set, "$g", "GAIN", ncl::U_DB | 0x100, -3.0f, 45.5f, 0.5f, "%.1f", 0.0f);
    vph = boolPar(set, "$vph", "PHANTOM", 0x200);
    dlymode = enumPar(set, "dlymode", "DLY MODE", 0x8, 4, dlymodestrings, true);
    dly = linPar(set, "dly", "DELAY", ncl::U_M | 0x10, 0.0f, 150.0f, 0.1f, "%.1f", 0.0f);
    dlyon = boolPar(set, "dlyon", "DELAY", 0x10);

    grp =
        enumPar(conn, "grp", "MAIN GROUP", 0x40, Csource::numChannelGroups, Csource::grpnamestrings_ch, true);
    in = intPar(conn, "in", "MAIN IN", 0x40, 1, 64);
    altgrp = enumPar(conn, "altgrp", "ALT GROUP", 0x80, Csource::numChannelGroups, Csource::grpnamestrings_ch,
                     true);
    altin = intPar(conn, "altin", "ALT IN", 0x80, 1, 64);

    // Created without a parent: these hold the resolved ids for the code and are not settings of
    // the strip.
    for (auto*& p : id) p = intPar(nullptr, "$id", nullptr, 0, 0, 504);
    // Aux strips are numbered behind the 40 channels, and each strip takes two slots: channel
    // index 4 gets slot 360, aux index 0 gets 432.
    const int index = kind == CH ? channel : 40 + channel;
    const int slot = kind == CH ? 352 + 2 * channel : 432 + 2 * channel;
    // Only the main link carries phantom and gain. The second link has to be made last, since
    // update_direct takes its presence as the sign that construction is complete.
    link[0] = std::make_unique<Csrcconsumer>(0, index, true, slot, mode, altsrc, vph, g);
    link[1] = std::make_unique<Csrcconsumer>(0, index, false, slot, mode, altsrc);
}

int Cchinput::stripPos() const
{
    return kind == CH ? channel : 40 + channel;
}

// The strip chosen for source solo ignores its own patch: both of its inputs resolve to the soloed
// source. Other strips use their group and input, with 1 added because positions count from 0 and
// inputs from 1.
int Cchinput::connectionId(bool alternative) const
{
    ncl::Cnode* top = treeTop(const_cast<Cchinput*>(this));
    const int soloStrip = stepOf(top, "cfg.solo.srcsolo") == 1   ? 38
                          : stepOf(top, "cfg.solo.srcsolo") == 2 ? 46
                                                                 : -1;
    if (stripPos() != soloStrip)
        return alternative ? Csource::idOf(altgrp->getPos(), altin->getPos() + 1)
                           : Csource::idOf(grp->getPos(), in->getPos() + 1);
    // With no source soloed the strip is left unconnected, id 0.
    if (!isOn(top, "cfg.solo.$srcsolo")) return 0;
    return Csource::idOf(stepOf(top, "cfg.solo.$srcsgrp") + 1, stepOf(top, "cfg.solo.$srcsin") + 1);
}

// Returns the main source even while the alternative input is active, and null for id 0.
Csource* Cchinput::mainSource() const
{
    CaudioEngine* engine = engineOf(treeTop(const_cast<Cchinput*>(this)));
    const int i = id[0]->getPos();
    return engine != nullptr && i > 0 ? engine->io->source(i) : nullptr;
}

void Cchinput::update_direct(unsigned bits)
{
    // Nothing to follow before the constructor has made the links.
    if ((kind != CH && kind != AUX) || !link[1]) return;
    // Metres, feet, milliseconds and samples need different ranges. The flag is passed again so
    // that the redefined parameter still triggers the delay branch of update.
    if (bits & 0x8) defineDelay(dly, dlymode->getPos(), 0x10);
    CaudioEngine* engine = engineOf(treeTop(this));
    if ((bits & 0x4) && engine != nullptr)
    {
        // With automatic switching the choice follows the console-wide switch, and the user can
        // change it only while the override is on.
        if (srcauto->nonZero)
        {
            altsrc->readonly(!engine->io->autoaltovr->nonZero);
            altsrc->setPos(engine->io->altsw->getPos(), true, ncl::Cpar::reactionSource());
        }
        else
            altsrc->readonly(false);
    }
    // The id is stored before the link is tied, and this also runs online, so the links follow a
    // patch change sent by the console.
    for (int alt = 0; alt < 2; alt++)
    {
        if ((bits & (alt == 0 ? 0x40u : 0x80u)) == 0) continue;
        const int i = connectionId(alt == 1);
        id[alt]->setPos(i, true, 0);
        if (engine != nullptr) link[alt]->assign_provider(engine->io->source(i));
    }
    if (ncl::isOnline()) return;
    Csource* s = mainSource();
    if (s == nullptr || s->g == nullptr) return;
    // The comparison avoids writing a gain the source already has. Sources without a gain have
    // returned above.
    if ((bits & 0x100) && s->g->value.load() != g->value.load()) s->g->set(g->value.load(), false, 0);
    if (bits & 0x200) s->vph->setPos(vph->getPos(), false, 0);
}

void Cchinput::update(unsigned bits)
{
    const bool full = kind == CH || kind == AUX;
    // Phantom shown on a surface depends on the active input, so it is refreshed on a switch,
    // online as well.
    if (full && (bits & 0x20))
        if (MidiSurfaces* surfaces = midiCom.load())
            for (TavixStatus* surface : surfaces->tavix)
                if (surface != nullptr && surface->check_channel(stripPos()) >= 0)
                    surface->set_phantom(stripPos());
    if (ncl::isOnline()) return;
    CaudioEngine* engine = engineOf(treeTop(this));
    // The active input's source changed: a linked strip shows the new source's name and colour.
    const bool active = altsrc != nullptr && altsrc->nonZero;
    // Takes over the new source's mode; the mode parameter carries flag 0x1, which leads to the
    // input mix below.
    if (full && (bits & 0x20) && engine != nullptr)
    {
        if (Csource* s = engine->io->source(id[active ? 1 : 0]->getPos()))
            mode->setPos(s->mode->getPos(), true, 0);
        engine->io->updateIORouter();
    }
    // A patch change matters here only for the input in use: 0x40 while main is active, 0x80 while
    // the alternative is. The cast holds because a strip creates this node with itself as parent.
    if (full && ((bits & 0x20) || ((bits & 0x40) && !active) || ((bits & 0x80) && active)))
        if (auto* strip = static_cast<Cchannel*>(parent); strip->clink->nonZero) strip->setActCust();
    if (engine == nullptr) return;
    if (bits & 0x1)
    {
        // Channels apply the balance in every mode but 0. Aux strips apply it in mode 1 only, and
        // mode 2 closes their mix with a trim of -144.
        const int m = mode != nullptr ? mode->getPos() : 0;
        const float t = trim->value.load(), b = bal->value.load();
        if (kind == CH)
            engine->dspInput->ch[channel]->inmix(static_cast<dsp::Einmode>(m), t, m != 0 ? b : 0.0f,
                                                 inv->nonZero);
        else if (kind == AUX)
            engine->dspBus->aux[channel]->inmix(m == 2 ? -144.0f : t, m == 1 ? b : 0.0f, inv->nonZero);
        else
            engine->dspBus->bus[channel]->inmix(t, b, inv->nonZero);
    }
    // The sample count depends on unit and value together, so either flag recomputes it. The
    // channel delay sits in the bus layer, unlike the channel's input mix.
    if ((bits & 0x18) && full)
    {
        const int samples = delaySamples(dlymode->getPos(), dly->value.load());
        if (kind == CH)
            engine->dspBus->ch_delay(channel, dlyon->nonZero, samples);
        else
            engine->dspBus->aux[channel]->delay(dlyon->nonZero, samples);
    }
}

} // namespace ae
