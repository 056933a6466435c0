#pragma once

#include "model/audio/ae_nodeowner.h"

#include <cstdint>

namespace ae
{
class Cequalizer;
class CparTag;
class Csolocfg;

// "dly" of a monitor: its delay switch and distance; the values go to the DSP with the monitor EQ.
class Cmondly : public ncl::Cnode, private Cnodeowner
{
public:
    Cmondly(ncl::Cnode* monitor, int monitorIndex);

    ncl::CparBool* on;
    ncl::CparLinFloat* m;
    const int monitorIndex;
};

// Monitor output "1" (phones) or "2" (speakers). Offline it derives its actual level "$lvlact"
// from its level, the solo switches, talkback and its DCAs and mute groups, and hands it to the DSP.
class Cmoncfg : public ncl::Cnode, private Cnodeowner
{
public:
    static const char* const srcstrings[37];
    static const char* const directstrings[77];

    // `monitorIndex`: 0 phones, 1 speakers.
    Cmoncfg(ncl::Cnode* monNode, int monitorIndex);

    void update(unsigned bits) override;

    void getMonitorLevels(int* left, int* right);
    void setMonitorLevels(int left, int right);

    int levels[2] = {-30720, -30720};
    ncl::CparLevel* lvlmeter;
    ncl::CparLevel* lvl;
    ncl::CparBool* inv;
    ncl::CparLinFloat* pan;
    ncl::CparLinFloat* wid;
    // The monitor EQ (usage 4).
    Cequalizer* eq = nullptr;
    ncl::CparLinFloat* lim;
    Cmondly* dly;
    ncl::CparLinFloat* dim;
    ncl::CparLinFloat* pfldim;
    ncl::CparLinFloat* eqbdtrim;
    ncl::CparLevel* srclvl;
    ncl::CparLevel* srcmix;
    ncl::CparEnum* src;
    ncl::CparEnum* dirin;
    ncl::CparLevel* lvlact;
    CparTag* tags;
    const int monitorIndex;

private:
    void updateMemberships();
    void applyLevel();
};

// "rta": the analyser's source, tap and display settings.
class Crtacfg : public ncl::Cnode, private Cnodeowner
{
public:
    static const char* const tapstrings[15];
    static const char* const decaystrings[3];
    static const char* const detectorstrings[3];
    static const float rtaranges[2];
    static const char* const rtarangestr[2];

    explicit Crtacfg(ncl::Cnode* cfg);

    ncl::CparInt* src;
    ncl::CparEnum* tap;
    ncl::CparEnum* dec;
    ncl::CparEnum* det;
    ncl::CparInt* rtasrc;
    ncl::CparEnum* rtatap;
    ncl::CparEnum* rtadecay;
    ncl::CparEnum* rtadet;
    ncl::CparFenum* rtarange;
    ncl::CparLinFloat* rtagain;
    ncl::CparBool* rtaauto;
    ncl::CparEnum* eqdecay;
    ncl::CparEnum* eqdet;
    ncl::CparFenum* eqrange;
    ncl::CparLinFloat* eqgain;
    ncl::CparBool* eqauto;
    // Not part of the tree: the analyser skips new data while it is on.
    ncl::CparBool* freeze;
};

// "mtr": scope source and the pre/post choices of the surface and page meters.
class Cmetercfg : public ncl::Cnode, private Cnodeowner
{
public:
    // "mtrsfc" and "mtrpage": pre or post fader, per strip family.
    class Cmetering : public ncl::Cnode, private Cnodeowner
    {
    public:
        static const char* const sfcmtrstrings[4];

        Cmetering(ncl::Cnode* mtr, const char* name);

        ncl::CparEnum* in;
        ncl::CparEnum* bus;
        ncl::CparEnum* main;
        ncl::CparEnum* mtx;
        ncl::CparEnum* dca;
        // The same five in that order.
        ncl::CparEnum* all[5];
    };

    static const char* const mainmtrstrings[15];
    static const char* const mainposstrings[3];

    explicit Cmetercfg(ncl::Cnode* cfg);

    ncl::CparInt* dscopesrc;
    ncl::CparEnum* dscopetap;
    ncl::CparInt* scopesrc;
    ncl::CparEnum* scopetap;
    Cmetering* mtrsfc;
    Cmetering* mtrpage;
    ncl::CparEnum* mainmtr;
    ncl::CparEnum* mainpos;
};

// Talkback channel "A" or "B": its switch, dims and the 28 destinations (buses 1-16, matrices 1-8,
// mains 1-4). It re-runs the sends whose talkback share changes.
class Ctalkbackch : public ncl::Cnode, private Cnodeowner
{
public:
    static constexpr int destinationCount = 28;
    static constexpr int busDestinations = 24;
    static const char* const tbmodestrings[3];
    static const char* const tbdeststrings[destinationCount];

    // `channel`: 0 for "A", 1 for "B".
    Ctalkbackch(ncl::Cnode* talk, int channel);

    void update(unsigned bits) override;

    ncl::CparBool* on;
    ncl::CparEnum* mode;
    ncl::CparLinFloat* mondim;
    ncl::CparLinFloat* busdim;
    ncl::CparBool* indiv;
    ncl::CparBool* dest[destinationCount];
    uint32_t onHash;
    uint32_t soloHash;
    // Whether each destination carried this channel's talkback when its sends were last re-run.
    uint8_t busState[busDestinations] = {};
    uint8_t mainState[4] = {};
    const int channel;
};

// "talk": which strip carries the talkback microphone, its level, and the two talkback channels.
class Ctalkback : public ncl::Cnode, private Cnodeowner
{
public:
    static const char* const tbassgnstrings[3];

    explicit Ctalkback(ncl::Cnode* cfg);

    void update(unsigned bits) override;

    ncl::CparEnum* assign;
    ncl::CparLevel* lvl;
    Ctalkbackch* ch[2];
    uint32_t onHash;
    uint32_t soloHash;

private:
    void applyTags();
};

// "amix": the two automix groups' enables.
class Cautomix : public ncl::Cnode, private Cnodeowner
{
public:
    explicit Cautomix(ncl::Cnode* cfg);

    void update(unsigned bits) override;

    ncl::CparBool* x;
    ncl::CparBool* y;
};

// "cfg": the console-wide audio configuration.
class Caeconfig : public ncl::Cnode, private Cnodeowner
{
public:
    static const char* const mainlinkstr[8];

    // Built without a parent; the root adds it.
    Caeconfig();

    void update(unsigned bits) override;

    ncl::CparEnum* mainlink;
    ncl::CparBool* dcamgrp;
    ncl::Cnode* monNode;
    Cmoncfg* mon[2];
    Csolocfg* solo;
    Crtacfg* rta;
    Cmetercfg* mtr;
    Ctalkback* talk;
    Cautomix* amix;
};

} // namespace ae
