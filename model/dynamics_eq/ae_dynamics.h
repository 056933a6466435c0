#pragma once

#include "model/audio/ae_nodeowner.h"
#include "model/dynamics_eq/ae_dyntable.h"

#include <atomic>
#include <mutex>

namespace ae
{
class Cdynsidechain;
class Ccompxover;

// Gate or dynamics block of a strip: hosts one model of `f_table` at a time, whose parameters live
// in the 19 numbered slots. Usage 0 gate, 1 channel dynamics, 2 bus/main/matrix dynamics, 3 aux.
class Cdynamics : public ncl::Cnode, private Cnodeowner
{
public:
    static constexpr int numSlots = 19;
    static constexpr int bufferSize = 64;

    // Per usage, shared by all blocks of that usage and built by the first: the number of offered
    // models, their codes followed by their names, and list index to table row.
    static int nummodels[4];
    static const char** mdlstrings[4];
    static int ftblofs[4][numDynModels];

    Cdynamics(ncl::Cnode* parent, int usage, int dspIndex);

    void init() override;
    void update(unsigned bits) override;
    void update_direct(unsigned bits) override;

    // Model code of entry i of this usage's list; i < 0 the current model. An index outside the
    // list gives 0.
    int getModelCode(int i) const;
    const Cdynmodel& currentModel() const;
    // Step of the "$page" slot where the model has one (models 6 and 32), else 0.
    int pageStep() const;
    // The current model's transfer curve at the input level (dB); 0 where it has none.
    float getResponse(float level);

    int getKeyLevel();
    float getGain();
    int getState() const { return state; }
    int getGRLed() const { return state; }
    float getRawState() const { return rawState; }
    float getRawGain() const { return rawGain; }
    // A meter packet's key level, gain and state words for this block, as the current model reports
    // them: the dual dynamic EQ (model 6) sends raw values from which the block derives its gain.
    // Offline the meters read 0, so an idle strip shows no activity.
    void setMeters(int key, int gainWord, int stateWord);
    void setKeyLevel(int v);
    void setState(int v);
    void setGain(float g);
    void setRawState(float v);
    void setRawGain(float g);

    ncl::CparBool* on = nullptr;
    ncl::CparEnum* mdl = nullptr;
    ncl::CparLinFloat* mix = nullptr;
    ncl::CparLinFloat* gain = nullptr;
    ncl::Cpar* slots[numSlots] = {};
    int usage = 0;
    int dspIndex = 0;
    // Set by the strip: the side chain of the same usage and (usages 1, 2) the crossover.
    Cdynsidechain* sidechain = nullptr;
    Ccompxover* crossover = nullptr;
    // Copied from the model's flags at every switch; the side chain and crossover read them on the
    // update thread.
    std::atomic<bool> keyFilter{false};
    std::atomic<bool> guiOption{false};
    std::atomic<bool> xoverBypassed{true};
    // Coefficient block: zeroed by a model switch on the message thread, written by the model's
    // callbacks on the update thread, both under blockLock.
    float buffer[bufferSize] = {};
    std::mutex blockLock;

private:
    static void create_modelnames(int usage);
    void postModel(int modelCode);

    // Whether the current model reports raw meter values; set at every switch, so that a meter
    // packet need not look the model up.
    std::atomic<bool> rawMeters{false};
    int keyLevel = 0;
    float gainValue = 0.0f;
    float rawState = 0.0f;
    float rawGain = 0.0f;
    int state = 0;
};

} // namespace ae
