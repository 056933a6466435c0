#pragma once

#include "model/audio/ae_nodeowner.h"

namespace ae
{

// Status of one AES50 port as the console reports it.
class Ciostat : public ncl::Cnode, private Cnodeowner
{
public:
    static const char* const devstates[4];

    explicit Ciostat(ncl::Cnode* parent, const char* name);

    ncl::CparEnum* stat;
    ncl::CparStr* dev;
    // Kept beside the port but never part of the tree.
    ncl::CparStr* devc;
    ncl::CparInt* errorsc;
    ncl::CparInt* errorsu;
    ncl::CparBool* clrerr;
};

// "$stat": status reported by the console (clock, AES50 ports, solo, clock time, USB drive and the
// stage-box link).
class Cstat : public ncl::Cnode, private Cnodeowner
{
public:
    static const char* const usbstatstrings[4];
    static const char* const devstates[3];

    Cstat();

    // The link's stream counts; the available flags of its 32 sources and outputs follow them.
    void setLKUpStreams(int n);
    void setLKDnStreams(int n);

    // A change of "lk_uprout" makes the 32 link sources recompute their router inputs.
    void update(unsigned bits) override;

    Ciostat* ports[3];
    ncl::CparBool* lock;
    ncl::CparInt* ppm;
    ncl::CparBool* solo;
    ncl::CparBool* sip;
    ncl::CparBool* rtcerr;
    ncl::CparStr* time;
    ncl::CparStr* date;
    ncl::CparEnum* usbstate;
    ncl::CparStr* usbvolname;
    ncl::CparInt* usbcnt;
    ncl::CparEnum* lk_stat;
    ncl::CparStr* lk_devices;
    ncl::CparStr* lk_devc;
    ncl::CparInt* lk_upcnt;
    ncl::CparInt* lk_dncnt;
    ncl::CparStr* lk_uprout;
    ncl::CparStr* rmt_a;
    ncl::CparStr* rmt_b;
    ncl::CparStr* rmt_c;
};

} // namespace ae
