/*
 * Builds the console-wide configuration branch and passes its changes on to the nodes they affect.
 * The Caeconfig constructor creates the monitor, solo, analyser, meter, talkback and automix nodes
 * beneath itself, and each constructor defines its parameters with ranges, label tables and an
 * update mask. The update methods here send nothing to the DSP themselves: they find the engine
 * from the top of the tree and queue updates on strip tags or inserts. Without an engine that
 * queuing is skipped.
 */
#include "model/audio/ae_config.h"

#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_insert.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/ae_tagging.h"
#include "model/audio/ae_types.h"
#include "model/audio/midi_surfaces.h"

namespace ae
{

// Two runs of four labels for the same four positions, so position 2 reads "2-3" or "1 > 2-3". A
// new position needs an entry in both runs.
const char* const Caeconfig::mainlinkstr[8] = {"OFF", "2",     "2-3",     "2-4",
                                               "OFF", "1 > 2", "1 > 2-3", "1 > 2-4"};
// Shared by the analyser and scope taps. The position is the index, and scopeTaps cuts the list by
// length, so reordering or inserting entries changes what existing positions mean.
const char* const Crtacfg::tapstrings[15] = {"IN",     "POST",   "FILT",    "PREEQ", "POSTEQ",
                                             "PREFDR", "GATEK",  "DYNK",    "DYNXO", "PRETAP",
                                             "SOLO",   "MON.PH", "MON.SPK", "FXIN",  "FXOUT"};
const char* const Crtacfg::decaystrings[3] = {"SLOW", "MED", "FAST"};
const char* const Crtacfg::detectorstrings[3] = {"PEAK", "RMS", "AVG"};
// Paired by index with rtarangestr: entry 0 is 30.0 and "30 dB". Change both tables together.
const float Crtacfg::rtaranges[2] = {30.0f, 60.0f};
const char* const Crtacfg::rtarangestr[2] = {"30 dB", "60 dB"};
const char* const Cmetercfg::Cmetering::sfcmtrstrings[4] = {"PRE", "POST", "PRE FDR", "POST FDR"};
const char* const Cmetercfg::mainmtrstrings[15] = {"MAIN.1", "MAIN.2", "MAIN.3", "MAIN.4",  "MTX.1",
                                                   "MTX.2",  "MTX.3",  "MTX.4",  "MTX.5",   "MTX.6",
                                                   "MTX.7",  "MTX.8",  "MON.PH", "MON.SPK", "SEL_CH"};
const char* const Cmetercfg::mainposstrings[3] = {"AUTO", "PRE", "POST"};

namespace
{
// Limits scopetap to positions 0 to 12, ending at "MON.SPK"; the two FX taps at the end are left
// out. The "$scopetap" parameter takes all 15.
constexpr int scopeTaps = 13;
} // namespace

Cmondly::Cmondly(ncl::Cnode* monitor, int index) : Cnode(monitor, "dly", "DELAY", 0), monitorIndex(index)
{
    on = boolPar(this, "on", "DELAY", 0);
    m = linPar(this, "m", "DIST", ncl::U_M, 0.1f, 100.0f, 0.1f, "%.1f", 0.0f);
}

Crtacfg::Crtacfg(ncl::Cnode* cfg) : Cnode(cfg, "rta", "RTA CONFIG", 0)
{
    // The source starts at 1 here, while rtasrc below also accepts 0, so a value copied from there
    // can fall outside this range.
    src = intPar(this, "$src", "SOURCE", 0x01, 1, 76);
    tap = enumPar(this, "$tap", "SRC TAP", 0x01, 15, tapstrings, false);
    dec = enumPar(this, "$dec", "DECAY", 0x02, 3, decaystrings, false);
    // Offers only the first two detectors; rtadet and eqdet take all three, so their position 2,
    // "AVG", has no counterpart here.
    det = enumPar(this, "$det", "DETECTOR", 0x02, 2, detectorstrings, false);
    rtasrc = intPar(this, "rtasrc", "SOURCE", 0, 0, 76);
    rtatap = enumPar(this, "rtatap", "SRC TAP", 0, 15, tapstrings, false);
    // The analyser and the EQ graphs' display settings share their definitions.
    ncl::CparEnum** decays[2] = {&rtadecay, &eqdecay};
    ncl::CparEnum** detectors[2] = {&rtadet, &eqdet};
    ncl::CparFenum** ranges[2] = {&rtarange, &eqrange};
    ncl::CparLinFloat** gains[2] = {&rtagain, &eqgain};
    ncl::CparBool** autos[2] = {&rtaauto, &eqauto};
    static const char* const names[2][5] = {{"rtadecay", "rtadet", "rtarange", "rtagain", "rtaauto"},
                                            {"eqdecay", "eqdet", "eqrange", "eqgain", "eqauto"}};
    // Pass 0 fills the analyser's members and pass 1 the EQ graphs'. The pointer tables and the
    // rows of names must keep that same order, or a parameter would be stored under the other
    // one's member.
    for (int k = 0; k < 2; ++k)
    {
        *decays[k] = enumPar(this, names[k][0], "DECAY", 0, 3, decaystrings, false);
        *detectors[k] = enumPar(this, names[k][1], "DETECTOR", 0, 3, detectorstrings, false);
        *ranges[k] = own(new ncl::CparFenum(this));
        (*ranges[k])->defineFenum(names[k][2], "RANGE", ncl::U_DB, 2, rtaranges, "%.0f", rtarangestr);
        *gains[k] = linPar(this, names[k][3], "GAIN", ncl::U_DB, -5.0f, 50.0f, 1.0f, "%.0f", 0.0f);
        *autos[k] = boolPar(this, names[k][4], "AUTO GAIN", 0);
    }
    freeze = boolPar(nullptr, "$freeze", "FREEZE", 0);
}

Cmetercfg::Cmetering::Cmetering(ncl::Cnode* mtr, const char* name) : Cnode(mtr, name, nullptr, 0)
{
    static const char* const names[5] = {"in", "bus", "main", "mtx", "dca"};
    static const char* const longNames[5] = {"CH MTR", "BUS MTR", "MAIN MTR", "MTX MTR", "DCA MTR"};
    // Each choice has two positions, although the table holds four labels: a short pair followed
    // by a long pair. The named members below are aliases into this array, so names, longNames and
    // the aliases must stay in the same order.
    for (int i = 0; i < 5; ++i) all[i] = enumPar(this, names[i], longNames[i], 0, 2, sfcmtrstrings, true);
    in = all[0];
    bus = all[1];
    main = all[2];
    mtx = all[3];
    dca = all[4];
}

Cmetercfg::Cmetercfg(ncl::Cnode* cfg) : Cnode(cfg, "mtr", "METER CONFIG", 0)
{
    dscopesrc = intPar(this, "$scopesrc", "SCOPE SOURCE", 0x01, 1, 76);
    dscopetap = enumPar(this, "$scopetap", "SCOPE SRC TAP", 0x01, 15, Crtacfg::tapstrings, false);
    scopesrc = intPar(this, "scopesrc", "SCOPE SOURCE", 0, 0, 76);
    scopetap = enumPar(this, "scopetap", "SCOPE SRC TAP", 0, scopeTaps, Crtacfg::tapstrings, false);
    // Two independent sets of the same five choices, told apart only by node name.
    mtrsfc = own(new Cmetering(this, "mtrsfc"));
    mtrpage = own(new Cmetering(this, "mtrpage"));
    mainmtr = enumPar(this, "mainmtr", "MAIN MTR SRC", 0, 15, mainmtrstrings, false);
    mainpos = enumPar(this, "mainpos", "MAIN MTR POS", 0, 3, mainposstrings, false);
}

Cautomix::Cautomix(ncl::Cnode* cfg) : Cnode(cfg, "amix", nullptr, 0)
{
    x = boolPar(this, "x", "X ENABLE", 0);
    y = boolPar(this, "y", "Y ENABLE", 0);
    // Both groups start enabled.
    x->setPos(1);
    y->setPos(1);
}

// Every automix insert sends its configuration again with the new enables.
void Cautomix::update(unsigned)
{
    if (CaudioEngine* engine = engineOf(treeTop(this)))
        for (int c = 0; c < inputChannels; ++c)
        {
            // Position 0 of the insert's mode is skipped, so only channels with an insert mode
            // selected are queued. The loop covers the first inputChannels entries of strips.
            Cinsert* ins = engine->strips[c]->postins;
            if (ins->mode->getPos() > 0) queueUpdate(ins, 0x04);
        }
    // This part runs even when no engine was found. The surfaces object and each slot in it may be
    // null, so both are tested.
    if (MidiSurfaces* surfaces = midiCom.load())
        for (TavixStatus* surface : surfaces->tavix)
            if (surface != nullptr) surface->set_transportleds();
}

Caeconfig::Caeconfig() : Cnode(nullptr, "cfg", nullptr, 0)
{
    // The masks 0x02 and 0x01 given to these two parameters are the bits that update tests; change
    // them in both places.
    mainlink = enumPar(this, "mainlink", "MAIN LINK", 0x02, 4, mainlinkstr, true);
    dcamgrp = boolPar(this, "dcamgrp", "DCA MUTEGROUPS", 0x01);
    // A plain grouping node, so the two monitors are children of "mon" and not of "cfg" directly.
    monNode = own(new ncl::Cnode(this, "mon", "MONITORS", 0));
    for (int m = 0; m < 2; ++m) mon[m] = own(new Cmoncfg(monNode, m));
    solo = own(new Csolocfg(this));
    rta = own(new Crtacfg(this));
    mtr = own(new Cmetercfg(this));
    talk = own(new Ctalkback(this));
    amix = own(new Cautomix(this));
}

void Caeconfig::update(unsigned bits)
{
    CaudioEngine* engine = engineOf(treeTop(this));
    if (engine == nullptr) return;
    // The DCA mute group switch concerns every strip's tags, whereas the main link below concerns
    // only the mains. Both bits can arrive in one call, so they are tested separately.
    if (bits & 0x01)
        for (Cchannel* s : engine->strips) queueUpdate(s->tags, 0x80);
    if (bits & 0x02)
        for (Cchannel* m : engine->mains) queueUpdate(m->tags, 0x80);
}

} // namespace ae
