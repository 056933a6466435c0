#pragma once

#include "model/dynamics_eq/dspmath_biquad.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <memory>

// The DSP-side state of the 40 input channels: what the strips, dynamics and EQ blocks hand over is
// turned into the words the console's input DSP expects and posted through the driver. The EQ,
// pre-EQ, side-chain and crossover sections stay here for the graphs to read. Each operation runs
// on its caller's thread; the sections have a lock of their own because the update thread writes
// them while the graphs read them on the message thread.
namespace dsp
{

// Input matrix of a channel pair.
enum Einmode : int
{
    INM_MONO = 0,
    INM_STEREO = 1,
    INM_MIDSIDE = 2,
};

// The design in the tool filter section.
enum Eintool : int
{
    INTOOL_NONE = 0,
    INTOOL_TILT = 1,
    INTOOL_SONIC = 2,
    INTOOL_AP1 = 3,
    INTOOL_AP2 = 4,
};

// One input channel.
class Cinputch
{
public:
    static constexpr int numSections = 19;
    // Sections by use, with their layouts: EQ (BQ_LAYOUT), pre-EQ, gate and dynamics side chains
    // (BQ_LAYOUT_ALT), compressor crossover, EQ band solo, low cut (two), high cut, tool filter.
    static constexpr int SEC_EQ = 0, SEC_PREEQ = 6, SEC_GATESC = 9, SEC_DYNSC = 10, SEC_XOVER = 11,
                         SEC_BANDSOLO = 12, SEC_LOWCUT = 15, SEC_HIGHCUT = 17, SEC_TOOL = 18;
    // Processing slots: gate, dynamics, EQ, pre insert, post insert.
    static constexpr int SLOT_GATE = 0, SLOT_DYN = 1, SLOT_EQ = 2, SLOT_PREINS = 3, SLOT_POSTINS = 4;

    struct Cslot
    {
        std::atomic<int> position{0};
        // Dynamics table row (gate and dynamics), EQ algorithm 0-2, or the insert: 0 none, n an
        // effect unit, -1 - k automix slot k (post insert only).
        std::atomic<int> selection{0};
        // 0 for the slot's own signal, else the tap word of the key (gate and dynamics).
        std::atomic<unsigned> sidechain{0};
    };

    explicit Cinputch(int ch);

    // Signal point t (0-7) of channel ch.
    static unsigned tap(int ch, int t);

    void tapsource(int t);
    void inmix(Einmode mode, float trim, float bal, bool inv);
    void fader(float level, float pan, float width);
    void tapimager(float pan, float width);
    // Low cut: slope 0-3 (6 to 24 dB/oct); high cut: slope 0-1 (6 or 12 dB/oct).
    void filter(bool lc, float lcf, int lcs, bool hc, float hcf, int hcs);
    void toolkit(Eintool type, float a, float b);
    // Sections 0-5, or the bypass set (scaled for EQs that run their sections in parallel).
    void eq_update(bool on, bool parallel);
    void preeq_update(bool on, bool mute);

    // Four letters from "GDEI" (either case): the order of gate, dynamics, EQ and insert.
    void proc_sequence(const char* seq);
    void dyn_model(int slot, int model);
    void dyn_sidechain(int slot, int source, int tap);
    void eq_algo(int algo);
    void insert_sel(int post, int assignment);
    // Posts the slot's records (all slots for -1); only the words that follow a selection unless
    // full.
    void proc_slot_config(int slot, bool full);
    void dyn_mix(int slot, bool on, float mix, float gain);
    void warmth_coeffs(int slot, const float* w);
    void dyn_coeffs(int slot, const void* w, bool block, int offset, int count, bool flag);

    // Solo through the shared solo filter: the pre-EQ, a side chain, the crossover, the EQ bands.
    void solo_presolo();
    void solo_scsolo(int slot, int step);
    void solo_xosolo();
    void solo_eqsolo();

    Cbiquad bq[numSections];
    Cslot slot[5];
    const int index;
    unsigned tapsrc;
    // Held by whoever writes bq, and by readers on other threads.
    juce::SpinLock sectionLock;

private:
    // A model is chosen on the thread that sets it and the order on the update thread: whoever
    // changes a slot posts its records under this lock, so the last records posted match the slots.
    juce::SpinLock slotLock;
    void postSlots(int slot, bool full);
    unsigned dynWord(int s) const;
    void postSlot(int s, bool full);
    void soloThrough(unsigned tapWord, const Cbiquad* sections);
};

class Cdsp_input
{
public:
    static constexpr int numChannels = 40;
    // The input side's dynamics table: {algorithm word, detector word}; row r runs dynamics model
    // r - 1, row 0 none.
    static constexpr int dynRows = 33;
    static const unsigned dyn_table[dynRows][2];

    // The bypass sets: six passing EQ sections, the same scaled to 1/6 for parallel EQs, three
    // passing pre-EQ sections, three silent ones.
    static const Cbiquad eq_bypass[6];
    static const Cbiquad eq_bypass6[6];
    static const Cbiquad aux_bypass[3];
    static const Cbiquad aux_mute[3];

    Cdsp_input();

    void insert_sw(int unit, bool on, bool both);
    // The send of effect unit `unit` taps the input of channel ch's pre (0) or post (1) insert.
    void insert_config(int unit, int ch, int post);
    void automix_cfg(int k, int ch, int group, bool active, float gain);
    // 16 entries: kind << 12 | tap << 8 | channel.
    void set_solo_mix(const unsigned* entries);
    unsigned x_source(int ch, int point, bool flag) const;
    void rta_source(int ch, int point, bool flag);
    void meters_source(int ch, int point, bool flag);
    void spl_source(int ch, int point, bool flag);
    void scope_source(int ch, int point, bool flag);

    std::unique_ptr<Cinputch> ch[numChannels];
    // Destinations of the input DSP's meter batches, in the order the engine registers them.
    uint32_t meters1[80] = {};
    uint32_t meters2[80] = {};
    uint32_t meters3[8] = {};
    uint32_t meters4[160 * 2] = {};
};

} // namespace dsp
