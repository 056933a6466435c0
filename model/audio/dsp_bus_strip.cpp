/*
 * Works out the addresses and words that set up a bus, main, matrix or aux strip and hands them to
 * post. Gains, pan and insert settings are posted at once and not kept, whereas the dynamics row,
 * the key and the filter sections stay in the object. A change of row or key rebuilds the strip's
 * records from both under slotLock, and calls that send stored sections hold sectionLock. The
 * dynamics model has to be set before the mix words, since dyn_mix and warmth_coeffs look at the
 * row to decide whether to write.
 */
#include "model/audio/dsp_bus.h"

#include "model/audio/dsp_words.h"

#include <algorithm>

namespace dsp
{

namespace bus_strip
{
// Strips the 0x1000000 offset from an address that goes into a record as a pointer: 0x10c0950
// becomes 0xc0950.
constexpr unsigned low24 = 0xffffff;
constexpr unsigned dynAreas = 0x10e0184;
constexpr unsigned slotRecords = 0x10e0ac6, dynRecords = 0x10e0b8a, auxDynRecords = 0x10e0c16;
constexpr unsigned auxBlocks = 0x10c00d0;
constexpr unsigned soloTap = 0x10e144b, soloFilter = 0x10e2dc6, soloSources = 0x10e13ba,
                   soloGains = 0x10c11da;
constexpr unsigned soloFilterOut = 0xc22da;
constexpr unsigned fxReturns = 0xc28de;
constexpr int auxUnit = 28;

// Algorithm words of the bus side's dynamics table that change a strip's records.
constexpr unsigned algDucker = 0x8c842, algWarm = 0x8c89e, algCompressor = 0x8c804, algExpander = 0x8c860,
                   algKeyed = 0x8c87a, algMulti = 0x8c81f;
constexpr unsigned detLinked = 0x8c7c8;

// Key tap of an aux source by the adjusted point.
constexpr int keyTaps[8] = {0, 0, 1, 3, 4, 2, 4, 4};

struct Cstripkind
{
    unsigned mix, coef, tap, insert, switches;
};
// Indexed by the Ebustype value, so the rows must stay in that order.
constexpr Cstripkind kinds[3] = {
    {0x10c0950, 0x10e26e6, 0xc149a, 0x10e104e, 0x10e0020},
    {0x10c0c10, 0x10e2aa6, 0xc1c9a, 0x10e116e, 0x10e00e0},
    {0x10c10a0, 0x10e2b96, 0xc1e9a, 0x10e13a6, 0x10e0110},
};

unsigned u(int v)
{
    return static_cast<unsigned>(v);
}

// The key word of a side chain: 0 for the strip itself, else the chosen point of the source. Point 1
// is skipped in the numbering.
unsigned sidechainKey(int source, int pointIn)
{
    // A key of 0 makes postSlotConfig fall back to the strip's own signals.
    if (source < 0) return 0;
    // Points 0, 1 and 6 become 0, 2 and 7. An aux source then goes through keyTaps: source 30,
    // point 2 gives t = 3, which is tap 3 of aux 2.
    const int t = std::clamp(pointIn > 0 ? pointIn + 1 : pointIn, 0, 7);
    if (source < Cdsp_bus::numStrips) return stripPoint(source, t);
    return tapA(source - auxUnit, keyTaps[t]);
}

// Both DSPs' solo path: the tap, the three filter sections, the filter output as the only source of
// the solo mix, and its gain pair.
void soloThrough(unsigned tapWord, const Cbiquad* sections)
{
    post(soloTap, 1, &tapWord);
    // Reads three sections of five words laid end to end, so the caller must pass at least three,
    // and hold sectionLock if they are a strip's own.
    post(soloFilter, 15, sections);
    uint32_t sources[32];
    std::fill(sources, sources + 32, nullTapBus);
    sources[0] = soloFilterOut;
    post(soloSources, 32, sources);
    const float gains[2] = {1.0f, 1.0f};
    post(soloGains, 2, gains);
}

// The factors a and b add up to 1. Width 1 leaves words 2 and 3 at zero, width 0 gives all four
// words half the pan gain, and width -1 moves everything to words 2 and 3.
void panPair(float pan, float width, float* w)
{
    const float a = (1.0f + width) / 2.0f, b = (1.0f - width) / 2.0f;
    w[0] = PL(pan) * a;
    w[1] = PR(pan) * a;
    w[2] = PL(pan) * b;
    w[3] = PR(pan) * b;
}

// Balance is added in dB before the conversion: trim 0 with bal 3 gives lin(-3) and lin(3).
void inputGains(float trim, float bal, bool inv, float* w)
{
    const float s = inv ? -1.0f : 1.0f;
    w[0] = s * lin(trim - bal);
    w[1] = s * lin(trim + bal);
}

// Model -1 gives row 0 and model 32 the last row, 33. A model beyond the table also falls back to
// row 0, which keeps the lookups in dyn_table within bounds.
int rowOf(int model)
{
    const int row = model + 1;
    return row >= 0 && row < Cdsp_bus::dynRows ? row : 0;
}
} // namespace bus_strip

unsigned keyPoint(int unit)
{
    return 0x9940e + 16 * bus_strip::u(unit);
}

// Five points per aux, 16 apart: point 3 of aux 2 is 0xc121a + 16 * 13 = 0xc12ea. A t above 4
// would land on the next aux.
unsigned tapA(int a, int t)
{
    return 0xc121a + 16 * bus_strip::u(5 * a + t);
}

// Strip 17 is main 1, so its point 2 is 0xc1c9a + 0x80 + 0x20 = 0xc1d3a.
unsigned stripPoint(int g, int t)
{
    const int type = g < 16 ? 0 : (g < 20 ? 1 : 2);
    const int i = g - (type == 0 ? 0 : type == 1 ? 16 : 20);
    return bus_strip::kinds[type].tap + 128 * bus_strip::u(i) + 16 * bus_strip::u(t);
}

// ---------------------------------------------------------------------------------------------
// Bus-type strips

Cbus::Cbus(Ebustype t, int i, int gIndex)
    : type(t), index(i), g(gIndex), mixblock(bus_strip::kinds[t].mix + 12 * bus_strip::u(i)),
      coefblock(bus_strip::kinds[t].coef + 60 * bus_strip::u(i)),
      tapbase(bus_strip::kinds[t].tap + 128 * bus_strip::u(i))
{
    for (int k = 0; k < numSections; ++k) bq[k].byp(k == SEC_SIDECHAIN ? BQ_LAYOUT_ALT : BQ_LAYOUT);
}

unsigned Cbus::switchblock() const
{
    return bus_strip::kinds[type].switches + 12 * bus_strip::u(index);
}

// The 12 mix words are divided by offset: 0-1 here, 2-5 for dyn_mix or warmth_coeffs, 6-11 for
// fader. Each can therefore be posted without knowing the others.
void Cbus::inmix(float trim, float bal, bool inv)
{
    float w[2];
    bus_strip::inputGains(trim, bal, inv, w);
    post(mixblock, 2, w);
}

void Cbus::fader(float level, float pan, float width)
{
    float w[6];
    bus_strip::panPair(pan, width, w);
    w[4] = w[5] = lin(level);
    post(mixblock + 6, 6, w);
}

// The warm algorithm keeps its own words where the mix goes.
void Cbus::dyn_mix(bool on, float mix, float gain)
{
    // dyn_model does not post words 2-5, so after a change of model the caller sends them again.
    // Only the one of dyn_mix and warmth_coeffs that fits the current row has an effect.
    if (Cdsp_bus::dyn_table[row][0] == bus_strip::algWarm) return;
    // With mix 0.25 and gain 0 dB the dry pair is 0.75 and the wet pair 0.25. The gain acts on the
    // wet pair alone.
    const float wet = on ? mix * lin(gain) : 0.0f, dry = on ? 1.0f - mix : 1.0f;
    const float w[4] = {dry, dry, wet, wet};
    post(mixblock + 2, 4, w);
}

void Cbus::warmth_coeffs(const float* w)
{
    if (Cdsp_bus::dyn_table[row][0] == bus_strip::algWarm) post(mixblock + 2, 4, w);
}

// Writes to the coefficient block or to the strip's 64-word dynamics area, without checking
// bounds. The EQ starts at word 10 of the block, so a write reaching that far replaces it.
void Cbus::dyn_coeffs(const void* w, bool block, int offset, int count, bool flag)
{
    post((block ? coefblock : bus_strip::dynAreas + 64 * bus_strip::u(g)) + bus_strip::u(offset), count, w,
         flag);
}

void Cbus::dyn_model(int model)
{
    const juce::SpinLock::ScopedLockType guard(slotLock);
    row = bus_strip::rowOf(model);
    // proc_slot_config would take slotLock a second time, and a juce::SpinLock is not re-entrant,
    // so the thread would spin forever.
    postSlotConfig(true);
}

void Cbus::dyn_sidechain(int source, int pt)
{
    const juce::SpinLock::ScopedLockType guard(slotLock);
    key = bus_strip::sidechainKey(source, pt);
    postSlotConfig(false);
}

void Cbus::proc_slot_config(bool full)
{
    const juce::SpinLock::ScopedLockType guard(slotLock);
    postSlotConfig(full);
}

// Builds a seven-word slot record and a five-word dynamics record from row and key; the caller
// holds slotLock. A partial post starts one word later and leaves word 0, the algorithm or
// detector word, alone: for strip 2 it writes six slot words from 0x10e0ad5.
void Cbus::postSlotConfig(bool full)
{
    const unsigned A = Cdsp_bus::dyn_table[row][0], B = Cdsp_bus::dyn_table[row][1];
    const unsigned C = 0x98790 + 68 * bus_strip::u(g),
                   E = (bus_strip::dynAreas & bus_strip::low24) + 64 * bus_strip::u(g), K = keyPoint(g),
                   S = key;
    const unsigned mix = mixblock & bus_strip::low24, coef = coefblock & bus_strip::low24;
    const unsigned shared = 0xe2dda + 4 * bus_strip::u(g);

    // Default slot record. Words 1 and 2 are points 0 and 2 of the strip; the switch replaces only
    // words 3, 5 and 6, as the algorithm needs.
    uint32_t w[7] = {A, tapbase, tapbase + 0x20, 0xe3034, C, coef, shared};
    switch (A)
    {
    case bus_strip::algDucker:
        w[3] = E + 6;
        break;
    case bus_strip::algWarm:
        // Word 3 points at mix words 2-5, filled here by warmth_coeffs; the compressor points at
        // the same words, filled by dyn_mix.
        w[3] = mix + 2, w[6] = E;
        break;
    case bus_strip::algCompressor:
        w[3] = mix + 2;
        break;
    case bus_strip::algExpander:
        w[3] = 0;
        break;
    case bus_strip::algKeyed:
        w[3] = K;
        break;
    case bus_strip::algMulti:
        w[3] = C + 8, w[5] = coef + 1, w[6] = 0xe2e6a + 12 * bus_strip::u(g);
        break;
    default:
        break;
    }
    const unsigned P = bus_strip::slotRecords + 7 * bus_strip::u(g);
    post(full ? P : P + 1, full ? 7 : 6, full ? w : w + 1, true);

    // Without a key this is the strip's point 0, but the expander and the compressor fall back to
    // C + 8 and the keyed algorithm to K.
    const unsigned own = S != 0 ? S : tapbase;
    const unsigned linkedE = B == bus_strip::detLinked ? E + 5 : E;
    uint32_t d[5] = {B, own, K, C + 0x18, linkedE};
    switch (A)
    {
    case bus_strip::algDucker:
        d[1] = C + 0x18, d[3] = C + 0x1a, d[4] = E + 5;
        break;
    case bus_strip::algExpander:
        d[1] = S != 0 ? S : C + 8, d[3] = C + 0x1a, d[4] = E + 5;
        break;
    case bus_strip::algKeyed:
        d[1] = S != 0 ? S : K, d[2] = S != 0 ? S : C + 0xc, d[3] = C + 0x1c, d[4] = E + 5;
        break;
    case bus_strip::algWarm:
        d[3] = C + 8, d[4] = E + 16;
        break;
    case bus_strip::algMulti:
        d[3] = C + 0xc, d[4] = E + 5;
        break;
    case bus_strip::algCompressor:
        d[1] = S != 0 ? S : C + 8;
        break;
    case 0x8c8c1:
        d[3] = C;
        break;
    default:
        break;
    }
    const unsigned R = bus_strip::dynRecords + 5 * bus_strip::u(g);
    post(full ? R : R + 1, full ? 5 : 4, full ? d : d + 1, true);
}

// Sends the first ten sections. Switching off sends passing ones and leaves bq untouched, so
// switching on restores the curve. A caller that has just written bq must release sectionLock
// first.
void Cbus::eq_update(bool on)
{
    const juce::SpinLock::ScopedLockType guard(sectionLock);
    post(coefblock + 10, 50, on ? bq : Cdsp_bus::eq_bypass);
}

void Cbus::insert_sel(int postIns, int n)
{
    // The strip's own insert point is 2 for pre and 5 for post; effect unit 1 returns at 0xc28ee.
    // A parameter named post would hide the function called next.
    const uint32_t w = n == 0 ? point(3 * postIns + 2) : bus_strip::fxReturns + 16 * bus_strip::u(n);
    post(bus_strip::kinds[type].insert + 2 * bus_strip::u(index) + bus_strip::u(postIns), 1, &w);
}

void Cbus::insert_sw(int postIns, bool on)
{
    const float w[4] = {on ? 1.0f : 0.0f, on ? 1.0f : 0.0f, on ? 0.0f : 1.0f, on ? 0.0f : 1.0f};
    post(switchblock() + 4 * bus_strip::u(postIns), 4, w);
}

// The address uses index alone, so this must be called on a matrix: on bus 3 it would set the
// inputs of matrix 3.
void Cbus::mtxdirmix(int k, float level, bool inv)
{
    const float v = (inv ? -1.0f : 1.0f) * lin(level);
    const float w[2] = {v, v};
    post(0x10c0c40 + 4 * bus_strip::u(index) + 2 * bus_strip::u(k), 2, w);
}

// Sources: "OFF", "AES", "MON.PH", "MON.SPK", "MON.BUS".
void Cbus::mtxdirsource(int k, int source)
{
    // Stays for source 0 and for sources above 4, while a negative source counts as 1. Sources 2
    // and 3 give 0xc229a and 0xc22aa.
    uint32_t w = nullTapBus;
    if (source < 0 || source == 1)
        w = 0xc29ee;
    else if (source == 2 || source == 3)
        w = 0xc227a + 16 * bus_strip::u(source);
    else if (source == 4)
        w = 0x993ce;
    post(0x10e1176 + 2 * bus_strip::u(index) + bus_strip::u(k), 1, &w);
}

// Only the keyed algorithm looks at step, where a value above 0 picks C + 0xc instead of the key
// point.
void Cbus::solo_scsolo(int step)
{
    const unsigned A = Cdsp_bus::dyn_table[row][0];
    const unsigned C = 0x98790 + 68 * bus_strip::u(g);
    unsigned t = keyPoint(g);
    if (A == bus_strip::algDucker || A == bus_strip::algExpander)
        t = C + 8;
    else if (A == bus_strip::algKeyed && step > 0)
        t = C + 0xc;
    else if (A == bus_strip::algWarm)
        t = nullTapBus;
    bus_strip::soloThrough(t, Cdsp_bus::eq_bypass);
}

void Cbus::solo_xosolo()
{
    const juce::SpinLock::ScopedLockType guard(sectionLock);
    // soloThrough reads three sections in a row, and those after SEC_XOVER belong to the band
    // solo, so two passing sections fill the rest.
    const Cbiquad s[3] = {bq[SEC_XOVER], Cdsp_bus::eq_bypass[0], Cdsp_bus::eq_bypass[0]};
    bus_strip::soloThrough(tapbase, s);
}

void Cbus::solo_eqsolo()
{
    const juce::SpinLock::ScopedLockType guard(sectionLock);
    bus_strip::soloThrough(point(4), &bq[SEC_BANDSOLO]);
}

// ---------------------------------------------------------------------------------------------
// Aux

// The sections pass until their writers fill them.
Cauxch::Cauxch(int a) : index(a)
{
    for (int k = 0; k < numSections; ++k) bq[k].byp(k == SEC_SIDECHAIN ? BQ_LAYOUT_ALT : BQ_LAYOUT);
}

// Of the 16 words of an aux, 0-1 hold the level, 2-3 this pair, 4-7 the dynamics mix and 12-15 the
// pan, which is why fader posts twice.
void Cauxch::inmix(float trim, float bal, bool inv)
{
    float w[2];
    bus_strip::inputGains(trim, bal, inv, w);
    post(bus_strip::auxBlocks + 16 * bus_strip::u(index) + 2, 2, w);
}

void Cauxch::fader(float level, float pan, float width)
{
    const float l[2] = {lin(level), lin(level)};
    post(bus_strip::auxBlocks + 16 * bus_strip::u(index), 2, l);
    float w[4];
    bus_strip::panPair(pan, width, w);
    post(bus_strip::auxBlocks + 16 * bus_strip::u(index) + 12, 4, w);
}

// The processed pair comes first here, last on a bus.
void Cauxch::dyn_mix(bool on, float mix, float gain)
{
    const float wet = on ? mix * lin(gain) : 0.0f, dry = on ? 1.0f - mix : 1.0f;
    const float w[4] = {wet, wet, dry, dry};
    post(bus_strip::auxBlocks + 16 * bus_strip::u(index) + 4, 4, w);
}

void Cauxch::dyn_coeffs(const void* w, int offset, int count, bool flag)
{
    post(bus_strip::dynAreas + 64 * bus_strip::u(bus_strip::auxUnit + index) + bus_strip::u(offset), count, w,
         flag);
}

void Cauxch::dyn_model(int model)
{
    const juce::SpinLock::ScopedLockType guard(slotLock);
    row = bus_strip::rowOf(model);
    postSlotConfig(true);
}

void Cauxch::dyn_sidechain(int source, int pt)
{
    const juce::SpinLock::ScopedLockType guard(slotLock);
    key = bus_strip::sidechainKey(source, pt);
    postSlotConfig(false);
}

// An aux has no slot record, only its dynamics record.
void Cauxch::proc_slot_config(bool full)
{
    const juce::SpinLock::ScopedLockType guard(slotLock);
    postSlotConfig(full);
}

// No cases by algorithm as on a strip; only the linked detector moves the last word on by 5. The
// record of aux 2 starts at 0x10e0c16 + 10 = 0x10e0c20.
void Cauxch::postSlotConfig(bool full)
{
    const unsigned unit = bus_strip::u(bus_strip::auxUnit + index);
    const unsigned B = Cdsp_bus::dyn_table[row][1];
    const uint32_t d[5] = {B, key != 0 ? key.load() : tapA(index, 0), keyPoint(bus_strip::auxUnit + index),
                           0x98790 + 68 * unit + 0x18,
                           (bus_strip::dynAreas & bus_strip::low24) + 64 * unit +
                               (B == bus_strip::detLinked ? 5 : 0)};
    const unsigned R = bus_strip::auxDynRecords + 5 * bus_strip::u(index);
    post(full ? R : R + 1, full ? 5 : 4, full ? d : d + 1, true);
}

// Six sections of five words. The blocks lie end to end and the last one stops where bus 0's
// coefficients begin, so a longer post would overwrite a neighbour.
void Cauxch::eq_update(bool on)
{
    const juce::SpinLock::ScopedLockType guard(sectionLock);
    post(0x10e25f6 + 30 * bus_strip::u(index), 30, on ? bq : Cdsp_bus::eq_bypass);
}

void Cauxch::insert_sel(int n)
{
    const uint32_t w = n == 0 ? tapA(index, 2) : bus_strip::fxReturns + 16 * bus_strip::u(n);
    post(0x10e0c46 + bus_strip::u(index), 1, &w);
}

// The opposite word order of a bus's switch.
void Cauxch::insert_sw(bool on)
{
    const float w[4] = {on ? 0.0f : 1.0f, on ? 0.0f : 1.0f, on ? 1.0f : 0.0f, on ? 1.0f : 0.0f};
    post(0x10e0000 + 4 * bus_strip::u(index), 4, w);
}

void Cauxch::solo_eqsolo()
{
    const juce::SpinLock::ScopedLockType guard(sectionLock);
    bus_strip::soloThrough(tapA(index, 1), &bq[SEC_BANDSOLO]);
}

void Cauxch::solo_scsolo()
{
    bus_strip::soloThrough(keyPoint(bus_strip::auxUnit + index), Cdsp_bus::eq_bypass);
}

} // namespace dsp
