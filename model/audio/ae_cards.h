#pragma once

#include "model/audio/ae_nodeowner.h"
#include "model/audio/ae_stringlist.h"

namespace ae
{

// The SD-card recorder card's settings shared by both slots.
struct Cvexolive_common
{
    static const char* const sdlinkstrings[4];
    static const char* const batterystrings[3];
    static const char* const autosrcstrings[6];
    static const char* const autocfgstrings[3];

    ncl::CparEnum* sdlink = nullptr;
    ncl::CparEnum* actlink = nullptr;
    ncl::CparEnum* battstate = nullptr;
    ncl::CparEnum* autoin = nullptr;
    ncl::CparBool* meters = nullptr;
    ncl::CparEnum* auto_stop = nullptr;
    ncl::CparEnum* auto_play = nullptr;
    ncl::CparEnum* auto_rec = nullptr;
};

// "$ctl" of a recorder slot: the commands to the card.
class Cvexolive_ctl : public ncl::Cnode, private Cnodeowner
{
public:
    static const char* const controlstrings[4];

    Cvexolive_ctl(ncl::Cnode* parent, int slot);

    ncl::CparLinFloat* stime = nullptr;
    ncl::CparEnum* control = nullptr;
    ncl::CparInt* opensession = nullptr;
    ncl::CparInt* editmarker = nullptr;
    ncl::CparInt* gotomarker = nullptr;
    ncl::CparInt* deletemarker = nullptr;
    ncl::CparInt* deletesession = nullptr;
    ncl::CparTrigger* setmarker = nullptr;
    ncl::CparTrigger* formatsdcard = nullptr;
    ncl::CparStr* namesession = nullptr;
    const int slot;
};

// "cfg" of a recorder slot.
class Cvexolive_cfg : public ncl::Cnode, private Cnodeowner
{
public:
    static const char* const rectracksstrings[6];
    static const char* const playmodestrings[3];

    Cvexolive_cfg(ncl::Cnode* parent, int slot);

    ncl::CparEnum* rectracks = nullptr;
    ncl::CparEnum* playmode = nullptr;
    const int slot;
};

// "$stat" of a recorder slot: the card's state as the console reports it.
class Cvexolive_stat : public ncl::Cnode, private Cnodeowner
{
public:
    static const char* const statestrings[4];
    static const char* const sdstatestrings[5];
    static const char* const tracksstrings[6];
    static const char* const sratestrings[2];

    Cvexolive_stat(ncl::Cnode* parent, int slot);

    ncl::CparEnum* state = nullptr;
    ncl::CparLinFloat* etime = nullptr;
    Cstringlist* sessionlist = nullptr;
    Cstringlist* markerlist = nullptr;
    Cstringlist* snamelist = nullptr;
    ncl::CparInt* sessions = nullptr;
    ncl::CparInt* markers = nullptr;
    ncl::CparLinFloat* sessionlen = nullptr;
    ncl::CparInt* sessionpos = nullptr;
    ncl::CparInt* markerpos = nullptr;
    ncl::CparEnum* tracks = nullptr;
    ncl::CparEnum* rate = nullptr;
    ncl::CparInt* linkedpos = nullptr;
    ncl::CparInt* sdsize = nullptr;
    ncl::CparLinFloat* sdfree = nullptr;
    ncl::CparEnum* sdstate = nullptr;
    ncl::CparLinFloat* start = nullptr;
    ncl::CparLinFloat* stop = nullptr;
    ncl::CparStr* errormessage = nullptr;
    ncl::CparInt* errorcode = nullptr;
    // Locates still owed to the console after the surface's jog wheel moved "etime"; the time bar
    // of this card sends them on its ticks. Message thread only.
    int pendingLocates = 0;
    const int slot;
};

// "vmadi": the MADI card.
class Cvexomadi : public ncl::Cnode, private Cnodeowner
{
public:
    static const char* const modestrings[10];

    explicit Cvexomadi(ncl::Cnode* parent);

    ncl::CparEnum* mode = nullptr;
    ncl::CparBool* rxclock = nullptr;
    ncl::CparInt* sfp1stat = nullptr;
    ncl::CparInt* sfp2stat = nullptr;
    ncl::CparInt* bncstat = nullptr;
};

// "cards": the expansion card slot.
class Ccards : public ncl::Cnode, private Cnodeowner
{
public:
    static const char* const cardtypestrings[10];
    // Input-group and output-group names by card type.
    static const char* const cardionames[5][2];

    Ccards();

    ncl::CparEnum* type = nullptr;
    ncl::CparStr* ver = nullptr;
    ncl::CparBool* sync = nullptr;
    ncl::CparBool* rxfifo = nullptr;
    ncl::CparBool* txfifo = nullptr;
    Cvexolive_common vlivecommon;
    Cvexolive_ctl* ctl[2] = {};
    Cvexolive_cfg* config[2] = {};
    Cvexolive_stat* status[2] = {};
    Cvexomadi* vmadi = nullptr;
};

} // namespace ae
