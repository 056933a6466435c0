#pragma once

#include "model/audio/ae_nodeowner.h"
#include "model/control/ce_config.h"
#include "model/control/ce_daw_control.h"
#include "model/control/ce_library.h"
#include "model/control/ce_midi_control.h"
#include "model/control/ce_scopes.h"
#include "model/control/ce_usercontrol.h"
#include "model/control/locals.h"

#include <juce_events/juce_events.h>

#include <memory>

namespace ce
{
class CfaderArea;
class Cstatestorage;
} // namespace ce

// The control-engine tree "$ctl". The editor's own instance (CE) has no parent and alone keeps the
// local preferences, the local state, the online byte, the 100 ms tick and the state storage; the
// mirror of the console's (CCE) is a child of the audio-engine root.
class CcontrolEngine : public ncl::Cnode, public juce::Timer, private ae::Cnodeowner
{
public:
    static constexpr int numAreas = 8;
    static constexpr int numGpio = 4;
    static constexpr int tickMs = 100;

    explicit CcontrolEngine(ncl::Cnode* parent);
    ~CcontrolEngine() override;

    // Notifies "tick" for the GUI's heartbeat.
    void timerCallback() override;

    // The program-wide online byte: set while the editor is connected to a console. It is the one
    // the parameter tree reads for its refused-write rule.
    static bool isOnline();
    static void setOnline(bool on);

    // Fader areas under "layer".
    void populate_fader_layers(ncl::Cnode* layer);
    void set_realfader_areas();
    void initVEditFaderLayer(int layer);
    // The name initVEditFaderLayer gives a layer of the editor's own area; "" outside 0..10.
    static const char* veditLayerName(int layer);
    void clearFaderLayer(int layer);

    // Children of "$stat".
    ncl::CparInt* selidx;
    ncl::CparInt* pageidx;
    ncl::CparInt* bandidx;
    ncl::CparInt* sof;
    ncl::CparStr* cnslock;
    ncl::CparEnum* sendpage;
    ncl::CparInt* chsetuptab;
    // Shared GUI state: parentless, never dumped or sent.
    ncl::CparInt* cclayer;
    ncl::CparInt* popup;
    ncl::CparInt* popup2;
    ncl::CparInt* pagesub;
    ncl::CparInt* sendsel;
    ncl::CparInt* recpopup;
    // The top bar's tools: 1 the page's set-up popup, 2 channel initialise, 3 channel copy; 0 none.
    ncl::CparInt* tool;
    // While on, a source picked on the channel input or output page is applied.
    ncl::CparBool* rtunlock;
    ncl::Cnode* layernode;
    ncl::CparInt* idx;
    ncl::CparInt* ofs;
    ncl::CparInt* area;
    ncl::CparInt* fxsel;
    ncl::CparInt* misc9;
    ncl::CparInt* misc2;
    ncl::CparBool* srcflag;
    // Notified every 100 ms, in CE only.
    ncl::CparTrigger* tick;
    ce::Cconfig* cfg;
    ce::CfaderArea* faderareas[numAreas] = {};
    // The areas behind the physical sections of the chosen console model.
    ce::CfaderArea* realfaderareas[numAreas] = {};
    ce::CuserControls* user;
    ncl::Cnode* gpio;
    ce::Cgpiocfg* gpiocfg[numGpio];
    std::unique_ptr<ce::Cstatestorage> statestorage;
    ce::Cscopes* safes;
    ce::Cdawengine* daw;
    ce::Cmidiengine* midi;
    ce::Cosccontrol* osc;
    ce::Clibrary* lib;
    ce::Cglobals* globals;
    // CE only; null in CCE.
    ncl::CparInt* meterpopup = nullptr;
    ncl::CparBool* layeredit = nullptr;
    Clocalprefs* guiprefs = nullptr;
    Clocal* local = nullptr;
};

// The editor's own control engine; null until the audio-engine root has built it.
extern CcontrolEngine* CE;
// The mirror of the console's control engine, child "$ctl" of the audio-engine root.
extern CcontrolEngine* CCE;
