/*
 * Turns channel settings into gain, coefficient and address words and posts them to fixed places
 * in the input DSP. Filter designs are kept in a channel's `bq` sections under `sectionLock` and
 * posted from there, while the slot setters change `slot` under `slotLock` and let `postSlot`
 * rebuild the records from the whole slot state. Insert send, solo and analyser taps are worked
 * out from the slot positions at the moment of the call, so after a new `proc_sequence` they keep
 * the old place until posted again. The solo filter and the solo mix share one source register, so
 * the last call decides what is heard.
 */
#include "model/audio/dsp_input.h"

#include "model/audio/dsp_words.h"
#include "model/dynamics_eq/dspmath_response.h"
#include "model/dynamics_eq/dspmath_xover.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace dsp
{

namespace input_strip
{
// Areas of the input DSP.
constexpr unsigned mixBlock = 0xc0080, mixStride = 19;
constexpr unsigned tapBase = 0xc0398;
constexpr unsigned tapSourceReg = 0xe259a;
// The 85 words of a channel: low and high cut at 0, tool filter at 15, EQ at 20, pre-EQ at 50,
// then ten words for the gate at 65 and ten for dynamics at 75.
constexpr unsigned coefBlock = 0xe2912, coefStride = 85;
constexpr unsigned dynAreas = 0xe0000;
// The tables adjoin: 40 channels of 28 words end exactly where the post insert records begin
// (0xe1e66 + 0x460 = 0xe22c6).
constexpr unsigned slotRecords = 0xe1e66, postSlotRecords = 0xe22c6;
constexpr unsigned dynRecords = 0xe23de;
constexpr unsigned soloTap = 0xe25f4, soloFilter = 0xe365a, soloSource = 0xe25ea, soloMix = 0xe25c2;
constexpr unsigned soloFilterOut = 0xc1798;
constexpr unsigned insertTaps = 0xe25d2, insertSwitch = 0xc0378, insertSwitchCopy = 0xe28f2;
constexpr unsigned automixRecords = 0xe1e00;
constexpr unsigned analyserSources[4] = {0xe25eb, 0xe25ec, 0xe25ed, 0xe25ee};

// Algorithm words of the dynamics table that change a slot's records.
constexpr unsigned algCompressor = 0x8c57c, algGateOnComp = 0x8c64f, algDucker = 0x8c5ba, algWarm = 0x8c616,
                   algExpander = 0x8c5d8, algKeyed = 0x8c5f2, algGate = 0x8c643, algNone = 0x8c6c3;
// Compared with the detector word, not the algorithm word; only row 10 of `dyn_table` holds it.
constexpr unsigned detLinked = 0x8c6dd;
constexpr unsigned eqAlgos[3] = {0x8c661, 0x8c67a, 0x8c692};

bool validChannel(int ch)
{
    return ch >= 0 && ch < Cdsp_input::numChannels;
}
} // namespace input_strip

// The first word selects the branch in `postSlot`, the second opens the dynamics record. Many rows
// share an algorithm and differ in the detector: rows 1 to 5 run `algGate`, rows 10 to 32
// `algCompressor`.
const unsigned Cdsp_input::dyn_table[dynRows][2] = {
    {0x8c6c3, 0x8c70e}, {0x8c643, 0x8c6c9}, {0x8c643, 0x8c6c9}, {0x8c643, 0x8c6cb}, {0x8c643, 0x8c6cf},
    {0x8c643, 0x8c6cd}, {0x8c5d8, 0x8c6d5}, {0x8c5f2, 0x8c6df}, {0x8c616, 0x8c6d3}, {0x8c5ba, 0x8c6d1},
    {0x8c57c, 0x8c6dd}, {0x8c57c, 0x8c6db}, {0x8c57c, 0x8c6d7}, {0x8c57c, 0x8c6d9}, {0x8c57c, 0x8c6e1},
    {0x8c57c, 0x8c6e1}, {0x8c57c, 0x8c6e3}, {0x8c57c, 0x8c6f9}, {0x8c57c, 0x8c6f7}, {0x8c57c, 0x8c6e5},
    {0x8c57c, 0x8c6eb}, {0x8c57c, 0x8c6ed}, {0x8c57c, 0x8c6e7}, {0x8c57c, 0x8c6ef}, {0x8c57c, 0x8c6f1},
    {0x8c57c, 0x8c6f3}, {0x8c57c, 0x8c6e9}, {0x8c57c, 0x8c6f5}, {0x8c57c, 0x8c6fb}, {0x8c57c, 0x8c6fd},
    {0x8c57c, 0x8c6ff}, {0x8c57c, 0x8c701}, {0x8c57c, 0x8c703},
};

// The unity coefficient is the second word here but the fourth in `aux_bypass`, because the pre-EQ
// sections use `BQ_LAYOUT_ALT`. The sets are not interchangeable.
const Cbiquad Cdsp_input::eq_bypass[6] = {{{0, 1, 0, 0, 0}}, {{0, 1, 0, 0, 0}}, {{0, 1, 0, 0, 0}},
                                          {{0, 1, 0, 0, 0}}, {{0, 1, 0, 0, 0}}, {{0, 1, 0, 0, 0}}};
// Six parallel sections add up, so each passes 1/6 to give unity in total.
const Cbiquad Cdsp_input::eq_bypass6[6] = {{{0, 1.0f / 6, 0, 0, 0}}, {{0, 1.0f / 6, 0, 0, 0}},
                                           {{0, 1.0f / 6, 0, 0, 0}}, {{0, 1.0f / 6, 0, 0, 0}},
                                           {{0, 1.0f / 6, 0, 0, 0}}, {{0, 1.0f / 6, 0, 0, 0}}};
const Cbiquad Cdsp_input::aux_bypass[3] = {{{0, 0, 0, 1, 0}}, {{0, 0, 0, 1, 0}}, {{0, 0, 0, 1, 0}}};
const Cbiquad Cdsp_input::aux_mute[3] = {};

// ---------------------------------------------------------------------------------------------
// One channel

// Sections start passing; the slots in the order gate, dynamics, EQ, insert, post insert.
Cinputch::Cinputch(int chan) : index(chan), tapsrc(nullTapInput)
{
    // The layout has to match the later use from the start, since stored sections are posted word
    // for word.
    for (int i = 0; i < numSections; ++i)
        bq[i].byp(i >= SEC_PREEQ && i <= SEC_DYNSC ? BQ_LAYOUT_ALT : BQ_LAYOUT);
    // Position 4 stays empty: the four movable slots end at tap 5, and the post insert at position
    // 5 runs from tap 6 to tap 7.
    const int positions[5] = {0, 1, 2, 3, 5};
    for (int s = 0; s < 5; ++s) slot[s].position = positions[s];
}

// Taps are 16 addresses apart, eight to a channel: channel 2, point 3 is 0xc0398 + 16 * 19 =
// 0xc04c8. Keep `t` within 0-7, since 8 is already point 0 of the next channel.
unsigned Cinputch::tap(int ch, int t)
{
    return input_strip::tapBase + 16u * static_cast<unsigned>(8 * ch + t);
}

void Cinputch::tapsource(int t)
{
    // Remembered as well as posted, because `solo_presolo` and point 9 of `x_source` use the same
    // word.
    tapsrc = tap(index, t);
    post(input_strip::tapSourceReg + index, 1, &tapsrc);
}

void Cinputch::inmix(Einmode mode, float trim, float bal, bool inv)
{
    // Balance is in dB and moves the two gains in opposite directions: trim 0 with balance 3 gives
    // about 0.708 and 1.413. The mono case uses `g` and ignores it.
    const float g = lin(trim), gl = lin(trim - bal), gr = lin(trim + bal);
    float w[4];
    switch (mode)
    {
    case INM_STEREO:
        w[0] = gl, w[1] = gr, w[2] = 0.0f, w[3] = 0.0f;
        break;
    case INM_MIDSIDE:
        w[0] = gl, w[1] = -gr, w[2] = gl, w[3] = gr;
        break;
    default:
        w[0] = g, w[1] = 0.0f, w[2] = 0.0f, w[3] = g;
        break;
    }
    // Negating after the matrix is chosen makes the inversion work for each mode alike; the
    // mid/side word `-gr` simply becomes positive.
    if (inv)
        for (float& v : w) v = -v;
    // Words 0-3 of the channel's 19 mix words. `fader` has 4-8, dynamics 9-11, the gate 12-14 and
    // `tapimager` 15-18, so a longer post would run into a neighbour.
    post(input_strip::mixBlock + input_strip::mixStride * index, 4, w);
}

namespace input_strip
{
// Left and right of the direct pair, then of the crossed pair.
void panWords(float pan, float width, float* w)
{
    // The factors add up to 1: width 1 gives 1 and 0 (direct only), 0 gives one half each, -1
    // gives 0 and 1 (sides swapped). At width 0.5 and pan hard left the words are about 1.06, 0,
    // 0.354 and 0.
    const float a = (width + 1.0f) / 2.0f, b = (1.0f - width) / 2.0f;
    w[0] = PL(pan) * a;
    w[1] = PR(pan) * a;
    w[2] = PL(pan) * b;
    w[3] = PR(pan) * b;
}
} // namespace input_strip

void Cinputch::fader(float level, float pan, float width)
{
    float w[5];
    input_strip::panWords(pan, width, w);
    // The level is a word of its own, not multiplied into the pan words.
    w[4] = lin(level);
    post(input_strip::mixBlock + input_strip::mixStride * index + 4, 5, w);
}

void Cinputch::tapimager(float pan, float width)
{
    float w[4];
    input_strip::panWords(pan, width, w);
    post(input_strip::mixBlock + input_strip::mixStride * index + 15, 4, w);
}

void Cinputch::filter(bool lc, float lcf, int lcs, bool hc, float hcf, int hcs)
{
    // The lock also covers the post, which reads straight from `bq`; the words sent are therefore
    // the ones stored.
    const juce::SpinLock::ScopedLockType guard(sectionLock);
    Cxover24 x;
    if (!lc)
        x.byp(BQ_LAYOUT);
    else if (lcs == 0)
        x.bw6lo(lcf, BQ_LAYOUT);
    else if (lcs == 1)
        x.bw12lo(lcf, BQ_LAYOUT);
    else if (lcs == 2)
        x.bw18lo(lcf, BQ_LAYOUT);
    else if (lcs == 3)
        x.bw24lo(lcf, BQ_LAYOUT);
    else
        x.byp(BQ_LAYOUT);
    bq[SEC_LOWCUT] = x.bq[0];
    bq[SEC_LOWCUT + 1] = x.bq[1];
    // A slope outside 0-1 bypasses the high cut, as one outside 0-3 does the low cut.
    if (hc && hcs == 0)
        bq[SEC_HIGHCUT].hqlp6(hcf, BQ_LAYOUT);
    else if (hc && hcs == 1)
        bq[SEC_HIGHCUT].hqlp12(hcf, 0.70710677f, BQ_LAYOUT);
    else
        bq[SEC_HIGHCUT].byp(BQ_LAYOUT);
    // Fifteen words are three sections of five. This needs the two low cut sections and the high
    // cut to stay adjacent in `bq`, and a `Cbiquad` to be exactly five floats.
    post(input_strip::coefBlock + input_strip::coefStride * index, 15, &bq[SEC_LOWCUT]);
}

void Cinputch::toolkit(Eintool type, float a, float b)
{
    const juce::SpinLock::ScopedLockType guard(sectionLock);
    Cbiquad& s = bq[SEC_TOOL];
    switch (type)
    {
    case INTOOL_TILT:
        // The shelf takes twice `a` off the highs and the trim adds `a` to everything: with 3,
        // lows end at +3 dB and highs at -3 dB. The trim works on the shelf already in `s`, so it
        // has to follow. The frequency depends on the size of `a` only, so opposite tilts share
        // it.
        s.hs12(linmap3(std::fabs(a), 0.0f, 6.0f, 650.0f, 780.0f, 925.0f), -2.0f * a, 0.2f, BQ_LAYOUT);
        s.trim(a, BQ_LAYOUT);
        break;
    case INTOOL_SONIC:
        s.sonic(a, b, BQ_LAYOUT);
        break;
    case INTOOL_AP1:
        s.ap1o(a, BQ_LAYOUT);
        break;
    case INTOOL_AP2:
        s.ap2o(a, b, BQ_LAYOUT);
        break;
    default:
        s.byp(BQ_LAYOUT);
        break;
    }
    post(input_strip::coefBlock + input_strip::coefStride * index + 15, 5, &s);
}

void Cinputch::eq_update(bool on, bool parallel)
{
    // `juce::SpinLock` is not re-entrant: whoever has just written the sections must release
    // `sectionLock` before calling this.
    const juce::SpinLock::ScopedLockType guard(sectionLock);
    // Switching off posts a bypass set and leaves `bq` alone, so switching on again restores the
    // stored curve. `parallel` matters only while off.
    const Cbiquad* s = on ? &bq[SEC_EQ] : (parallel ? Cdsp_input::eq_bypass6 : Cdsp_input::eq_bypass);
    post(input_strip::coefBlock + input_strip::coefStride * index + 20, 30, s);
}

void Cinputch::preeq_update(bool on, bool mute)
{
    const juce::SpinLock::ScopedLockType guard(sectionLock);
    // Mute wins over `on`; the stored sections are untouched in each case.
    const Cbiquad* s = mute ? Cdsp_input::aux_mute : (on ? &bq[SEC_PREEQ] : Cdsp_input::aux_bypass);
    post(input_strip::coefBlock + input_strip::coefStride * index + 50, 15, s);
}

// ---------------------------------------------------------------------------------------------
// Processing slots

// A character that names no slot takes the first of gate, dynamics and EQ not yet placed by this
// call, else the insert; a slot named twice ends at the later place, one never named stays put.
void Cinputch::proc_sequence(const char* seq)
{
    const juce::SpinLock::ScopedLockType guard(slotLock);
    bool placed[4] = {};
    // A null or short string is filled up by the fallback: "E" gives EQ, gate, dynamics, insert,
    // and null gives the order "GDEI".
    bool ended = seq == nullptr;
    for (int i = 0; i < 4; ++i)
    {
        // Once `ended` is set, nothing past the terminator is read. The cast is needed because
        // `std::toupper` is undefined for negative characters.
        const char c = ended ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(seq[i])));
        ended = ended || c == '\0';
        int s = c == 'G' ? 0 : c == 'D' ? 1 : c == 'E' ? 2 : c == 'I' ? 3 : -1;
        if (s < 0)
        {
            s = 3;
            for (int k = 0; k < 3; ++k)
                if (!placed[k])
                {
                    s = k;
                    break;
                }
        }
        placed[s] = true;
        slot[s].position = i;
    }
    slot[SLOT_POSTINS].position = 5;
    // A new order changes the input and output taps of the slots, so all five records go out
    // again.
    postSlots(-1, true);
}

void Cinputch::dyn_model(int s, int model)
{
    if (s != SLOT_GATE && s != SLOT_DYN) return;
    const juce::SpinLock::ScopedLockType guard(slotLock);
    const int row = model + 1;
    // `postSlot` and `dynWord` index the table with this value unchecked, so anything outside it
    // becomes row 0 here: model 9 gives row 10, model 32 gives row 0.
    slot[s].selection = row >= 0 && row < Cdsp_input::dynRows ? row : 0;
    postSlots(s, true);
}

void Cinputch::dyn_sidechain(int s, int source, int t)
{
    if (s != SLOT_GATE && s != SLOT_DYN) return;
    const juce::SpinLock::ScopedLockType guard(slotLock);
    slot[s].sidechain = source < 0 ? 0 : tap(source, t);
    // Only the key changes, so the algorithm and detector words need not be sent again.
    postSlots(s, false);
}

void Cinputch::eq_algo(int algo)
{
    const juce::SpinLock::ScopedLockType guard(slotLock);
    slot[SLOT_EQ].selection = algo;
    postSlots(SLOT_EQ, true);
}

void Cinputch::insert_sel(int postIns, int assignment)
{
    if (postIns != 0 && postIns != 1) return;
    const juce::SpinLock::ScopedLockType guard(slotLock);
    slot[SLOT_PREINS + postIns].selection = assignment;
    postSlots(SLOT_PREINS + postIns, true);
}

void Cinputch::proc_slot_config(int s, bool full)
{
    const juce::SpinLock::ScopedLockType guard(slotLock);
    postSlots(s, full);
}

// Callers already hold `slotLock`, so nothing below this point may take it again. A slot outside
// -1 to 4 posts nothing.
void Cinputch::postSlots(int s, bool full)
{
    if (s == -1)
        for (int k = 0; k < 5; ++k) postSlot(k, full);
    else if (s >= 0 && s < 5)
        postSlot(s, full);
}

// Meant for gate and dynamics only, since the other slots keep something else than a table row in
// `selection`. It returns the table's word, even where `postSlot` sends `algGateOnComp` instead.
unsigned Cinputch::dynWord(int s) const
{
    return Cdsp_input::dyn_table[slot[s].selection][0];
}

// The slot record (seven words) and, for gate and dynamics, the dynamics record (five words).
void Cinputch::postSlot(int s, bool full)
{
    const unsigned ch = static_cast<unsigned>(index), us = static_cast<unsigned>(s);
    const int p = slot[s].position;
    // Words 1 and 2 are the slot's input and output taps. A slot at position p reads tap p + 1 and
    // writes tap p + 2, which the slot at p + 1 reads, and this alone makes the processing order.
    uint32_t w[7] = {0, tap(index, p + 1), tap(index, p + 2), 0, 0, 0, 0};
    const unsigned P =
        s < 4 ? input_strip::slotRecords + 28 * ch + 7 * us : input_strip::postSlotRecords + 7 * ch;

    if (s == SLOT_GATE || s == SLOT_DYN)
    {
        const unsigned A = Cdsp_input::dyn_table[slot[s].selection][0];
        const unsigned B = Cdsp_input::dyn_table[slot[s].selection][1];
        // The areas hold the gates of all 40 channels first and then the dynamics: dynamics on
        // channel 3 is area 43.
        const unsigned D = ch + 40 * us;
        // `K` and `E` are the addresses `dyn_coeffs` writes to, and `C` and `T` the ones
        // `solo_scsolo` listens to. Change them together.
        const unsigned C = 0x98780 + 68 * D, E = input_strip::dynAreas + 64 * D,
                       K = 0xe2953 + 85 * ch + 10 * us, W = 0xe366e + 8 * ch + 4 * us,
                       M = 0xe2603 + 19 * ch + (s == SLOT_GATE ? 3 : 0), T = 16 * (0x9a64 + 2 * ch + us);
        w[0] = A;
        w[4] = C;
        w[5] = K;
        w[6] = W;
        switch (A)
        {
        case input_strip::algCompressor:
            // A compressor model in the gate slot runs under a different algorithm word, while the
            // switches go on using `A`.
            w[0] = s == SLOT_GATE ? input_strip::algGateOnComp : A;
            w[3] = M;
            break;
        case input_strip::algDucker:
            w[3] = 0xe0006 + 64 * D;
            break;
        case input_strip::algWarm:
            w[3] = M;
            w[6] = E;
            break;
        case input_strip::algExpander:
            w[3] = 0;
            break;
        case input_strip::algKeyed:
            w[3] = T;
            break;
        default:
            w[3] = 0xe256e;
            break;
        }
        // A partial post starts at word 1 and leaves the algorithm word in the DSP as it is.
        post(full ? P : P + 1, full ? 7 : 6, full ? w : w + 1, true);

        const unsigned S = slot[s].sidechain;
        // A chosen side chain comes first. Without one, a compressor in the dynamics slot is keyed
        // from `C + 8` and the rest from the slot's own input; the switch below replaces this for
        // some algorithms.
        const unsigned key =
            S != 0 ? S : (s == SLOT_DYN && A == input_strip::algCompressor ? C + 8 : tap(index, p + 1));
        uint32_t d[5] = {B, key, T, C + 0x18, B == input_strip::detLinked ? E + 5 : E};
        switch (A)
        {
        case input_strip::algDucker:
            // The key is fixed here, so a chosen side chain has no effect on this algorithm.
            d[1] = C + 0x18, d[3] = C + 0x1a, d[4] = E + 5;
            break;
        case input_strip::algExpander:
            d[1] = S != 0 ? S : C + 8, d[3] = C + 0x1a, d[4] = E + 5;
            break;
        case input_strip::algKeyed:
            // An external key fills both words. Without it they are the two points that
            // `solo_scsolo` offers as step 0 and the later steps.
            d[1] = S != 0 ? S : T, d[2] = S != 0 ? S : C + 0xc, d[3] = C + 0x1c, d[4] = E + 5;
            break;
        case input_strip::algWarm:
            d[3] = C + 8, d[4] = E + 16;
            break;
        case input_strip::algGate:
            d[3] = C, d[4] = E;
            break;
        default:
            break;
        }
        const unsigned R = input_strip::dynRecords + 10 * ch + 5 * us;
        post(full ? R : R + 1, full ? 5 : 4, full ? d : d + 1, true);
        return;
    }
    if (s == SLOT_EQ)
    {
        const int algo = slot[s].selection;
        // An algorithm number outside 0-2 falls back to the first.
        w[0] = input_strip::eqAlgos[algo >= 0 && algo < 3 ? algo : 0];
        w[4] = 0x99cc0 + 40 * ch;
        w[5] = input_strip::coefBlock + input_strip::coefStride * ch + 20;
    }
    else
    {
        const int n = slot[s].selection;
        if (n >= 1)
        {
            // Selections count units from 1, `insert_sw` from 0: selection 1 gives 0xe28f2, the
            // `insertSwitchCopy` pair of unit 0.
            const unsigned un = static_cast<unsigned>(n);
            w[0] = 0x8c639, w[3] = 0xe28f0 + 2 * un, w[6] = 16 * (0x982f + un);
        }
        else if (n < 0 && s == SLOT_POSTINS)
        {
            // -1 is automix slot 0, -3 is slot 2. Word 3 then points at the last word of the
            // record from `automix_cfg`, its 1 or -1. A negative value in the pre insert counts as
            // no insert.
            const unsigned k = static_cast<unsigned>(-1 - n);
            w[0] = input_strip::algGate, w[3] = input_strip::automixRecords + 4 * k + 3,
            w[6] = 0xe37ae + 4 * k;
        }
        else
            w[0] = input_strip::algNone, w[3] = 0xe256f, w[6] = nullTapInput;
    }
    post(full ? P : P + 1, full ? 7 : 6, full ? w : w + 1, true);
}

void Cinputch::dyn_mix(int s, bool on, float mix, float gain)
{
    if (s != SLOT_GATE && s != SLOT_DYN) return;
    // That algorithm keeps its warmth words there.
    if (dynWord(s) == input_strip::algWarm) return;
    // The dry and the processed gain. Mix 0.25 with 6 dB gives 0.75 and about 0.5; off gives 1 and
    // 0.
    const float w[2] = {on ? 1.0f - mix : 1.0f, on ? mix * lin(gain) : 0.0f};
    post(input_strip::mixBlock + input_strip::mixStride * index + 9 + (s == SLOT_GATE ? 3 : 0), 2, w);
}

void Cinputch::warmth_coeffs(int s, const float* w)
{
    if (s != SLOT_GATE && s != SLOT_DYN) return;
    // Three words from the place where `dyn_mix` puts its two, so this is only for a slot running
    // `algWarm`.
    post(input_strip::mixBlock + input_strip::mixStride * index + 9 + (s == SLOT_GATE ? 3 : 0), 3, w);
}

void Cinputch::dyn_coeffs(int s, const void* w, bool block, int offset, int count, bool flag)
{
    // `s` must be the gate or dynamics slot. Offset plus count has to stay within 10 words for
    // `block` and 64 otherwise, because another area follows directly.
    const unsigned us = static_cast<unsigned>(s), ch = static_cast<unsigned>(index);
    const unsigned address =
        block ? 0xe2953 + 85 * ch + 10 * us + static_cast<unsigned>(offset)
              : input_strip::dynAreas + 64 * (ch + 40 * us) + static_cast<unsigned>(offset);
    post(address, count, w, flag);
}

// ---------------------------------------------------------------------------------------------
// Solos through the shared solo filter

void Cinputch::soloThrough(unsigned tapWord, const Cbiquad* sections)
{
    post(input_strip::soloTap, 1, &tapWord);
    post(input_strip::soloFilter, 15, sections);
    // The source is switched last, after the new tap and sections have been posted.
    const uint32_t source = input_strip::soloFilterOut;
    post(input_strip::soloSource, 1, &source);
}

void Cinputch::solo_presolo()
{
    const juce::SpinLock::ScopedLockType guard(sectionLock);
    Cbiquad s[3];
    for (int k = 0; k < 3; ++k)
    {
        // The solo filter takes `BQ_LAYOUT`, so the coefficients are read by name and stored again
        // in that order. The stored curve is used even while the pre-EQ is off.
        const Cbiquad& from = bq[SEC_PREEQ + k];
        s[k].set(from.get(Cbiquad::B0, BQ_LAYOUT_ALT), from.get(Cbiquad::B1, BQ_LAYOUT_ALT),
                 from.get(Cbiquad::B2, BQ_LAYOUT_ALT), from.get(Cbiquad::A1, BQ_LAYOUT_ALT),
                 from.get(Cbiquad::A2, BQ_LAYOUT_ALT), BQ_LAYOUT);
    }
    soloThrough(tapsrc, s);
}

void Cinputch::solo_scsolo(int s, int step)
{
    if (s != SLOT_GATE && s != SLOT_DYN) return;
    const unsigned ch = static_cast<unsigned>(index), us = static_cast<unsigned>(s);
    const unsigned C = 0x98780 + 68 * (ch + 40 * us), T = 16 * (0x9a64 + 2 * ch + us);
    const unsigned A = dynWord(s);
    // `T` is the usual listening point; the cases below cover algorithms that differ, and
    // `algWarm` gets no signal.
    unsigned t = T;
    if (A == input_strip::algDucker || A == input_strip::algExpander)
        t = C + 8;
    else if (A == input_strip::algKeyed && step > 0)
        t = C + 0xc;
    else if (A == input_strip::algWarm)
        t = nullTapInput;
    soloThrough(t, Cdsp_input::eq_bypass);
}

void Cinputch::solo_xosolo()
{
    const juce::SpinLock::ScopedLockType guard(sectionLock);
    // Two passing sections fill up the fifteen words that `soloThrough` posts.
    const Cbiquad s[3] = {bq[SEC_XOVER], Cdsp_input::eq_bypass[0], Cdsp_input::eq_bypass[0]};
    soloThrough(tap(index, slot[SLOT_DYN].position + 1), s);
}

void Cinputch::solo_eqsolo()
{
    const juce::SpinLock::ScopedLockType guard(sectionLock);
    soloThrough(tap(index, slot[SLOT_EQ].position + 1), &bq[SEC_BANDSOLO]);
}

// ---------------------------------------------------------------------------------------------
// Shared registers

Cdsp_input::Cdsp_input()
{
    // Each entry is filled here and so a range check is enough before using one.
    for (int c = 0; c < numChannels; ++c) ch[c] = std::make_unique<Cinputch>(c);
}

void Cdsp_input::insert_sw(int unit, bool on, bool both)
{
    // The two words are complementary, so exactly one of the paths is open.
    const float w[2] = {on ? 0.0f : 1.0f, on ? 1.0f : 0.0f};
    const unsigned u = static_cast<unsigned>(unit);
    post(input_strip::insertSwitch + 2 * u, 2, w);
    if (both) post(input_strip::insertSwitchCopy + 2 * u, 2, w);
}

void Cdsp_input::insert_config(int unit, int c, int postIns)
{
    if (!input_strip::validChannel(c) || (postIns != 0 && postIns != 1)) return;
    const uint32_t w = Cinputch::tap(c, ch[c]->slot[Cinputch::SLOT_PREINS + postIns].position + 1);
    post(input_strip::insertTaps + static_cast<unsigned>(unit), 1, &w);
}

void Cdsp_input::automix_cfg(int k, int c, int group, bool active, float gain)
{
    const unsigned g = static_cast<unsigned>(std::clamp(group, 0, 1));
    // Tap 6 is the input of the post insert. An inactive slot gets gain 0 and a last word of -1.
    const uint32_t w[4] = {Cinputch::tap(c, 6), 16 * (0x9ab4 + g), fword(active ? lin(gain) : 0.0f),
                           fword(active ? 1.0f : -1.0f)};
    post(input_strip::automixRecords + 4 * static_cast<unsigned>(k), 4, w);
}

void Cdsp_input::set_solo_mix(const unsigned* entries)
{
    uint32_t w[16];
    for (int j = 0; j < 16; ++j)
    {
        const unsigned e = entries[j];
        const unsigned kind = e >> 12, t = (e >> 8) & 15, c = e & 0xff;
        // 0x1003 is channel 3 at tap 5, after the four movable slots; 0x1103 is the same channel
        // at tap 7, after the post insert. Other kinds and channels from 40 up give no signal.
        w[j] =
            kind == 1 && c < numChannels ? Cinputch::tap(static_cast<int>(c), t == 0 ? 5 : 7) : nullTapInput;
    }
    post(input_strip::soloMix, 16, w);
    const uint32_t source = 0x9a4e0;
    // Takes the register over from a solo through the filter, which `soloThrough` takes back in
    // the same way.
    post(input_strip::soloSource, 1, &source);
}

unsigned Cdsp_input::x_source(int c, int point, bool flag) const
{
    if (!input_strip::validChannel(c)) return nullTapInput;
    const Cinputch& x = *ch[c];
    const unsigned uc = static_cast<unsigned>(c);
    switch (point)
    {
    case 0:
        return Cinputch::tap(c, 0);
    case 1:
        return Cinputch::tap(c, 7);
    case 2:
        return Cinputch::tap(c, 1);
    case 3:
        return Cinputch::tap(c, x.slot[Cinputch::SLOT_EQ].position + 1);
    case 4:
        return Cinputch::tap(c, x.slot[Cinputch::SLOT_EQ].position + 2);
    case 5:
        return Cinputch::tap(c, 5);
    case 6:
        // Equal to 16 * (0x9a64 + 2 * uc), the gate's `T` in `postSlot`; point 7 is the one for
        // dynamics.
        return 32 * (0x4d32 + uc);
    case 7:
        return 16 * (0x9a65 + 2 * uc);
    case 8:
        return Cinputch::tap(c, x.slot[Cinputch::SLOT_DYN].position + 1);
    case 9:
        return x.tapsrc;
    case 13:
    case 14:
        // With `flag`, points 13 and 14 are taps 6 and 7 around the post insert; without it, the
        // taps before and after the pre insert, wherever the order puts it.
        return flag ? Cinputch::tap(c, point - 7)
                    : Cinputch::tap(c, x.slot[Cinputch::SLOT_PREINS].position + point - 12);
    default:
        return nullTapInput;
    }
}

// An invalid channel posts the null tap, so -1 disconnects the analyser. The three functions below
// work alike on their own registers.
void Cdsp_input::rta_source(int c, int point, bool flag)
{
    const uint32_t w = x_source(c, point, flag);
    post(input_strip::analyserSources[0], 1, &w);
}

void Cdsp_input::meters_source(int c, int point, bool flag)
{
    const uint32_t w = x_source(c, point, flag);
    post(input_strip::analyserSources[1], 1, &w);
}

void Cdsp_input::spl_source(int c, int point, bool flag)
{
    const uint32_t w = x_source(c, point, flag);
    post(input_strip::analyserSources[2], 1, &w);
}

void Cdsp_input::scope_source(int c, int point, bool flag)
{
    const uint32_t w = x_source(c, point, flag);
    post(input_strip::analyserSources[3], 1, &w);
}

} // namespace dsp
