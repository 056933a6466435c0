#pragma once

#include "model/audio/ae_nodeowner.h"

namespace ce
{

// "lights": brightness of the surface; the three triggers tell the surface drivers which group of
// lights to redraw.
class Clights : public ncl::Cnode, private ae::Cnodeowner
{
public:
    explicit Clights(ncl::Cnode* parent);

    void update(unsigned bits) override;

    ncl::CparInt* btns;
    ncl::CparInt* leds;
    ncl::CparInt* meters;
    ncl::CparInt* rgbleds;
    ncl::CparInt* chlcds;
    ncl::CparInt* chlcdctr;
    ncl::CparInt* chedit;
    ncl::CparInt* main;
    ncl::CparInt* glow;
    ncl::CparInt* patch;
    ncl::CparInt* lamp;
    // Parentless, notified for update bits 1, 2 and 4.
    ncl::CparTrigger* trigger1;
    ncl::CparTrigger* trigger2;
    ncl::CparTrigger* trigger4;
};

// "rta": how the pages show the analyser.
class Crtaconfig : public ncl::Cnode, private ae::Cnodeowner
{
public:
    explicit Crtaconfig(ncl::Cnode* parent);

    ncl::CparEnum* homedisp;
    ncl::CparEnum* homecol;
    ncl::CparEnum* hometap;
    ncl::CparEnum* eqdisp;
    ncl::CparEnum* eqcol;
    ncl::CparEnum* cheqtap;
    ncl::CparEnum* chflttap;
};

// "cfg": the surface's operating preferences.
class Cconfig : public ncl::Cnode, private ae::Cnodeowner
{
public:
    static constexpr int numAreas = 8;

    explicit Cconfig(ncl::Cnode* parent);

    // A new mute override makes every strip recompute its mute state.
    void update(unsigned bits) override;

    Clights* lights;
    Crtaconfig* rta;
    ncl::CparBool* muteovr;
    ncl::CparBool* soloexcl;
    ncl::CparBool* selfsolo;
    ncl::CparBool* solofsel;
    ncl::CparBool* sof2solo;
    ncl::CparBool* sfdr2solo;
    ncl::CparBool* layerlinkl;
    ncl::CparBool* layerlinkr;
    ncl::CparBool* autoview;
    ncl::CparBool* csctouch;
    ncl::CparBool* autosel[numAreas];
    ncl::CparBool* fdrbanking;
    ncl::CparBool* fdrscrnlink;
    ncl::CparEnum* soffdr;
    ncl::CparEnum* sofbutton;
    ncl::CparBool* sofframe;
    ncl::CparBool* sofmode;
    ncl::CparEnum* seldblclick;
    ncl::CparEnum* usrmode;
    ncl::CparEnum* mfdr;
    ncl::CparBool* mfdrkeep;
    ncl::CparEnum* cscmode;
    ncl::CparEnum* rackmode;
    ncl::CparBool* busspill;
    ncl::CparBool* mainspill;
    ncl::CparBool* mtxspill;
    ncl::CparBool* dcaspill;
    ncl::CparBool* dcacc;
    ncl::CparBool* showfdr;

private:
    // The texts of the main-fader choices and the autosel keys live as long as the node.
    char mfdrTexts[93][8];
    const char* mfdrTable[93];
    char autoselKeys[numAreas][16];
};

// "$globals": preferences that the library and the state storage read.
class Cglobals : public ncl::Cnode, private ae::Cnodeowner
{
public:
    explicit Cglobals(ncl::Cnode* parent);

    // "$savenow" reaches no action here.
    void update(unsigned bits) override;

    ncl::CparBool* fdrsel;
    ncl::CparEnum* fdrres;
    ncl::CparEnum* fdrspd;
    ncl::CparBool* mousetchdis;
    ncl::CparLinFloat* mousespd;
    ncl::CparEnum* tapflash;
    ncl::CparBool* srcdisp;
    ncl::CparBool* lockmtr;
    ncl::CparBool* showscene;
    ncl::CparBool* cf_load;
    ncl::CparBool* cf_upd;
    ncl::CparBool* cf_flip;
    ncl::CparEnum* filesort;
    // While CE's is set, the periodic state save is skipped.
    ncl::CparBool* noautosave;
    ncl::CparTrigger* savenow;
    ncl::CparInt* touchctl;
};

// One of the four ports 1..4 under "gpio".
class Cgpiocfg : public ncl::Cnode, private ae::Cnodeowner
{
public:
    Cgpiocfg(ncl::Cnode* parent, int port);

    ncl::CparEnum* mode;
    ncl::CparBool* state;
    ncl::CparBool* gpstate;
    int port;
};

// "osc": open sound control.
class Cosccontrol : public ncl::Cnode, private ae::Cnodeowner
{
public:
    explicit Cosccontrol(ncl::Cnode* parent);

    ncl::CparBool* ronly;
};

} // namespace ce
