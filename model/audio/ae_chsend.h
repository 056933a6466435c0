#pragma once

#include "model/audio/ae_nodeowner.h"
#include "model/audio/ae_types.h"

namespace ae
{

// Main send 1..4 of a channel, aux or bus, a numbered child of the strip's "main" node.
class Cchmain : public ncl::Cnode, private Cnodeowner
{
public:
    static const char* const lvlnames[4];

    Cchmain(ncl::Cnode* mainNode, int busIndex, int mainIndex, Ectype kind);

    ncl::CparBool* on = nullptr;
    ncl::CparLevel* lvl = nullptr;
    ncl::CparBool* pre = nullptr;
    int busIndex = 0;
    int mainIndex = 0;
    Ectype kind = CH;
};

// Send to bus 1..16 or matrix 1..8, a child of the strip's "send" node named by `sendnames`.
// Channels and aux have full sends; buses and mains only "on", "lvl" and "pre".
class Cchsend : public ncl::Cnode, private Cnodeowner
{
public:
    static constexpr int count = 24;
    static const char* const sendnames[count];
    static const char* const modestrings[6];

    // `kindIndex`: the strip's index within its kind; `sendIndex` 0..23.
    Cchsend(ncl::Cnode* sendNode, int kindIndex, int sendIndex, Ectype kind);

    // Offline: the send's level and pan into the bus DSP, with the talkback's share and dim.
    void update(unsigned bits) override;
    // Offline: a linked pan follows the strip's pan.
    void update_direct(unsigned bits) override;

    ncl::CparBool* on = nullptr;
    ncl::CparLevel* lvl = nullptr;
    ncl::CparBool* pon = nullptr;
    ncl::CparInt* plink = nullptr;
    ncl::CparLinFloat* pan = nullptr;
    ncl::CparEnum* mode = nullptr;
    ncl::CparBool* pre = nullptr;
    int kindIndex = 0;
    int sendIndex = 0;
    Ectype kind = CH;
};

} // namespace ae
