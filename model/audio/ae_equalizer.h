#pragma once

#include "model/audio/ae_eqmodel.h"
#include "model/audio/ae_nodeowner.h"
#include "model/audio/ae_specialsolo.h"

#include <atomic>

namespace ae
{

// One equaliser of the console: a strip's model EQ, a channel's pre-EQ or a monitor's EQ. It writes
// its sections into the DSP layer's coefficient shadow and keeps a cache of the curve the EQ graph
// samples, refilled from that shadow after a change.
class Cequalizer : public ncl::Cnode, private Cnodeowner, public CspecialSolo
{
public:
    static constexpr int maxSlots = 27;
    static constexpr int cachePoints = 500;

    // Short codes followed by display names, built once for the process.
    static const char** mdlstrings_ch;
    static const char** mdlstrings_aux;
    static const char** mdlstrings_bus;
    static void create_modelnames();

    Cequalizer(ncl::Cnode* parent, Eeq_usage usage, int index);

    void init() override;
    void update(unsigned bits) override;
    void update_direct(unsigned bits) override;

    void init_band(int band);
    // Defines the current model's parameters again and applies its defaults, online or not.
    void resetModel();
    void eqband_solo();
    // Row < 0: the current "mdl" row. The row is not checked against the table beyond its count.
    int getModelCode(int row) const;
    float getResponseCached(float x);
    float getResponse(float f) const;
    void updateResponseCache();
    void periodic();

    ncl::Cpar* soloSwitch() override { return solo; }
    void routeSolo() override { eqband_solo(); }

    ncl::CparBool* on = nullptr;
    ncl::CparLinFloat* mix = nullptr;
    ncl::CparEnum* mdl = nullptr;
    ncl::CparBool* solo = nullptr;
    ncl::CparInt* solobd = nullptr;
    // Not in the tree: the EQ page redraws its band display when a band changes its type.
    ncl::CparTrigger* layout = nullptr;
    ncl::Cpar* slots[maxSlots] = {};
    const int usage;
    // Set where the model is chosen, read on the update thread.
    std::atomic<int> modelCode{0};
    const int index;
    int slotCount = 0;
    float cache[cachePoints] = {};
    std::atomic<int> countdown{0};
    std::atomic<bool> responseDirty{true};

private:
    const Ceqmodel* table() const;
    int tableCount() const;
    const Ceqmodel* row() const;
    // The strip index the channel models see: aux channels follow the 40 inputs.
    int modelIndex() const { return usage == EQU_AUX ? index + 40 : index; }
    void defineModel();
    void applyModelDefaults();
    void postEq();
    void designFixed();
    void resetFixed(int band);
};

} // namespace ae
