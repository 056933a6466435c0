/*
 * Holds the console-wide audio settings and passes their changes on. Each parameter that needs
 * action carries its own bit, and update() turns these bits into driver calls for clock, USB and
 * link. A new sample rate goes to the driver first; after that the strips' filters and delays and
 * the effects are made to recompute. The text tables and the stream counts are indexed by
 * parameter position, so their order is part of the behaviour.
 */
#include "model/audio/ae_globals.h"

#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chfilter.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_outdly.h"
#include "model/audio/ae_stat.h"
#include "model/audio/aedrv_dummy.h"
#include "model/audio/dsp_fx.h"
#include "model/fx/ae_fx.h"

namespace ae
{

// Kept in step with clkratesstr below: position 1 is 44100 and reads "44K1". The clock parameter
// takes its values from here, so update() can hand its value to the driver directly.
const float Cglobals::clkrates[2] = {48000.0f, 44100.0f};
const char* const Cglobals::clkratesstr[2] = {"48K", "44K1"};
// Short texts fill entries 0 to 6 and long ones 7 to 13, so the card, source 5, has its long text
// at 7 + 5 = 12. The pointers are not const, unlike those of the other text tables, so that this
// entry can be replaced.
const char* Cglobals::clksources[2 * numClockSources] = {
    "INT",      "A",       "B",       "C",       "AES",     "CRD",      "MOD",
    "INTERNAL", "AES50 A", "AES50 B", "AES50 C", "AES/EBU", "EXP CARD", "MODULE",
};
const char* const Cglobals::usbaconfigs[2 * numUsbConfigs] = {
    "2/2", "8/8", "16/16", "32/32", "48/48", "2/2 CH", "8/8 CH", "16/16 CH", "32/32 CH", "48/48 CH",
};
// Position k = 1..33 splits the link's 32 streams into k - 1 downstreams and 33 - k upstreams.
const char* const Cglobals::lkconfigs[2 * numLkConfigs] = {
    "AUTO",           "0/32",           "1/31",           "2/30",           "3/29",
    "4/28",           "5/27",           "6/26",           "7/25",           "8/24",
    "9/23",           "10/22",          "11/21",          "12/20",          "13/19",
    "14/18",          "15/17",          "16/16",          "17/15",          "18/14",
    "19/13",          "20/12",          "21/11",          "22/10",          "23/9",
    "24/8",           "25/7",           "26/6",           "27/5",           "28/4",
    "29/3",           "30/2",           "31/1",           "32/0",           "AUTO",
    "0 OUT / 32 IN",  "1 OUT / 31 IN",  "2 OUT / 30 IN",  "3 OUT / 29 IN",  "4 OUT / 28 IN",
    "5 OUT / 27 IN",  "6 OUT / 26 IN",  "7 OUT / 25 IN",  "8 OUT / 24 IN",  "9 OUT / 23 IN",
    "10 OUT / 22 IN", "11 OUT / 21 IN", "12 OUT / 20 IN", "13 OUT / 19 IN", "14 OUT / 18 IN",
    "15 OUT / 17 IN", "16 OUT / 16 IN", "17 OUT / 15 IN", "18 OUT / 14 IN", "19 OUT / 13 IN",
    "20 OUT / 12 IN", "21 OUT / 11 IN", "22 OUT / 10 IN", "23 OUT / 9 IN",  "24 OUT / 8 IN",
    "25 OUT / 7 IN",  "26 OUT / 6 IN",  "27 OUT / 5 IN",  "28 OUT / 4 IN",  "29 OUT / 3 IN",
    "30 OUT / 2 IN",  "31 OUT / 1 IN",  "32 OUT / 0 IN",
};
// Must keep the order of usbaconfigs: position 2 reads "16/16" and gives 16 here.
const int Cglobals::usbstreams[numUsbConfigs] = {2, 8, 16, 32, 48};

// Rate, source, USB and link parameters get the bits 1, 2, 4 and 8 that update() tests. The
// start-up mute and the port switches get 0, so they trigger none of its branches. The port
// switches hang under two child nodes, which have to be created before the loops that fill them.
Cglobals::Cglobals(ncl::Cnode* parent) : Cnode(parent, "$globals", nullptr, 0)
{
    static const char* const portNames[3] = {"a", "b", "c"};
    static const char* const remoteLabels[3] = {"AES50 A", "AES50 B", "AES50 C"};
    static const char* const syncLabels[3] = {"AES50 A CUST", "AES50 B CUST", "AES50 C CUST"};

    clkrate = own(new ncl::CparFenum(this));
    clkrate->defineFenum("clkrate", "SAMPLE RATE", 1, 2, clkrates, "%.1f", clkratesstr);
    clksrc = enumPar(this, "clksrc", "SYNC SOURCE", 2, numClockSources, clksources, true);
    startmute = boolPar(this, "startmute", "STARTUP MAIN MUTE", 0);
    usbacfg = enumPar(this, "usbacfg", "USB CONFIG", 4, numUsbConfigs, usbaconfigs, true);
    lkcfg = enumPar(this, "lkcfg", "LK CONFIG", 8, numLkConfigs, lkconfigs, true);
    harmt = own(new ncl::Cnode(this, "harmt", "HA REMOTE", 0));
    custsync = own(new ncl::Cnode(this, "custsync", "CUST SYNC", 0));
    for (int i = 0; i < 3; i++) harmtPort[i] = boolPar(harmt, portNames[i], remoteLabels[i], 0);
    for (int i = 0; i < 3; i++) custsyncPort[i] = boolPar(custsync, portNames[i], syncLabels[i], 0);
}

void Cglobals::update(unsigned bits)
{
    // Rate and source travel in one driver call, so a change of either sends both current values.
    // The driver is used without a null test here and must exist before an update arrives, whereas
    // the engine may still be absent.
    if (bits & 3) AEDRV->set_system_clock(clkrate->value, static_cast<Eaudiosync>(clksrc->getPos()));
    // Follows the clock call so that the driver already has the new rate when the dependents
    // recompute. A change of source alone (bits = 2) skips this step.
    if (bits & 1) renotifyRateDependents();
    if (bits & 4)
    {
        const int position = usbacfg->getPos();
        AEDRV->set_usb_mode(position);
        // One position serves twice: the driver gets it unchanged, while the I/O object and the
        // stream counter get the number of streams. Position 3 sends mode 3 to the driver and 32
        // to the other two.
        const int n = usbstreams[position];
        if (AE != nullptr && AE->io != nullptr) AE->io->setUsbStreams(n);
        if (AE != nullptr && AE->stat != nullptr) AE->stat->usbcnt->set(static_cast<float>(n), true, 0);
    }
    if (bits & 8) AEDRV->a2b_bus_reset();
}

// Each owner recomputes its DSP words for the new rate when its parameter is notified. The EQ,
// dynamics, side-chain and crossover blocks, the monitors and the oscillators take their places
// here as they are built.
void Cglobals::renotifyRateDependents()
{
    // Without an engine there is nothing to recompute, and the driver has already been given the
    // rate.
    if (AE == nullptr) return;
    for (Cchannel* strip : AE->strips)
    {
        // Strips may be missing, and a strip may lack its filter, input or delay block, so each is
        // tested before use. Within an existing filter or delay block the parameters are taken as
        // present.
        if (strip == nullptr) continue;
        if (strip->flt != nullptr)
        {
            // The values do not change; notifying is what makes the owner work out its DSP words
            // again, here for the two cut filters and the first slot of the strip's filter block.
            strip->flt->lcf->notify();
            strip->flt->hcf->notify();
            strip->flt->slot[0]->notify();
        }
        if (strip->in != nullptr && strip->in->dly != nullptr) strip->in->dly->notify();
        if (strip->dly != nullptr) strip->dly->dly->notify();
    }
    // The effects have no single parameter to notify, so they are told directly: each DSP effect
    // that exists, then the effects object of the engine.
    for (dsp::Cdsp_fx* fx : AE->dspFx)
        if (fx != nullptr) fx->cfg_samplerate();
    if (AE->fx != nullptr) AE->fx->cfg_samplerate();
}

} // namespace ae
