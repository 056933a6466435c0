/*
 * Builds the parameters of the expansion card slot: card type and version, the two-slot SD
 * recorder under "vlive" and the MADI card under "vmadi". Ccards creates each parent node first
 * and passes it down, and every block hangs its own parameters below the node it receives. The
 * code reacts to no changes; it fixes names, ranges, texts and a few start values. The text tables
 * are tied to the position counts given to enumPar, so a table and its count must change together.
 */
#include "model/audio/ae_cards.h"

namespace ae
{

// Two positions with a short and a long text each: position 1 is "PAR" and, at index 2 + 1,
// "PARALLEL". Tables passed to enumPar with true follow this layout; those passed with false have
// one text per position.
const char* const Cvexolive_common::sdlinkstrings[4] = {"IND", "PAR", "INDIVIDUAL", "PARALLEL"};
const char* const Cvexolive_common::batterystrings[3] = {"NONE", "GOOD", "LOW"};
const char* const Cvexolive_common::autosrcstrings[6] = {"OFF", "1", "2", "OFF", "SD-CARD 1", "SD-CARD 2"};
const char* const Cvexolive_common::autocfgstrings[3] = {"KEEP", "MAIN", "ALT"};

// Same order as the state texts of the status block, so a position means the same in the command
// and in the reported state.
const char* const Cvexolive_ctl::controlstrings[4] = {"STOP", "PPAUSE", "PLAY", "REC"};

// The recording choice and the "tracks" status list 32, 16 and 8 in the same order, so their
// positions can be compared directly.
const char* const Cvexolive_cfg::rectracksstrings[6] = {"32", "16", "8", "32 CH", "16 CH", "8 CH"};
const char* const Cvexolive_cfg::playmodestrings[3] = {"PLAY", "A->B", "LOOP"};

const char* const Cvexolive_stat::statestrings[4] = {"STOP", "PPAUSE", "PLAY", "REC"};
const char* const Cvexolive_stat::sdstatestrings[5] = {"NONE", "READY", "PROTECT", "ERASE", "ERROR"};
const char* const Cvexolive_stat::tracksstrings[6] = {"32", "16", "8", "32 CH", "16 CH", "8 CH"};
const char* const Cvexolive_stat::sratestrings[2] = {"44.1", "48"};

// Five short texts, then the five long ones; position 3 is "SFP1/2" and, at index 5 + 3, "SFP 1/2
// RED".
const char* const Cvexomadi::modestrings[10] = {"SFP1",        "SFP2",         "BNC",        "SFP1/2",
                                                "SFP1/BNC",    "SFP SLOT 1",   "SFP SLOT 2", "BNC",
                                                "SFP 1/2 RED", "SFP 1/BNC RED"};

// The long text of a type sits five places after its short one: type 3 is "VMADI" and "VEXO MADI".
const char* const Ccards::cardtypestrings[10] = {"NONE",      "VLIVE",    "VDANTE",    "VMADI",
                                                 "VDWSG",     "NO CARD",  "VEXO LIVE", "VEXO DANTE",
                                                 "VEXO MADI", "VEXO DWSG"};
// The rows follow the positions of "$type", so a new card type needs a row at the same index. Each
// pair has the input name first, whereas CaudioEngine::setCardName takes the output name before
// the input name.
const char* const Ccards::cardionames[5][2] = {{"", ""},
                                               {"VLIVE PLAY", "VLIVE REC"},
                                               {"VDANTE IN", "VDANTE OUT"},
                                               {"VMADI IN", "VMADI OUT"},
                                               {"VDWSG IN", "VDWSG OUT"}};

namespace
{
// The longest session: 100 hours in ms.
constexpr float maxTimeMs = 3.6e8f;
} // namespace

// The slot number is kept counting from 0, while the tree node above this block is named from 1.
Cvexolive_ctl::Cvexolive_ctl(ncl::Cnode* parent, int slot_) : Cnode(parent, "$ctl", nullptr, 0), slot(slot_)
{
    control = enumPar(this, "control", nullptr, 0, 4, controlstrings, false);
    opensession = intPar(this, "opensession", nullptr, 0, 0, 100);
    editmarker = intPar(this, "editmarker", nullptr, 0, 0, 100);
    // The upper limit is 101 here, one more than for the other marker and session commands.
    gotomarker = intPar(this, "gotomarker", nullptr, 0, 0, 101);
    deletemarker = intPar(this, "deletemarker", nullptr, 0, 0, 100);
    deletesession = intPar(this, "deletesession", nullptr, 0, 0, 100);
    stime = linPar(this, "stime", nullptr, ncl::U_MS, 0.0f, maxTimeMs, 1.0f, "%.0f", 0.0f);
    namesession = strPar(this, "namesession", nullptr, 0, 19);
    setmarker = own(new ncl::CparTrigger(this, "setmarker", nullptr, 0));
    formatsdcard = own(new ncl::CparTrigger(this, "formatsdcard", nullptr, 0));
}

Cvexolive_cfg::Cvexolive_cfg(ncl::Cnode* parent, int slot_) : Cnode(parent, "cfg", nullptr, 0), slot(slot_)
{
    rectracks = enumPar(this, "rectracks", "REC TRACKS", 0, 3, rectracksstrings, true);
    playmode = enumPar(this, "playmode", "PLAY MODE", 0, 3, playmodestrings, false);
}

Cvexolive_stat::Cvexolive_stat(ncl::Cnode* parent, int slot_)
    : Cnode(parent, "$stat", nullptr, 0), slot(slot_)
{
    state = enumPar(this, "state", "STATE", 0, 4, statestrings, false);
    etime = linPar(this, "etime", "POSITION", 0, 0.0f, maxTimeMs, 10.0f, "%t", 0.0f);
    sdfree = linPar(this, "sdfree", "SD FREE", 0, 0.0f, maxTimeMs, 10.0f, "%t", ncl::Cpar::noDefault);
    sdsize = intPar(this, "sdsize", "SD SIZE", 0, 0, 1024);
    sdstate = enumPar(this, "sdstate", "SD STATE", 0, 5, sdstatestrings, false);
    // The 101 given to the three lists matches the 101 values of the range 0..100 used by the
    // counts and positions below; keep them in step.
    sessionlist = own(new Cstringlist(this, "sessionlist", ncl::F_READONLY, 101, 24));
    markerlist = own(new Cstringlist(this, "markerlist", ncl::F_READONLY, 101, 16));
    snamelist = own(new Cstringlist(this, "snamelist", ncl::F_READONLY, 101, 20));
    sessions = intPar(this, "sessions", "SESSION COUNT", ncl::F_FORCENOTIFY, 0, 100);
    markers = intPar(this, "markers", "MARKER COUNT", 0, 0, 100);
    // Unlike "etime", which has a default of 0, the session length, the free time and the start
    // and stop times are given noDefault.
    sessionlen =
        linPar(this, "sessionlen", "SESSIONLEN", 0, 0.0f, maxTimeMs, 10.0f, "%t", ncl::Cpar::noDefault);
    sessionpos = intPar(this, "sessionpos", "POSITION", 0, 0, 100);
    markerpos = intPar(this, "markerpos", "POSITION", 0, 0, 100);
    tracks = enumPar(this, "tracks", "TRACKS", 0, 3, tracksstrings, true);
    rate = enumPar(this, "rate", "SRATE", 0, 2, sratestrings, false);
    linkedpos = intPar(this, "linkedpos", "POSITION", 0, 0, 100);
    start = linPar(this, "start", "START", 0, 0.0f, maxTimeMs, 10.0f, "%t", ncl::Cpar::noDefault);
    stop = linPar(this, "stop", "STOP", 0, 0.0f, maxTimeMs, 10.0f, "%t", ncl::Cpar::noDefault);
    errormessage = strPar(this, "errormessage", "SD ERROR MESSAGE", 0, 32);
    errorcode = intPar(this, "errorcode", "SD ERROR CODE", 0, 0, 34);
}

Cvexomadi::Cvexomadi(ncl::Cnode* parent) : Cnode(parent, "vmadi", nullptr, 0)
{
    mode = enumPar(this, "mode", "MODE", 0, 5, modestrings, true);
    rxclock = boolPar(this, "rxclock", "USE RX CLOCK FOR TX", 0);
    sfp1stat = intPar(this, "$sfp1stat", "SFP 1 STATUS", 0, 0, 2);
    sfp2stat = intPar(this, "$sfp2stat", "SFP 2 STATUS", 0, 0, 2);
    bncstat = intPar(this, "$bncstat", "BNC STATUS", 0, 0, 2);
}

// The blocks of both card kinds are built whatever "$type" says, so code may use their pointers
// without looking at the type first.
Ccards::Ccards() : Cnode(nullptr, "cards", "EXPANSION CARDS", 0)
{
    type = enumPar(this, "$type", "CARD TYPE", 0, 5, cardtypestrings, true);
    ver = strPar(this, "$ver", "CARD VERSION", 0, 32);
    // These three are made without a parent, so they are reached through the members and not
    // through the "cards" node. Only rxfifo is given a start value of 1.
    sync = boolPar(nullptr, "sync", nullptr, 0);
    rxfifo = boolPar(nullptr, "rxfifo", nullptr, 0);
    rxfifo->setInt(1);
    txfifo = boolPar(nullptr, "txfifo", nullptr, 0);

    auto* vlive = own(new ncl::Cnode(this, "vlive", nullptr, 0));
    // A reference, so the assignments below fill the member itself. The shared settings have no
    // node of their own: they sit directly under "vlive", next to the two slot nodes.
    Cvexolive_common& c = vlivecommon;
    c.sdlink = enumPar(vlive, "sdlink", "PARALLEL MODE", 0, 2, Cvexolive_common::sdlinkstrings, true);
    c.actlink = enumPar(vlive, "$actlink", "LINKED", 0, 2, Cvexolive_common::sdlinkstrings, true);
    c.battstate =
        enumPar(vlive, "$battstate", "BATTERY STATE", 0, 3, Cvexolive_common::batterystrings, false);
    c.autoin = enumPar(vlive, "autoin", "AUTO INPUT SELECT", 0, 3, Cvexolive_common::autosrcstrings, true);
    c.meters = boolPar(vlive, "meters", "SHOW METERS", 0);
    c.meters->setInt(1);
    c.auto_stop =
        enumPar(vlive, "auto_stop", "[ STOP ]  INPUT", 0, 3, Cvexolive_common::autocfgstrings, false);
    c.auto_play =
        enumPar(vlive, "auto_play", "[ PLAY ]  INPUT", 0, 3, Cvexolive_common::autocfgstrings, false);
    c.auto_rec =
        enumPar(vlive, "auto_rec", "[ RECORD ]  INPUT", 0, 3, Cvexolive_common::autocfgstrings, false);
    // Index s counts from 0 in the arrays and in the blocks, but the node is named s + 1:
    // ctl[0]->control is vlive, 1, "$ctl", "control" in the tree.
    for (int s = 0; s < 2; s++)
    {
        // The slot node has to exist before the three blocks, which take it as their parent.
        auto* slot = own(new ncl::Cnode(vlive, s + 1, nullptr, 0));
        ctl[s] = own(new Cvexolive_ctl(slot, s));
        config[s] = own(new Cvexolive_cfg(slot, s));
        status[s] = own(new Cvexolive_stat(slot, s));
    }
    vmadi = own(new Cvexomadi(this));
}

} // namespace ae
