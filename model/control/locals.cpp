/*
 * Builds the parameter trees for the preferences ("_guiprefs") and the run-time state ("_local").
 * Each constructor creates its children top down, since a child is given its parent when it is
 * made, passes every new object through own() and then sets some starting values. The one
 * behaviour after construction is resetLayerCount(), which reads the editor's fader area through
 * the global CCE and writes the result to a parameter of the run-time tree. Array elements and
 * child numbers are not always equal, so check both before changing a loop.
 */
#include "model/control/locals.h"

#include "core/user_folders.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"

#include <juce_core/juce_core.h>

Cwindowstate::Cwindowstate(ncl::Cnode* parent, int number, const char* longName)
    : Cnode(parent, number, longName, 0)
{
    actpage = boolPar(this, "actpage", nullptr, 0);
    state = strPar(this, "state", nullptr, 0, 64);
}

Csurface::Csurface(ncl::Cnode* parent, int number, const char* longName) : Cnode(parent, number, longName, 0)
{
    // Layers count from 1 here, 1 to 21, as in Clocal's layerid; resetLayerCount() takes its layer
    // from 0.
    layer = intPar(this, "layer", nullptr, 0, 1, 21);
}

// Short texts stand at 0 to 2 and long ones at 3 to 5 in the same order, so RACK at 1 pairs with
// vexo-rack at 4. A new model needs an entry in both halves and a higher count in the enumPar
// call.
const char* const Clocalprefs::vexoModelStrings[6] = {"FULL",          "RACK",      "COMPACT",
                                                      "vexo-fullsize", "vexo-rack", "vexo-compact"};

Clocalprefs::Clocalprefs(ncl::Cnode* parent) : Cnode(parent, "_guiprefs", nullptr, 0)
{
    static const char* const windowNames[4] = {"main", "surfaceL", "surfaceC", "surfaceR"};
    // Makes an on/off parameter addressed by number instead of name, as an integer limited to
    // 0..1. Its parent argument hides the constructor's, so the parameter lands under the group
    // passed in.
    auto numberedBool = [this](ncl::Cnode* parent, int number)
    {
        auto* p = own(new ncl::Cpar(parent, number));
        p->defineInt(nullptr, nullptr, 0, 0, 1);
        return p;
    };

    guiscale = linPar(this, "guiscale", nullptr, 0, 0.3f, 3.0f, 0.001f, "%.3f", 0.0f);
    guiscale->set(1.0f);
    sendslink = boolPar(this, "sendslink", nullptr, 0);
    fdrfine = boolPar(this, "fdrfine", "FADER MODE FINE", 0);
    winrestore = boolPar(this, "winrestore", nullptr, 0);
    busselect = boolPar(this, "busselect", nullptr, 0);
    mousewheelon = boolPar(this, "mousewheelon", nullptr, 0);
    mousewheelon->setInt(1);
    touchholdon = boolPar(this, "touchholdon", nullptr, 0);
    touchholdon->setInt(1);
    reducemeter = boolPar(this, "reducemeter", nullptr, 0);
    rtacompact = boolPar(this, "rtacompact", nullptr, 0);
    reccompact = boolPar(this, "reccompact", nullptr, 0);
    maincompact = boolPar(this, "maincompact", nullptr, 0);

    auto* ontop = own(new ncl::Cnode(this, "winontop", nullptr, 0));
    for (int n = 1; n <= numWindows; n++)
    {
        winontop[n] = numberedBool(ontop, n);
        // The surface windows stay above the others by default.
        if (n >= 2 && n <= 8) winontop[n]->setInt(1);
    }
    auto* rates = own(new ncl::Cnode(this, "updrate", nullptr, 0));
    for (int n = 1; n <= 2; n++) updrate[n] = numberedBool(rates, n);
    auto* windowNode = own(new ncl::Cnode(this, "windows", nullptr, 0));
    // This array is shifted by one against winontop: window 5 is windows[4] but winontop[5]. Only
    // the first four windows get a long name, and the test on n keeps the lookup inside
    // windowNames.
    for (int n = 1; n <= numWindows; n++)
        windows[n - 1] = own(new Cwindowstate(windowNode, n, n <= 4 ? windowNames[n - 1] : nullptr));

    auto* mixersync = own(new ncl::Cnode(this, "mixersync", nullptr, 0));
    synchannel = boolPar(mixersync, "synchannel", nullptr, 0);
    syncscreen = boolPar(mixersync, "syncscreen", nullptr, 0);

    auto* libHome = own(new ncl::Cnode(this, "libHomeDirectory", nullptr, 0));
    libhomedir = strPar(libHome, "libhomedir", nullptr, 0, 256);
    const juce::String folder = userfolders::library().getFullPathName().replaceCharacter('\\', '/');
    libhomedir->setString(folder.toRawUTF8());
    const juce::File library(folder);
    // The working directory belongs to the whole process, so building this object changes how
    // relative paths resolve everywhere. If the folder does not exist, the directory stays as it
    // was.
    if (library.isDirectory()) library.setAsCurrentWorkingDirectory();

    auto* model = own(new ncl::Cnode(this, "activeVexoModel", nullptr, 0));
    vexoModel = enumPar(model, "vexoModel", "VEXO MODEL", 0, 3, vexoModelStrings, true);
    auto* ipaddress = own(new ncl::Cnode(this, "ipaddress", nullptr, 0));
    ipaddr = strPar(ipaddress, "ipaddr", nullptr, 0, 16);
    auto* mixername = own(new ncl::Cnode(this, "mixername", nullptr, 0));
    ipname = strPar(mixername, "ipname", nullptr, 0, 32);
    auto* syncdirection = own(new ncl::Cnode(this, "syncdirection", nullptr, 0));
    syncdir = boolPar(syncdirection, "syncdir", nullptr, 0);
    // The group and its parameter share a name, so the parameter sits one level deeper than the
    // plain switches above; moving it up would change its path.
    autosync = boolPar(own(new ncl::Cnode(this, "autosync", nullptr, 0)), "autosync", nullptr, 0);
    autoconnect = boolPar(own(new ncl::Cnode(this, "autoconnect", nullptr, 0)), "autoconnect", nullptr, 0);
    synctime = boolPar(own(new ncl::Cnode(this, "synctime", nullptr, 0)), "synctime", nullptr, 0);
    busbtnnames = boolPar(own(new ncl::Cnode(this, "busbtnnames", nullptr, 0)), "busbtnnames",
                          "SHOW BUS SENDS BUTTON NAMES", 0);
    busbtnnames->setInt(1);
    auto* pagesyncNode = own(new ncl::Cnode(this, "pagesync", nullptr, 0));
    pagesync = boolPar(pagesyncNode, "pagesync", "LINK MIXER CH + SCREEN", 0);
    homesync = boolPar(pagesyncNode, "homesync", "ONLY CHANNEL STRIP", 0);
    showdisconnect = boolPar(this, "showdisconnect", "DISCONNECT WARNING", 0);
    showdisconnect->setInt(1);
    auto* gamma = own(new ncl::Cnode(this, "gamma", nullptr, 0));
    GAMMA = linPar(gamma, "GAMMA", nullptr, 0, 0.5f, 1.5f, 0.01f, "%.2f", 0.0f);
    GAMMA->set(1.0f);

    auto* surfaces = own(new ncl::Cnode(this, "surface", nullptr, 0));
    for (int n = 1; n <= numSurfaces; n++) surface[n] = own(new Csurface(surfaces, n, "surface"));
    auto* custom = own(new ncl::Cnode(this, "customcontrol", nullptr, 0));
    // Numbered from 1: the tree cannot address a child numbered 0, so element n is child n + 1.
    for (int n = 0; n < numCustomControls; n++)
    {
        customcontrol[n] = own(new ncl::Cpar(custom, n + 1));
        customcontrol[n]->defineInt(nullptr, nullptr, 0, -5, 25);
        customcontrol[n]->set(1.0f);
    }

    auto* midi = own(new ncl::Cnode(this, "midi", nullptr, 0));
    midiEnabled = boolPar(midi, "midiEnabled", nullptr, 0);
    tavix1 = strPar(midi, "Tavix1", nullptr, 0, 64);
    fdrLayer1 = intPar(midi, "FdrLayer1", nullptr, 0, 0, 11);
    tavix2 = strPar(midi, "Tavix2", nullptr, 0, 64);
    fdrLayer2 = intPar(midi, "FdrLayer2", nullptr, 0, 0, 11);
    midiFdrOffs = intPar(midi, "midiFdrOffs", nullptr, 0, 0, 2);
    midiFdrLink = boolPar(midi, "midiFdrLink", nullptr, 0);
    midiFdrValue = boolPar(midi, "midiFdrValue", nullptr, 0);
    midiTvk2act = boolPar(midi, "midiTvk2act", nullptr, 0);
}

Csetnetwork::Csetnetwork(ncl::Cnode* parent) : Cnode(parent, "network", nullptr, 0)
{
    connect = boolPar(this, "connect", nullptr, 0);
    sync = boolPar(this, "sync", nullptr, 0);
    ipaddr = strPar(this, "ipaddr", nullptr, 0, 16);
    console = strPar(this, "console", nullptr, 0, 16);
    version = strPar(this, "version", nullptr, 0, 32);
    status = intPar(this, "status", nullptr, 0, 0, 3);
}

Csetupnode::Csetupnode(ncl::Cnode* parent) : Cnode(parent, "setup", nullptr, 0)
{
    network = own(new Csetnetwork(this));
}

// The parent argument is ignored and the base gets nullptr, so a walk down from "_local" does not
// meet these nodes. The fourth arguments 1 to 32 are separate bits, one for each of six
// parameters; sends2fdr passes 0.
Cmidinode::Cmidinode(ncl::Cnode*) : Cnode(nullptr, "midi", nullptr, 0)
{
    channel = intPar(this, "channel", nullptr, 1, 0, 88);
    effect = intPar(this, "effect", nullptr, 2, 0, 16);
    fxparam = intPar(this, "fxparam", nullptr, 4, 0, 40);
    encoder = intPar(this, "encoder", nullptr, 8, 0, 5);
    par2fdr = boolPar(this, "par2fdr", nullptr, 16);
    sofmaster = intPar(this, "sofmaster", nullptr, 32, 0, 28);
    sends2fdr = boolPar(this, "sends2fdr", nullptr, 0);
}

Clocal::Clocal(ncl::Cnode* parent) : Cnode(parent, "_local", nullptr, 0)
{
    // Eight short texts, then eight long ones in the same order: entries n and n + 8 name one
    // area. The starting value 7 set below is, counted from 0, EDIT, with VEXO EDIT at 15.
    static const char* const areastrings[16] = {"L",    "C",      "R",       "CMP",      "RCK",   "EXT",
                                                "VRT",  "EDIT",   "LEFT",    "CENTER",   "RIGHT", "COMPACT",
                                                "RACK", "EXTERN", "VIRTUAL", "VEXO EDIT"};
    static const char* const actstatestrings[4] = {"STOP", "PLAY", "PAUSE", "ERROR"};

    setup = own(new Csetupnode(this));
    tryreconnect = boolPar(this, "tryreconnect", nullptr, 0);
    autoconnsync = intPar(this, "autoconnsync", nullptr, 0, 0, 3);
    busmaster = intPar(this, "busmaster", nullptr, 0, 0, 29);
    busmaster->setInt(28);
    areaid = enumPar(this, "areaid", nullptr, 0, 8, areastrings, true);
    areaid->setInt(7);
    layerid = intPar(this, "layerid", nullptr, 0, 1, 21);
    // All these parameters are named "count"; the layer index in the fourth argument tells them
    // apart. The limit 96 fits a layer whose last set slot is 95.
    for (int n = 0; n < numLayers; n++)
        count[n] = intPar(this, "count", nullptr, static_cast<unsigned>(n), 0, 96);
    // Without a parent or a name it cannot be found through the tree, so users need this pointer.
    fileschanged = own(new ncl::CparTrigger(nullptr, "", nullptr, 0));
    actstate = enumPar(this, "$actstate", nullptr, 0, 4, actstatestrings, false);
    oldpage = intPar(this, "oldpage", nullptr, 0, 0, 30);
    lastbank = intPar(this, "lastbank", nullptr, 0, 1, 11);
    activestrip = intPar(this, "activestrip", nullptr, 0, 0, 95);
    for (Cmidinode*& m : midi) m = own(new Cmidinode(nullptr));
}

// Searches one layer, numbered 0 to 10, from the highest slot down, so gaps below the last set
// slot are counted too: with slots 0, 2 and 5 set the result is 6. A layer out of range, or a
// missing engine or area, leaves the old count in place.
void Clocal::resetLayerCount(int layer)
{
    if (layer < 0 || layer >= numLayers || CCE == nullptr) return;
    ce::CfaderArea* area = CCE->faderareas[ce::CfaderAreas::veditArea];
    if (area == nullptr) return;
    ce::CfaderLayer* l = area->layer(layer);
    // This count is the layer's own number of slots, not the array of this class; at 0 the loop is
    // skipped and the result is 0.
    for (int slot = l->count - 1; slot >= 0; slot--)
    {
        const ce::Cfader* f = l->fader(slot);
        // Both must be non-zero: a slot with a type but index position 0 is passed over like an
        // empty one.
        if (f->type->getPos() != 0 && f->i->getPos() != 0)
        {
            count[layer]->setInt(slot + 1);
            // Listeners recount even when the number stays.
            count[layer]->notify();
            return;
        }
    }
    count[layer]->setInt(0);
}
