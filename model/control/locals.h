#pragma once

#include "model/audio/ae_nodeowner.h"

// State of one of the editor's windows 1..31.
class Cwindowstate : public ncl::Cnode, private ae::Cnodeowner
{
public:
    Cwindowstate(ncl::Cnode* parent, int number, const char* longName);

    // Set while the window is open.
    ncl::CparBool* actpage;
    // Position and size in the framework's window-state text.
    ncl::CparStr* state;
};

// Selected layer of one fader area.
class Csurface : public ncl::Cnode, private ae::Cnodeowner
{
public:
    Csurface(ncl::Cnode* parent, int number, const char* longName);

    ncl::CparInt* layer;
};

// "_guiprefs": what belongs to this computer rather than to a console; stored with CE.
class Clocalprefs : public ncl::Cnode, private ae::Cnodeowner
{
public:
    static constexpr int numWindows = 31;
    static constexpr int numSurfaces = 8;
    static constexpr int numCustomControls = 6;
    // "FULL", "RACK", "COMPACT", then the long texts.
    static const char* const vexoModelStrings[6];

    // Also makes the library folder the working directory when it exists.
    explicit Clocalprefs(ncl::Cnode* parent);

    ncl::CparLinFloat* guiscale;
    ncl::CparStr* ipaddr;
    ncl::CparStr* ipname;
    ncl::CparBool* sendslink;
    ncl::CparBool* fdrfine;
    ncl::CparBool* winrestore;
    ncl::CparBool* busselect;
    ncl::CparBool* mousewheelon;
    ncl::CparBool* touchholdon;
    ncl::CparBool* reducemeter;
    ncl::CparBool* rtacompact;
    ncl::CparBool* reccompact;
    ncl::CparBool* maincompact;
    // Element n for window n; element 0 is unused.
    ncl::Cpar* winontop[numWindows + 1] = {};
    // Elements 1 and 2.
    ncl::Cpar* updrate[3] = {};
    ncl::CparBool* synchannel;
    ncl::CparBool* syncscreen;
    ncl::CparStr* libhomedir;
    // The console model the editor works for; RACK and COMPACT behave alike.
    ncl::CparEnum* vexoModel;
    ncl::CparBool* syncdir;
    ncl::CparBool* autosync;
    ncl::CparBool* autoconnect;
    ncl::CparBool* synctime;
    ncl::CparBool* busbtnnames;
    ncl::CparBool* pagesync;
    ncl::CparBool* homesync;
    ncl::CparBool* showdisconnect;
    ncl::CparLinFloat* GAMMA;
    // Element n for fader area n (1..8).
    Csurface* surface[numSurfaces + 1] = {};
    // Selected user-control layer of the four custom-control windows (0..3) and of the user
    // sections of Tavix surfaces 1 and 2 (4, 5); element n is the child numbered n + 1.
    ncl::Cpar* customcontrol[numCustomControls];
    // Element n - 1 for window n.
    Cwindowstate* windows[numWindows];
    ncl::CparBool* midiEnabled;
    ncl::CparStr* tavix1;
    ncl::CparStr* tavix2;
    ncl::CparInt* fdrLayer1;
    ncl::CparInt* fdrLayer2;
    ncl::CparInt* midiFdrOffs;
    ncl::CparBool* midiFdrLink;
    ncl::CparBool* midiFdrValue;
    ncl::CparBool* midiTvk2act;
};

// "network" under "setup" of "_local".
class Csetnetwork : public ncl::Cnode, private ae::Cnodeowner
{
public:
    explicit Csetnetwork(ncl::Cnode* parent);

    ncl::CparBool* connect;
    ncl::CparBool* sync;
    ncl::CparStr* ipaddr;
    ncl::CparStr* console;
    ncl::CparStr* version;
    ncl::CparInt* status;
};

class Csetupnode : public ncl::Cnode, private ae::Cnodeowner
{
public:
    explicit Csetupnode(ncl::Cnode* parent);

    Csetnetwork* network;
};

// One Tavix surface's working state; always parentless.
class Cmidinode : public ncl::Cnode, private ae::Cnodeowner
{
public:
    explicit Cmidinode(ncl::Cnode* parent);

    ncl::CparInt* channel;
    ncl::CparInt* effect;
    ncl::CparInt* fxparam;
    ncl::CparInt* encoder;
    ncl::CparBool* par2fdr;
    ncl::CparInt* sofmaster;
    ncl::CparBool* sends2fdr;
};

// "_local": run-time state of the running editor; never dumped or stored.
class Clocal : public ncl::Cnode, private ae::Cnodeowner
{
public:
    static constexpr int numLayers = 11;

    explicit Clocal(ncl::Cnode* parent);

    // count[layer] = 1 + the last slot of that layer of the editor's own fader area whose type and
    // index are both set, or 0.
    void resetLayerCount(int layer);

    Csetupnode* setup;
    ncl::CparBool* tryreconnect;
    ncl::CparInt* autoconnsync;
    ncl::CparInt* busmaster;
    ncl::CparEnum* areaid;
    ncl::CparInt* layerid;
    ncl::CparInt* count[numLayers];
    // Clicked after the library has written a file, so that file lists are read again.
    ncl::CparTrigger* fileschanged;
    ncl::CparEnum* actstate;
    ncl::CparInt* oldpage;
    ncl::CparInt* lastbank;
    ncl::CparInt* activestrip;
    Cmidinode* midi[2];
};
