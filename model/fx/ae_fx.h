#pragma once

#include "core/ncl_node.h"
#include "model/audio/ae_nodeowner.h"
#include "model/audio/ae_srcconsumer.h"
#include "model/fx/ae_fxtable.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace dsp
{
class Cdsp_fx;
class Cdsp_fxproc;
} // namespace dsp

namespace ae
{
class Cfx;
class Crtacfg;

constexpr int fxUnitCount = 16;
constexpr int fxFullUnits = 8;
constexpr int fxSlotCount = 40;
constexpr int fxCoefCount = 310;
constexpr int fxTableWords = 90;
constexpr int fxRtaBands = 120;

// One effect slot of the console: its own parameters, 40 generic slots that the current model
// defines, the model's coefficient arrays, and its meters. Units 1..8 offer the full model list,
// units 9..16 the reduced one.
class Cfxunit : public ncl::Cnode, private Cnodeowner
{
public:
    Cfxunit(Cfx* fx, int unit, dsp::Cdsp_fxproc* proc);
    ~Cfxunit() override;

    void update(unsigned bits) override;
    void update_direct(unsigned bits) override;

    // Builds the model lists and their text tables once; later calls do nothing.
    static void create_tables();

    int getModelCode(int i = -1) const;
    bool isPremium(int i = -1) const;
    ncl::Cpar* getFavPar(int which) const;
    int getMode() const;

    // Applies the current model's defaults, online or not.
    void fxinit();
    // One step of the DSP program's re-initialisation after a model or sample-rate change.
    void periodic();

    void getInLevels(int* left, int* right);
    void getOutLevels(int* left, int* right);
    void setInLevels(int left, int right);
    void setOutLevels(int left, int right);
    int getRtnValue(int i) const;
    void setRtnValue(int i, int value);

    static Cfxmodel* f_table_full;
    static Cfxmodel* f_table_lite;
    static int nummodels_full;
    static int nummodels_lite;
    static const char** mdlstrings_full;
    static const char** mdlstrings_lite;

    int inLevel[2];
    int outLevel[2];
    int rtnValue[6] = {};
    ncl::Cpar* mdl;
    ncl::Cpar* fxmix;
    ncl::Cpar* esrc;
    ncl::Cpar* emode;
    ncl::Cpar* a_chn;
    ncl::Cpar* a_pos;
    ncl::Cpar* slots[fxSlotCount];
    std::unique_ptr<Csrcconsumer> consumer;
    std::atomic<int> modelCode{0};
    const int unitIndex;
    const bool full;
    // The countdown, the arrays and the current row are used under modelLock.
    int countdown = 0;
    float cf[fxCoefCount] = {};
    float cd[fxCoefCount] = {};
    unsigned tbl[fxTableWords] = {};
    dsp::Cdsp_fxproc* const proc;
    // Held while the slots are redefined and while a model callback runs.
    juce::CriticalSection modelLock;

private:
    const Cfxmodel* list() const { return full ? f_table_full : f_table_lite; }
    int listCount() const { return full ? nummodels_full : nummodels_lite; }
    const Cfxmodel& entry(int i) const;
    void switchModel();
    unsigned* tables() { return full ? tbl : nullptr; }

    // The row whose slots are defined now; update() follows it rather than "mdl", which changes
    // before the slots are redefined.
    const Cfxmodel* row;
};

// The node "fx": the 16 effect units and the analyser's display values. The analysis values come
// in through the two effect DSPs' analysis blocks; the analyser's settings are those of rtacfg.
class Cfx : public ncl::Cnode
{
public:
    Cfx(ncl::Cnode* parent, dsp::Cdsp_fx* analysis1, dsp::Cdsp_fx* analysis2, const Crtacfg* rtacfg);

    // After a sample-rate change: units whose model runs a DSP program are silenced and restarted.
    void cfg_samplerate();

    // The 120 band words of the current analyser frame, for the meter handler to fill.
    int16_t* getRtaLevels();
    // Turns the current frame into the display values; message thread.
    void rtaProcess();
    // The vector-scope samples (240 bytes) and the stored analysis values, as the console sent them.
    const uint8_t* getScopeArray() const;
    float getCorrelation() const;
    void getTruePeak(float* a, float* b) const;
    void getLoudness(float* a, float* b) const;
    float getSpl() const;

    Cfxunit* units[fxUnitCount] = {};
    // Display values 0 (bottom of the range) .. 4096 (0 dB after gain).
    int16_t rta[fxRtaBands] = {};
    // Frames left before the automatic gain may rise again, and that gain in dB.
    int rtaHold = 0;
    float rtaGain = 0.0f;

private:
    float autoGain(double scale);

    dsp::Cdsp_fx* const analysis1;
    dsp::Cdsp_fx* const analysis2;
    const Crtacfg* const rtacfg;
};

} // namespace ae
