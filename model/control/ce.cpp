/*
 * Builds the control engine's tree of parameters and blocks and runs its heartbeat. An engine
 * without a parent is the local one, with popups, preferences, state storage and the timer; an
 * engine with a parent receives the console's scene list instead. The heartbeat runs on demand:
 * the first listener on `tick` starts the timer, and the callback stops it once nobody listens.
 */
#include "model/control/ce.h"

#include "core/ncl_nodeexec.h"
#include "core/online_state.h"
#include "model/control/ce_faderarea.h"
#include "model/control/page.h"
#include "model/control/state_storage.h"

CcontrolEngine* CE = nullptr;
CcontrolEngine* CCE = nullptr;

namespace
{

const char* const sendpagestrings[2] = {"BUS", "MATRIX"};

// `library` is the context pointer given to `setRecordReceiver` and must be the `ce::Clibrary`
// itself, because the cast cannot check it.
void receiveSceneList(void* library, ncl::Cnode*, unsigned count, const unsigned char* payload, int size)
{
    static_cast<ce::Clibrary*>(library)->updateSceneListPars(count, reinterpret_cast<const char*>(payload),
                                                             static_cast<size_t>(size));
}
} // namespace

CcontrolEngine::CcontrolEngine(ncl::Cnode* parent) : Cnode(parent, "$ctl", "CONTROL", 0)
{
    auto* stat = own(new ncl::Cnode(this, "$stat", nullptr, 0));
    selidx = intPar(stat, "selidx", nullptr, 0, 1, 76);
    pageidx = intPar(stat, "pageidx", nullptr, 0, 0, pageNumber(lastPage));
    bandidx = intPar(stat, "bandidx", "EQ BAND", 0, 1, 8);
    sof = intPar(stat, "sof", "SOF", 0, -1, 76);
    sof->set(0.0f);
    cnslock = strPar(stat, "cnslock", "CONSOLE LOCK", 0, 0);
    sendpage = enumPar(stat, "sendpage", "SEND PAGE", 0, 2, sendpagestrings, false);
    chsetuptab = intPar(stat, "chsetuptab", "CH SETUP TAB", 0, 1, 4);

    // Parameters created with a null parent stay outside the "$ctl" tree.
    cclayer = intPar(nullptr, "", nullptr, 0, -5, 25);
    cclayer->set(1.0f);
    popup = intPar(nullptr, "", nullptr, 0, 0, 99);
    popup2 = intPar(nullptr, "", nullptr, 0, 0, 99);
    pagesub = intPar(nullptr, "", nullptr, 0, 0, 30);
    sendsel = intPar(nullptr, "", nullptr, 0, 0, 2);
    recpopup = intPar(nullptr, "", nullptr, 0, 0, 11);
    tool = intPar(nullptr, "", nullptr, 0, 0, 3);
    rtunlock = boolPar(nullptr, "", nullptr, 0);

    layernode = own(new ncl::Cnode(nullptr, "layernode", nullptr, 0));
    area = intPar(layernode, "area", nullptr, 0, 1, 3);
    idx = intPar(layernode, "idx", nullptr, 0, 1, 22);
    ofs = intPar(layernode, "ofs", nullptr, 0, 0, 84);

    fxsel = intPar(nullptr, "", nullptr, 0, 0, 15);
    srcflag = boolPar(nullptr, "", nullptr, 0);
    misc9 = intPar(nullptr, "", nullptr, 0, 0, 9);
    misc2 = intPar(nullptr, "", nullptr, 0, 0, 2);
    tick = own(new ncl::CparTrigger(nullptr, "", nullptr, 0));

    cfg = own(new ce::Cconfig(this));
    populate_fader_layers(own(new ncl::Cnode(this, "layer", nullptr, 0)));
    user = own(new ce::CuserControls(this));
    gpio = own(new ncl::Cnode(this, "gpio", "GPIO", 0));
    // The `gpio` node has to exist first, as each configuration is created under it.
    for (int i = 0; i < numGpio; i++) gpiocfg[i] = own(new ce::Cgpiocfg(gpio, i));
    safes = own(new ce::Cscopes(this, true, false));
    daw = own(new ce::Cdawengine(this));
    midi = own(new ce::Cmidiengine(this));
    osc = own(new ce::Cosccontrol(this));
    lib = own(new ce::Clibrary(this));
    globals = own(new ce::Cglobals(this));

    if (parent == nullptr)
    {
        meterpopup = intPar(nullptr, "", nullptr, 0, 0, 3);
        layeredit = boolPar(nullptr, "", nullptr, 0);
        guiprefs = own(new Clocalprefs(this));
        local = own(new Clocal(nullptr));
        setOnline(false);
        // The framework's timer thread reaches its timers through the message queue, which must
        // exist before the first timer starts.
        juce::MessageManager::getInstance();
        // The heartbeat runs only while something listens to it.
        tick->onListened = [this](bool listened)
        {
            if (listened && !isTimerRunning()) startTimer(tickMs);
        };
        // Catches a listener that was attached to `tick` before `onListened` was set.
        if (tick->isListened()) startTimer(tickMs);
        statestorage = std::make_unique<ce::Cstatestorage>(this);
    }
    else
    {
        // The console sends its scene list as a definition record of "$scenes".
        ncl::Cnodeexec::setRecordReceiver(lib->scenes, receiveSceneList, lib,
                                          "ncl_node: updateSceneListPars! \n");
    }
}

CcontrolEngine::~CcontrolEngine()
{
    // The callback uses `tick`, so the timer has to stop before any member goes.
    stopTimer();
    // The storage was given this engine, so it is released while the engine's members still exist.
    statestorage.reset();
    // Only an engine with a parent registered a receiver. It is withdrawn because it refers to
    // `lib`, which must not be called after destruction.
    if (parent != nullptr) ncl::Cnodeexec::setRecordReceiver(lib->scenes, nullptr, nullptr);
}

void CcontrolEngine::timerCallback()
{
    // Stopping here is enough, since the next listener starts the timer again through
    // `onListened`.
    if (!tick->isListened())
    {
        stopTimer();
        return;
    }
    tick->notify();
}

bool CcontrolEngine::isOnline()
{
    return ncl::isOnline();
}

// The state belongs to `ncl`, not to one engine: a change here shows in each of them, and
// constructing a local engine sets it to offline.
void CcontrolEngine::setOnline(bool on)
{
    ncl::setOnline(on);
}
