/*
 * Builds the parameter nodes for the surface's brightness, analyser, operating, GPIO, OSC and
 * global preferences. The constructors create the parameters with key, text, flags and range; the
 * low flag bits are the ones that update() later tests. Clights turns those bits into trigger
 * notifications, while Cconfig answers bit 8 by passing an update on to the strips of the audio
 * engine, so it reaches outside its own subtree through root and AE. Cconfig also creates the
 * lights and analyser nodes as its children.
 */
#include "model/control/ce_config.h"

#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_tagging.h"
#include "model/control/ce_faderarea.h"

#include <cstdio>

namespace ce
{

namespace
{

// Lies above the low 16 bits so that it can be ORed with update bits: unitPercent | 7 is 0x20007
// and still holds bits 1, 2 and 4.
constexpr unsigned unitPercent = 2u << 16;

// Shared by homecol and eqcol, which both pass 9 as the count, so a new colour needs both counts
// raised.
const char* const rtacolstrings[9] = {"RD25", "RD50", "RD75", "AM25", "AM50", "AM75", "BL25", "BL50", "BL75"};

} // namespace

// The low flag bits choose which triggers a level fires: btns with 7 fires all three, rgbleds with
// 2 only trigger2, main with 4 only trigger4.
Clights::Clights(ncl::Cnode* parent) : Cnode(parent, "lights", nullptr, 0)
{
    btns = intPar(this, "btns", "BACKLIGHT", unitPercent | 7, 0, 100);
    leds = intPar(this, "leds", "BTNS/LEDS", unitPercent | 7, 5, 100);
    meters = intPar(this, "meters", "METERS", unitPercent | 7, 0, 100);
    rgbleds = intPar(this, "rgbleds", "COLOR LED", unitPercent | 2, 0, 100);
    chlcds = intPar(this, "chlcds", "SCRIBBLE", unitPercent | 2, 5, 100);
    chlcdctr = intPar(this, "chlcdctr", "SCR CONT", unitPercent | 2, 0, 100);
    chedit = intPar(this, "chedit", "CH STRIP", unitPercent | 1, 5, 100);
    main = intPar(this, "main", "MAIN LCD", 4, 5, 100);
    glow = intPar(this, "glow", "GLOW", unitPercent | 1, 0, 100);
    patch = intPar(this, "patch", "PATCH", unitPercent | 1, 0, 100);
    lamp = intPar(this, "lamp", "LAMP", unitPercent | 1, 0, 100);
    // A null parent and an empty key keep the triggers out of the "lights" subtree; own() takes
    // the pointers instead.
    trigger1 = own(new ncl::CparTrigger(nullptr, "", nullptr, 0));
    trigger2 = own(new ncl::CparTrigger(nullptr, "", nullptr, 0));
    trigger4 = own(new ncl::CparTrigger(nullptr, "", nullptr, 0));
}

// Tests the bits one by one because a single change can carry several: 7 notifies trigger1,
// trigger2 and trigger4 in that order.
void Clights::update(unsigned bits)
{
    if (bits & 1) trigger1->notify();
    if (bits & 2) trigger2->notify();
    if (bits & 4) trigger4->notify();
}

Crtaconfig::Crtaconfig(ncl::Cnode* parent) : Cnode(parent, "rta", "RTA CONFIG", 0)
{
    static const char* const dispstrings[3] = {"OFF", "1/3", "FULL"};
    static const char* const homtapstrings[6] = {"IN", "EQ", "POST", "INPUT", "POST EQ", "POST"};
    static const char* const eqdispstrings[6] = {"OFF", "1/4", "1/3", "1/2", "OVL/3", "OVL"};
    static const char* const eqtapstrings[4] = {"PRE", "POST", "PRE EQ", "POST EQ"};
    static const char* const flttapstrings[4] = {"PRE", "POST", "PRE FLT", "POST FLT"};
    homedisp = enumPar(this, "homedisp", "RTA DISPLAY", 0, 3, dispstrings, false);
    homecol = enumPar(this, "homecol", "RTA COLOR", 0, 9, rtacolstrings, false);
    // With true as the last argument the table holds two texts for each choice, one full set after
    // the other: 3 choices need 6 entries, and choice 1 is "EQ" and "POST EQ".
    hometap = enumPar(this, "hometap", "RTA TAP", 0, 3, homtapstrings, true);
    eqdisp = enumPar(this, "eqdisp", "RTA DISPLAY", 0, 6, eqdispstrings, false);
    eqcol = enumPar(this, "eqcol", "RTA COLOR", 0, 9, rtacolstrings, false);
    cheqtap = enumPar(this, "cheqtap", "RTA TAP", 0, 2, eqtapstrings, true);
    chflttap = enumPar(this, "chflttap", "RTA TAP", 0, 2, flttapstrings, true);
}

Cconfig::Cconfig(ncl::Cnode* parent) : Cnode(parent, "cfg", nullptr, 0)
{
    static const char* const soffdrstrings[4] = {"L/C", "ALL", "LEFT/CNTR", "ALL"};
    static const char* const sofbuttonstrings[3] = {"AUTO", "ON", "FLASH"};
    static const char* const dblclickstrings[3] = {"OFF", "HOME", "BUSFX"};
    static const char* const usrmodestrings[4] = {"BUS", "CC", "BUS SEND", "CUSTOM"};
    static const char* const cscmodestrings[4] = {"BUS", "DCA", "MAIN", "USER"};
    static const char* const rackmodestrings[6] = {"CH", "MGRP", "CC", "USB", "SD-A", "SD-B"};

    lights = own(new Clights(this));
    rta = own(new Crtaconfig(this));
    // The one preference created here with an update bit; 8 is what update() tests for.
    muteovr = boolPar(this, "muteovr", "MUTEGROUP/SIP OVERRIDE", 8);
    soloexcl = boolPar(this, "soloexcl", "EXCL SOLO", 0);
    selfsolo = boolPar(this, "selfsolo", "SOLO->SEL", 0);
    solofsel = boolPar(this, "solofsel", "SEL->SOLO", 0);
    sof2solo = boolPar(this, "sof2solo", "BUSSOF->SOLO", 0);
    sfdr2solo = boolPar(this, "sfdr2solo", "SENDFDR->SOLO", 0);
    layerlinkl = boolPar(this, "layerlinkl", "LAYERLINK_L", 0);
    layerlinkr = boolPar(this, "layerlinkr", "LAYERLINK_R", 0);
    autoview = boolPar(this, "autoview", "AUTO VIEW", 0);
    csctouch = boolPar(this, "csctouch", "CSC TOUCH SEL", 0);
    for (int a = 0; a < numAreas; a++)
    {
        // The key goes into a member buffer because it has to outlive this loop. Its 16 bytes hold
        // "autosel_" and up to 7 more characters; snprintf cuts anything longer, and two names cut
        // alike would give the same key.
        std::snprintf(autoselKeys[a], sizeof autoselKeys[a], "autosel_%s", CfaderAreas::areaidxstrings[a]);
        autosel[a] = boolPar(this, autoselKeys[a], nullptr, 0);
    }
    fdrbanking = boolPar(this, "fdrbanking", "FADER PAGING", 0);
    fdrscrnlink = boolPar(this, "fdrscrnlink", "FADER/SCREEN LAYER LINK", 0);
    soffdr = enumPar(this, "soffdr", "SOF FADERS", 0, 2, soffdrstrings, true);
    sofbutton = enumPar(this, "sofbutton", "SOF BUTTON", 0, 3, sofbuttonstrings, false);
    sofframe = boolPar(this, "sofframe", "SOF FRAME", 0);
    sofmode = boolPar(this, "sofmode", "SOF MODE", 0);
    seldblclick = enumPar(this, "seldblclick", "SEL DOUBLE CLICK", 0, 3, dblclickstrings, false);
    usrmode = enumPar(this, "usrmode", "USER BTN MODE", 0, 2, usrmodestrings, true);

    // Serves as the next free slot and, at the end, as the number of choices given to enumPar, so
    // table and count agree.
    int n = 0;
    // Formats into the slot's own 8 bytes and points the table at them. Nothing checks the bounds:
    // both arrays have exactly 93 entries and must grow with an added strip.
    auto addStrip = [&](const char* fmt, int number)
    {
        std::snprintf(mfdrTexts[n], sizeof mfdrTexts[n], fmt, number);
        mfdrTable[n] = mfdrTexts[n];
        n++;
    };
    // The order fixes the position of each choice, so an insertion shifts those after it: OFF 0,
    // MAIN 1..4, MTX 5..12, DCA 13..28, CH 29..68, AUX 69..76, BUS 77..92. The sum 1 + 4 + 8 + 16
    // + 40 + 8 + 16 is 93.
    addStrip("OFF", 0);
    for (int i = 1; i <= 4; i++) addStrip("MAIN.%d", i);
    for (int i = 1; i <= 8; i++) addStrip("MTX.%d", i);
    for (int i = 1; i <= 16; i++) addStrip("DCA.%d", i);
    for (int i = 1; i <= 40; i++) addStrip("CH.%d", i);
    for (int i = 1; i <= 8; i++) addStrip("AUX.%d", i);
    for (int i = 1; i <= 16; i++) addStrip("BUS %d", i);
    mfdr = enumPar(this, "mfdr", "MAIN FADER", 0, n, mfdrTable, false);

    mfdrkeep = boolPar(this, "mfdrkeep", "KEEP MAIN FADER", 0);
    cscmode = enumPar(this, "cscmode", "CSC MODE", 0, 4, cscmodestrings, false);
    rackmode = enumPar(this, "rackmode", "RACK MODE", 0, 6, rackmodestrings, false);
    busspill = boolPar(this, "busspill", "BUS SPILL", 0);
    mainspill = boolPar(this, "mainspill", "MAIN SPILL", 0);
    mtxspill = boolPar(this, "mtxspill", "MATRIX SPILL", 0);
    dcaspill = boolPar(this, "dcaspill", "DCA SPILL", 0);
    dcacc = boolPar(this, "dcacc", "DCA AS CC", 0);
    showfdr = boolPar(this, "showfdr", "SHOW FADER VAL", 0);
}

// Does nothing without bit 8 or while root or AE is null. Empty strip slots and strips without
// tags are skipped; the others get update code 0x80 through root.
void Cconfig::update(unsigned bits)
{
    if (!(bits & 8) || root == nullptr || AE == nullptr) return;
    for (ae::Cchannel* strip : AE->strips)
        if (strip != nullptr && strip->tags != nullptr) root->upd_notify(strip->tags, 0x80);
}

Cglobals::Cglobals(ncl::Cnode* parent) : Cnode(parent, "$globals", nullptr, 0)
{
    static const char* const fdrresstrings[3] = {"NORM", "FINE", "AUTO"};
    static const char* const fdrspdstrings[3] = {"SLOW", "MED", "FAST"};
    static const char* const tapflashstrings[3] = {"OFF", "8X", "ON"};
    static const char* const filesortstrings[4] = {"NAME", "TYPE", "0->9", "9->0"};

    fdrsel = boolPar(this, "fdrsel", "TOUCH FADER SELECT", 0);
    fdrres = enumPar(this, "fdrres", "TOUCH FADER RES", 0, 3, fdrresstrings, false);
    fdrspd = enumPar(this, "fdrspd", "FADER SPEED", 0, 3, fdrspdstrings, false);
    mousetchdis = boolPar(this, "mousetchdis", "MOUSE DISABLES TOUCH", 0x10);
    mousespd = linPar(this, "mousespd", "MOUSE SPEED", 0, 0.1f, 2.0f, 0.01f, "%.2f", 0.0f);
    // Starts at normal speed inside the range 0.1 to 2.0.
    mousespd->set(1.0f);
    tapflash = enumPar(this, "tapflash", "TAP FLASH", 0, 3, tapflashstrings, false);
    srcdisp = boolPar(this, "srcdisp", "SRC DISPLAY", 0);
    lockmtr = boolPar(this, "lockmtr", "SHOW METER PAGE WHEN LOCKED", 0);
    showscene = boolPar(this, "showscene", "ALWAYS SHOW ACTIVE SCENE", 0);
    cf_load = boolPar(this, "cf_load", "CONFIRM LIBRARY LOAD", 0);
    // Both library confirmations start switched on; the other switches of this node get no
    // explicit start value.
    cf_load->setInt(1);
    cf_upd = boolPar(this, "cf_upd", "CONFIRM LIBRARY UPDATE", 0);
    cf_upd->setInt(1);
    cf_flip = boolPar(this, "cf_flip", "FLIP DISPLAY", 0);
    filesort = enumPar(this, "filesort", "FILE ORDER", 0, 4, filesortstrings, false);
    noautosave = boolPar(this, "$noautosave", "NO AUTOSAVE", 0);
    savenow = own(new ncl::CparTrigger(this, "$savenow", "SAVE NOW", 8));
    touchctl = intPar(this, "$touchctl", "TOUCH CONTROL", 0, 0, 2);
}

void Cglobals::update(unsigned) {}

// The argument counts from 0 but the node id from 1: number 2 becomes child 3 of the parent, while
// port keeps 2.
Cgpiocfg::Cgpiocfg(ncl::Cnode* parent, int number) : Cnode(parent, number + 1, nullptr, 0), port(number)
{
    static const char* const modestrings[12] = {"TGLNO",   "TGLNC",   "INNO",     "INNC",
                                                "OUTNO",   "OUTNC",   "TGL N.O.", "TGL N.C.",
                                                "IN N.O.", "IN N.C.", "OUT N.O.", "OUT N.C."};
    // Six modes with two texts each: position 0 is "TGLNO" and "TGL N.O.", six entries apart.
    mode = enumPar(this, "mode", "MODE", 0, 6, modestrings, true);
    state = boolPar(this, "$state", "STATE", ncl::F_READONLY);
    gpstate = boolPar(this, "gpstate", "GPIO STATE", 0);
}

Cosccontrol::Cosccontrol(ncl::Cnode* parent) : Cnode(parent, "osc", "OPEN SOUND CONTROL", 0)
{
    ronly = boolPar(this, "ronly", "READ ONLY", 0);
}

} // namespace ce
