#pragma once

#include "core/ncl_par.h"
#include "core/ncl_root.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace ae
{
class Caeconfig;
class Caudioplayer;
class Caudiorecorder;
class Ccards;
class Cchannel;
class Cfx;
class Cglobals;
class Cgroup;
class Cstat;
class Csysconfig;
class Cio;
} // namespace ae

namespace dsp
{
class Cdsp_bus;
class Cdsp_fx;
class Cdsp_fxproc;
class Cdsp_input;
} // namespace dsp

class CcontrolEngine;

// The root "ae" of the console's audio-engine tree, and its 50 ms tick. One instance lives for
// the whole run (AE); it is built before the root's worker threads start.
//
// Meter convention of every model block: levels are int32 in 1/256 dB; a getter returns the
// stored pair and asks for the meter with ruv::requestMeter(group, index, flag); a setter stores
// what arrives while online and -30720 (-120 dB) while offline (CE missing or its online byte
// clear). Meter groups: 0..4 strips by kind, 5 DCAs, 6 effect units, 7 sources and router inputs,
// 8 router outputs, 9 monitor and solo, 10 analyser.
class CaudioEngine : public ncl::Croot, public juce::Timer
{
public:
    static constexpr int numStrips = 76;
    static constexpr int numGroups = 24;
    static constexpr int numFxUnits = 16;
    static constexpr int firstTickMs = 1000;
    static constexpr int tickMs = 50;

    // The engine's strip at position 0..75, or null outside that range or before the engine exists.
    static ae::Cchannel* stripAt(int index);
    // DCA 0..15, or null outside that range or before the engine exists.
    static ae::Cgroup* dcaAt(int index);

    // Builds the root and stores it in AE; the driver (AEDRV) must exist.
    static void initialize();

    CaudioEngine();
    // Only tests drop a root: the threads and the timer stop before the tree goes.
    ~CaudioEngine() override;

    void timerCallback() override;

    // Long display names of the expansion-card group: the card's clock source (left as it is when
    // null), its output group and its input group. The texts must live for the rest of the run.
    void setCardName(const char* clockName, const char* outputName, const char* inputName);

    ae::Cstat* stat;
    ae::Caeconfig* cfg;
    ae::Csysconfig* syscfg;
    ae::Cio* io;
    // By strip index 1..76 (element 0 = strip 1).
    ae::Cchannel* strips[numStrips] = {};
    ae::Cchannel* aux[8] = {};
    // Buses 1..16, mains 1..4, matrices 1..8.
    ae::Cchannel* buses[28] = {};
    ae::Cchannel* mains[4] = {};
    ae::Cchannel* matrices[8] = {};
    // DCAs 1..16, then mute groups 1..8.
    ae::Cgroup* groups[numGroups] = {};
    ae::Cgroup* dcas[16] = {};
    ae::Cgroup* mgrps[8] = {};
    ncl::Cnode* dcanode;
    ncl::Cnode* mgrpnode;
    ae::Cfx* fx;
    ae::Cglobals* globals;
    // The DSP parameter layer: input channels, the mixing DSP, the two effect DSPs and one effect
    // slot per unit.
    dsp::Cdsp_input* dspInput = nullptr;
    dsp::Cdsp_bus* dspBus = nullptr;
    dsp::Cdsp_fx* dspFx[2] = {};
    dsp::Cdsp_fxproc* dspFxproc[numFxUnits] = {};
    // Notified after every received meter packet.
    ncl::CparTrigger* meterTrigger;
    // Notified by every tick.
    ncl::CparTrigger* tickTrigger;
    // Blink phases; flashing status boxes listen to the first.
    ncl::CparBool* flash[8] = {};
    // The seven GPIO delay switches (2, 5, 10, 15, 20, 25 and 30 seconds) the user controls set.
    static constexpr int gpioDelays = 7;
    ncl::CparBool* gpiodelay[gpioDelays] = {};
    // Per effect unit, the last insert assignment the insert blocks published.
    int fxInsertState[numFxUnits] = {};
    // Per automix slot, the input channel 1..40 holding it; 0 = free.
    int automixChannels[16] = {};
    // What an automix slot was last configured with: the DSP layer is sent a configuration only
    // when it differs, so that an insert reallocated and switched in twice for one change sends it
    // once. A channel of -1 has sent nothing yet.
    struct AutomixConfig
    {
        int channel = -1;
        int group = 0;
        bool active = false;
        float gain = 0.0f;
        bool operator==(const AutomixConfig&) const = default;
    };
    AutomixConfig automixSent[16];
    // An insert's "ins" or "mode" was written since the inserts were last allocated.
    std::atomic<bool> insertsChanged{false};
    uint32_t meterBuffer[256] = {};
    // Guards the consumer lists of the sources.
    juce::CriticalSection consumerLock;
    ae::Ccards* cards = nullptr;
    ae::Caudioplayer* player = nullptr;
    ae::Caudiorecorder* recorder = nullptr;
    // The player's controls that show playback uses: the file to play, its action ("~action_int",
    // position 2 PLAY) and "libnext", set while a clip started by a show's GO chain plays.
    ncl::CparStr* playfile;
    ncl::CparEnum* playaction;
    ncl::CparInt* libnext;
    // Not part of the tree: read by the top bar and the file browser, and by the I/O update.
    ncl::CparInt* msd;
    ncl::CparInt* shutdown;

private:
    template <class T> T* own(T* object)
    {
        owned.emplace_back(object, [](void* p) { delete static_cast<T*>(p); });
        return object;
    }
    void registerMeterBatches();
    void buildStrips();
    void buildGroups();
    void buildEffects();

    // Everything the root built, released in reverse order by a dropped root.
    std::vector<std::unique_ptr<void, void (*)(void*)>> owned;
    // The framework's timers may fire early by up to a tenth of a second, so the first tick checks
    // the time itself.
    juce::uint32 builtAt = 0;
    bool ticking = false;
    CcontrolEngine* ownCE = nullptr;
    CcontrolEngine* ownCCE = nullptr;
};

// The audio-engine root; null until its constructor has returned.
extern CaudioEngine* AE;
