#include "model/audio/ae_source.h"

#include "model/audio/ae_tagging.h"

#include <cstdio>

namespace ae
{

const char* const Csource::modestrings[6] = {"M", "ST", "M/S", "MONO", "STEREO", "MID/SIDE"};

const char* Csource::grpnamestrings[2 * numGroups] = {
    "OFF",    "LCL",        "AUX",        "A",           "B",          "C",         "LK",
    "USB",    "CRD",        "MOD",        "PLAY",        "AES",        "USR",       "OSC",
    "BUS",    "MAIN",       "MTX",        "SEND",        "MON",        "OFF",       "LOCAL IN",
    "AUX IN", "AES50 A",    "AES50 B",    "AES50 C",     "LK CONNECT", "USB AUDIO", "EXP CARD",
    "MODULE", "USB PLAYER", "AES/EBU IN", "USER SIGNAL", "OSCILLATOR", "BUS",       "MAIN",
    "MATRIX", "FX SEND",    "MONITOR",
};

const char* Csource::grpnamestrings_ch[2 * numChannelGroups] = {
    "OFF",        "LCL",         "AUX",        "A",         "B",        "C",      "LK",
    "USB",        "CRD",         "MOD",        "PLAY",      "AES",      "USR",    "OSC",
    "BUS",        "MAIN",        "MTX",        "OFF",       "LOCAL IN", "AUX IN", "AES50 A",
    "AES50 B",    "AES50 C",     "LK CONNECT", "USB AUDIO", "EXP CARD", "MODULE", "USB PLAYER",
    "AES/EBU IN", "USER SIGNAL", "OSCILLATOR", "BUS",       "MAIN",     "MATRIX",
};

const char* const Csource::grpnamestrings_rtn[2 * numReturnGroups] = {
    "OFF",     "LCL",     "AUX",        "A",         "B",        "C",        "LK",         "USB",
    "CRD",     "MOD",     "PLAY",       "AES",       "OFF",      "LOCAL IN", "AUX IN",     "AES50 A",
    "AES50 B", "AES50 C", "LK CONNECT", "USB AUDIO", "EXP CARD", "MODULE",   "USB PLAYER", "AES/EBU IN",
};

const char* const Csource::grpnamestrings_path[numGroups] = {
    "",     "LCL", "AUX", "A",   "B",    "C",     "LK",   "USB",   "CRD",  "MOD",
    "PLAY", "AES", "USR", "OSC", "$BUS", "$MAIN", "$MTX", "$SEND", "$MON",
};

const int Csource::grpcmax[numGroups] = {1, 24, 8, 48, 48, 48, 32, 48, 64, 64, 4, 2, 56, 2, 32, 8, 16, 32, 4};

int Csource::grpcreal[numGroups] = {1, 8, 8, 48, 48, 48, 32, 48, 64, 64, 4, 2, 56, 2, 32, 8, 16, 32, 4};

const int Csource::grpoffset[numGroups + 1] = {0,   1,   25,  33,  81,  129, 177, 209, 257, 321,
                                               385, 389, 391, 447, 449, 481, 489, 505, 537, 541};

namespace
{
constexpr unsigned modeCode = 0x4;
constexpr unsigned gainCode = 0x1;
constexpr unsigned phantomCode = 0x2;
constexpr unsigned muteCode = 0x80;
constexpr unsigned smuteCode = 0x100;
constexpr unsigned polCode = 0x200;
constexpr unsigned rmtCode = 0x400;
constexpr unsigned ractCode = 0x800;
constexpr unsigned haCode = 0x1000;

const char* const harmtstrings[4] = {"OFF", "AES A", "AES B", "AES C"};
} // namespace

Csource::Csource() : Cnode(nullptr, 1, nullptr, 0), internal(true)
{
    addCommon(true, 0);
    mode->setPos(0, true);
    usage = boolPar(nullptr, "usage", nullptr, 0);
}

Csource::Csource(int id_, ncl::Cnode* group, int grp_, int index_, int rtrIn_, const char* text, int number,
                 int iconNumber, int colour)
    : Cnode(group, index_ + 1, nullptr, 0), id(id_), grp(grp_), grpIndex(index_), internal(true)
{
    addCommon(true, 0);
    usage = boolPar(nullptr, "usage", nullptr, 0);
    mode->setPos(1, true);
    char shown[24];
    if (number > 0)
        std::snprintf(shown, sizeof shown, "%s %d", text, number);
    else if (number < 0)
        std::snprintf(shown, sizeof shown, "%s %c", text, static_cast<char>(64 - number));
    else
        std::snprintf(shown, sizeof shown, "%s", text);
    name->setString(shown, -1, true);
    icon->set(static_cast<float>(iconNumber), true);
    col->set(static_cast<float>(colour), true);
    setRouterInputs(rtrIn_, rtrIn_ & ~1, rtrIn_ | 1);
}

Csource::Csource(int id_, ncl::Cnode* group, int grp_, int index_, int rtrIn_, int haType)
    : Cnode(group, index_ + 1, nullptr, 0), id(id_), grp(grp_), grpIndex(index_)
{
    mode = enumPar(this, "mode", "MODE", modeCode, 3, modestrings, true);
    addHeadAmp(true);
    mute = boolPar(this, "mute", "MUTE", muteCode);
    pol = boolPar(this, "pol", "POLARITY", polCode);
    addCommon(false, 0);
    ha = intPar(this, "$ha", "HA TYPE", haCode, 0, 6);
    rmt = enumPar(this, "rmt", "HA REMOTE", rmtCode, 4, harmtstrings, false);
    ract = boolPar(this, "$ract", "ACT REMOTE", ractCode);
    rdest = strPar(this, "$rdest", "REMOTE SRC", 0, 7);
    rcvc = boolPar(this, "rcvc", "RCV CUSTOMIZATION", 0);
    smute = intPar(this, "$mute", nullptr, smuteCode, 0, 2);
    usage = boolPar(nullptr, "usage", nullptr, 0);
    setHAtype(haType);
    setRouterInputs(rtrIn_, rtrIn_, rtrIn_);
}

Csource::Csource(int id_, ncl::Cnode* group, int grp_, int index_, int rtrIn_, bool withOsc)
    : Cnode(group, index_ + 1, nullptr, 0), id(id_), grp(grp_), grpIndex(index_)
{
    mode = enumPar(this, "mode", "MODE", modeCode | (withOsc ? ncl::F_READONLY : 0u), 3, modestrings, true);
    mute = boolPar(this, "mute", "MUTE", muteCode);
    if (!withOsc) pol = boolPar(this, "pol", "POLARITY", polCode);
    addCommon(false, 0);
    smute = intPar(this, "$mute", nullptr, smuteCode, 0, 2);
    usage = boolPar(nullptr, "usage", nullptr, 0);
    addHeadAmp(false);
    setRouterInputs(rtrIn_, rtrIn_, rtrIn_);
}

void Csource::addCommon(bool withMode, unsigned code)
{
    if (withMode) mode = enumPar(this, "mode", "MODE", code, 3, modestrings, true);
    col = intPar(this, "col", "COLOR", 0x20, 1, 18);
    name = strPar(this, "name", "NAME", 0x8, 16);
    icon = intPar(this, "icon", "ICON", 0x10, 0, 999);
    tags = own(new CparTag(this, 0x40));
}

void Csource::addHeadAmp(bool inTree)
{
    ncl::Cnode* parent = inTree ? this : nullptr;
    g = linPar(parent, "g", "GAIN", gainCode | ncl::U_DB, -3.0f, 45.5f, 0.5f, "%.1f", 0.0f);
    vph = boolPar(parent, "vph", "PHANTOM", phantomCode);
    if (!inTree) ha = intPar(nullptr, "$ha", "HA TYPE", haCode, 0, 6);
}

namespace
{
struct HAType
{
    float min, max, step;
};
constexpr HAType haTypes[7] = {{-3.0f, 45.5f, 0.5f}, {-3.0f, 45.5f, 0.5f}, {-2.0f, 45.5f, 2.5f},
                               {-2.5f, 45.0f, 2.5f}, {-3.0f, 42.0f, 3.0f}, {-4.0f, 55.0f, 1.0f},
                               {-6.0f, 55.0f, 1.0f}};
} // namespace

void Csource::setHAtype(int type)
{
    if (type < 0 || type > 6 || ha == nullptr || ha->getPos() == type) return;
    ha->set(static_cast<float>(type), true);
    const float previous = g->value.load();
    g->defineLinFloat(g->name, g->longName, g->flags.load() & (ncl::F_UPDATE | ncl::F_UNIT),
                      haTypes[type].min, haTypes[type].max, haTypes[type].step, "%.1f", ncl::Cpar::noDefault);
    g->set(previous, type == 0);
    g->notify();
}

void Csource::setRouterInputs(int mono, int left, int right)
{
    rtrIn = mono;
    rtrInL = left;
    rtrInR = right;
}

bool Csource::isStereo() const
{
    return mode != nullptr && mode->getPos() != 0;
}

void Csource::update_direct(unsigned bits)
{
    if (internal || (bits & modeCode) == 0) return;
    // Other groups pair their router inputs by bit 0.
    if (isStereo())
        setRouterInputs(rtrIn, rtrIn & ~1, rtrIn | 1);
    else
        setRouterInputs(rtrIn, rtrIn, rtrIn);
}

} // namespace ae
