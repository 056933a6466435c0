#pragma once

#include "model/dynamics_eq/dspmath_biquad.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <memory>

// The DSP-side state of the mixing DSP: the 8 aux channels, the 28 bus-type strips (16 buses, 4
// mains, 8 matrices) and the routing among them, with delays, monitors, oscillators, the solo mix,
// direct outputs and the analyser sources. Every address here lies at 0x1000000 or above; words that
// point into this DSP's memory carry the address without that offset. The EQ, side-chain and
// crossover sections stay here for the graphs to read. Each operation runs on its caller's thread;
// the sections have a lock of their own because the update thread writes them while the graphs
// read them on the message thread.
namespace dsp
{

enum Ebustype : int
{
    BUSTYPE_BUS = 0,
    BUSTYPE_MAIN = 1,
    BUSTYPE_MATRIX = 2,
};

// The key signal of dynamics unit u (strips 0-27, aux 28-35).
unsigned keyPoint(int u);
// Signal point t (0-4) of aux a.
unsigned tapA(int a, int t);
// Signal point t (0-7) of bus-type strip g.
unsigned stripPoint(int g, int t);

// One bus, main or matrix; g is its place among the 28 (buses 0-15, mains 16-19, matrices 20-27).
class Cbus
{
public:
    static constexpr int numSections = 15;
    static constexpr int SEC_EQ = 0, SEC_SIDECHAIN = 10, SEC_XOVER = 11, SEC_BANDSOLO = 12;

    Cbus(Ebustype type, int i, int g);

    // Signal point t (0-7) of this strip.
    unsigned point(int t) const { return tapbase + 16u * static_cast<unsigned>(t); }

    void inmix(float trim, float bal, bool inv);
    void fader(float level, float pan, float width);
    void dyn_mix(bool on, float mix, float gain);
    void warmth_coeffs(const float* w);
    void dyn_coeffs(const void* w, bool block, int offset, int count, bool flag);
    void dyn_model(int model);
    // Point 0-6 of a source: buses 0-15, mains 16-19, matrices 20-27, aux 28-35; -1 the strip itself.
    void dyn_sidechain(int source, int point);
    void proc_slot_config(bool full);
    void eq_update(bool on);
    // 0 takes the strip's own insert point, n the return of effect unit n.
    void insert_sel(int post, int n);
    void insert_sw(int post, bool on);
    // Matrices: the two direct inputs.
    void mtxdirmix(int k, float level, bool inv);
    void mtxdirsource(int k, int source);
    void solo_scsolo(int step);
    void solo_xosolo();
    void solo_eqsolo();

    Cbiquad bq[numSections];
    // Held by whoever writes bq, and by readers on other threads.
    juce::SpinLock sectionLock;
    const Ebustype type;
    const int index;
    const int g;
    std::atomic<int> row{0};
    std::atomic<unsigned> key{0};
    const unsigned mixblock;
    const unsigned coefblock;
    const unsigned tapbase;

    // The strip's block of insert and delay switches.
    unsigned switchblock() const;

private:
    // The model is chosen on the thread that sets it, the side chain wherever it changes: whoever
    // changes them posts the records under this lock, so the last records posted match both.
    juce::SpinLock slotLock;
    void postSlotConfig(bool full);
};

// One aux channel.
class Cauxch
{
public:
    static constexpr int numSections = 10;
    static constexpr int SEC_EQ = 0, SEC_SIDECHAIN = 6, SEC_BANDSOLO = 7;

    explicit Cauxch(int a);

    void inmix(float trim, float bal, bool inv);
    void fader(float level, float pan, float width);
    void dyn_mix(bool on, float mix, float gain);
    void dyn_coeffs(const void* w, int offset, int count, bool flag);
    void dyn_model(int model);
    void dyn_sidechain(int source, int point);
    void proc_slot_config(bool full);
    void eq_update(bool on);
    void delay(bool on, int samples);
    void insert_sel(int n);
    void insert_sw(bool on);
    void solo_eqsolo();
    void solo_scsolo();

    Cbiquad bq[numSections];
    // Held by whoever writes bq, and by readers on other threads.
    juce::SpinLock sectionLock;
    const int index;
    std::atomic<int> row{0};
    std::atomic<unsigned> key{0};

private:
    juce::SpinLock slotLock;
    void postSlotConfig(bool full);
};

class Cdsp_bus
{
public:
    static constexpr int numStrips = 28;
    static constexpr int numAux = 8;
    // The bus side's dynamics table: {algorithm word, detector word}; row r runs dynamics model
    // r - 1, row 0 none. Shared by the strips and aux.
    static constexpr int dynRows = 34;
    static const unsigned dyn_table[dynRows][2];
    // Ten passing sections.
    static const Cbiquad eq_bypass[10];

    Cdsp_bus();

    // Delays in samples; the monitors' in ms.
    void ch_delay(int ch, bool on, int samples);
    void busdelay(int g, bool on, int samples);
    void monitor_delay(int m, bool on, float ms);

    // Cross-points: sends 0-15 go to buses, 16-23 to matrices 0-7.
    void ch2send(int ch, int send, bool pre, float level, float pan);
    void aux2send(int aux, int send, bool pre, float level, float pan);
    void bus2bus(int bus, int dst, float level, bool pre);
    void bus2mtx(int bus, int mtx, float level, bool pre);
    void main2mtx(int main, int mtx, float level, bool pre);
    void ch2main(int ch, int main, float level, float pan, bool pre);
    void aux2main(int aux, int main, float level, float pan, bool pre);
    void bus2main(int bus, int main, float level, bool pre);
    // The send of effect unit n taps aux s, or the pre (0) or post (1) insert of strip s.
    void insert_config(int n, int s, bool aux, int post);

    // Monitor 0 is the phones, 1 the speakers.
    void monitorSource(int m, int src);
    void monitorDirect(int m, int dir);
    void monitor_config(int m, float level, float solo, float srclevel, float pan, float width, bool inv,
                        float limit);
    void mute_monitors();
    void moneq_update(int m, bool on);

    // 32 entries (kind << 12 | tap << 8 | index) and their pans.
    void set_solo_mix(const unsigned* entries, const float* pans);

    // Strip -1 is the analyser's own signal `own`; 0-7 aux, 8-23 buses, 24-27 mains, 28-35 matrices.
    unsigned x_source(int strip, int point, bool flag, int own) const;
    void rta_source(int strip, int point, bool flag);
    void meters_source(int strip, int point, bool flag);
    void spl_source(int strip, int point, bool flag);
    void scope_source(int strip, int point, bool flag);

    // Groups: 0 none, 1 input channel, 2 aux, 3 bus, 4 main, 5 matrix. Modes: 0 both sides at half,
    // 1 left, 2 right.
    void configure_direct_out(int out, int group, int index, bool post, int mode);
    // Modes: 0 sine, 1 pink, 2 white.
    void configure_oscillator(int o, bool on, float level, int mode, float freq);

    std::unique_ptr<Cbus> bus[numStrips];
    std::unique_ptr<Cauxch> aux[numAux];
    // Written by the monitor EQs, under moneqLock.
    Cbiquad moneq[2][8];
    juce::SpinLock moneqLock;
    // Destinations of the bus DSP's meter batches, in the order the engine registers them.
    uint32_t meters1[115] = {};
    uint32_t meters2[74 * 2] = {};

private:
    void crosspoint(unsigned gains, unsigned source, float left, float right, uint32_t word);
};

} // namespace dsp
