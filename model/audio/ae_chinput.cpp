#include "model/audio/ae_chinput.h"

#include "core/online_state.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/ae_source.h"
#include "model/audio/dsp_bus.h"
#include "model/audio/dsp_input.h"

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

    for (auto*& p : id) p = intPar(nullptr, "$id", nullptr, 0, 0, 504);
    const int index = kind == CH ? channel : 40 + channel;
    const int slot = kind == CH ? 352 + 2 * channel : 432 + 2 * channel;
    link[0] = std::make_unique<Csrcconsumer>(0, index, true, slot, mode, altsrc, vph, g);
    link[1] = std::make_unique<Csrcconsumer>(0, index, false, slot, mode, altsrc);
}

void Cchinput::update(unsigned bits)
{
    if (ncl::isOnline()) return;
    const bool full = kind == CH || kind == AUX;
    // The active input's source changed: a linked strip shows the new source's name and colour.
    const bool active = altsrc != nullptr && altsrc->nonZero;
    if (full && ((bits & 0x20) || ((bits & 0x40) && !active) || ((bits & 0x80) && active)))
        if (auto* strip = static_cast<Cchannel*>(parent); strip->clink->nonZero) strip->setActCust();
    CaudioEngine* engine = engineOf(treeTop(this));
    if (engine == nullptr) return;
    if (bits & 0x1)
    {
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
