/*
 * Maps parameter slots to a series of biquads for a six-band strip EQ and an eight-band bus EQ.
 * Clayout gives both the same slot arithmetic, which definition, reset, type marking and band solo
 * share; the two parameter-change functions read their outer bands by fixed slot numbers that must
 * agree with it. A parameter change first copies the outer band types into the parameter flags,
 * then designs the sections, with the mix scaling gains only. On a bus, steep cuts spread over
 * sections that peaking bands would otherwise use, so the order of writing matters. Solo designs
 * go to separate sections under a lock.
 */
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_eqmodel_common.h"
#include "model/audio/ae_equalizer.h"
#include "model/dynamics_eq/dspmath_response.h"
#include "model/dynamics_eq/dspmath_xover.h"

#include <algorithm>
#include <cmath>

// The console's own parametric EQ: low band, peaking bands and high band, and on bus-type strips
// cut types for the outer bands and a tilt.
namespace ae
{

namespace
{
const char* const eqtype2str[4] = {"PEQ", "SHV", "PARAMETRIC", "SHELVING"};
const char* const eqtypestr[6] = {"PEQ", "SHV", "CUT", "PARAMETRIC", "SHELVING", "CUT"};
// Thirteen short labels followed by the same thirteen in long form; pardef passes 13 as the number
// of entries, not 26. The other two lists are built the same way.
const char* const eqtypebusstr[26] = {
    "PEQ",          "SHV",          "CUT",          "BW6",          "BW12",         "BS12",
    "LR12",         "BW18",         "BW24",         "BS24",         "LR24",         "BW48",
    "LR48",         "PARAMETRIC",   "SHELVING",     "CUT",          "BW 6 dB/Oct",  "BW 12 dB/Oct",
    "BS 12 dB/Oct", "LR 12 dB/Oct", "BW 18 dB/Oct", "BW 24 dB/Oct", "BS 24 dB/Oct", "LR 24 dB/Oct",
    "BW 48 dB/Oct", "LR 48 dB/Oct"};

constexpr float butterworthQ = 0.70710677f;
// Four bits hold types 0 to 15, enough for the highest bus type, 12.
constexpr unsigned typeMask = 0xf00u;
constexpr float chFreqs[6] = {80, 200, 600, 1500, 4000, 12000};
constexpr float busFreqs[8] = {60, 130, 300, 700, 1500, 3000, 6000, 12000};

const char* const gainNames[8] = {"lg", "1g", "2g", "3g", "4g", "5g", "6g", "hg"};
const char* const freqNames[8] = {"lf", "1f", "2f", "3f", "4f", "5f", "6f", "hf"};
const char* const qNames[8] = {"lq", "1q", "2q", "3q", "4q", "5q", "6q", "hq"};
const char* const gainLong[8] = {"GAIN L", "GAIN 1", "GAIN 2", "GAIN 3",
                                 "GAIN 4", "GAIN 5", "GAIN 6", "GAIN H"};
const char* const freqLong[8] = {"FREQ L", "FREQ 1", "FREQ 2", "FREQ 3",
                                 "FREQ 4", "FREQ 5", "FREQ 6", "FREQ H"};
const char* const qLong[8] = {"Q L", "Q 1", "Q 2", "Q 3", "Q 4", "Q 5", "Q 6", "Q H"};

// Each slot is loaded on its own without ordering, so values read in a row may belong to different
// moments.
float val(const ncl::Cpar* p)
{
    return p->value.load(std::memory_order_relaxed);
}

int pos(const ncl::Cpar* p)
{
    return p->getPos();
}

// Slots of band b (0 low .. peaks .. high) among `bands`: gain, frequency and Q, then the type
// after the outer bands.
struct Clayout
{
    int bands;
    bool bus;
    // Outer bands take four slots and peaks three. With 6 bands the gains sit at 0, 4, 7, 10, 13
    // and 16; with 8 bands the high band starts at 22.
    int g(int b) const { return b == 0 ? 0 : b == bands - 1 ? 4 + 3 * (bands - 2) : 4 + 3 * (b - 1); }
    int type(int b) const { return g(b) + 3; }
};

constexpr Clayout chLayout{6, false};
constexpr Clayout busLayout{8, true};

void defineBand(ncl::Cpar* const* slots, int at, int name, bool outer)
{
    // The mark 0x100 is type 1, shelving, in the type bits, which agrees with the type that reset
    // selects.
    const unsigned mark = outer ? 0x100u : 0u;
    slots[at]->defineLinFloat(gainNames[name], gainLong[name], ncl::U_DB | mark | 0x1, -15.0f, 15.0f, -0.1f,
                              "%+.1f", 0.0f);
    slots[at + 1]->defineLogFloat(freqNames[name], freqLong[name], ncl::U_HZ | mark | 0x1, 20.0f, 20000.0f,
                                  961, "%k.1f", 1000.0f);
    slots[at + 2]->defineLogFloat(qNames[name], qLong[name], mark | 0x1, 0.442f, 10.0f, 181, "%.2f", 2.0f);
}

void pardef(ncl::Cpar* const* slots, int& count, const Clayout& l, int entries, const char* const* types)
{
    for (int b = 0; b < l.bands; ++b)
    {
        const bool outer = b == 0 || b == l.bands - 1;
        // The high band uses the last name whatever the band count, so on a six-band strip the
        // names 5g and 6g stay unused.
        const int name = b == l.bands - 1 ? 7 : b;
        defineBand(slots, l.g(b), name, outer);
        if (outer)
            slots[l.type(b)]->defineEnum(b == 0 ? "leq" : "heq", b == 0 ? "EQ L" : "EQ H", 0x1, entries,
                                         types, true);
    }
    count = l.type(l.bands - 1) + 1;
}

// Keeps bits 8-11 of an outer band's parameters equal to its type; true when they changed.
bool markType(ncl::Cpar* const* slots, int g, int type)
{
    const unsigned t = static_cast<unsigned>(type) << 8;
    // Only the gain slot is tested, which relies on the three slots of a band being changed
    // together.
    if ((slots[g]->flags.load() & typeMask) == t) return false;
    for (int k = 0; k < 3; ++k)
    {
        unsigned f = slots[g + k]->flags.load();
        // The exchange replaces just the type bits and retries when another thread has altered the
        // flags meanwhile; a failed attempt reloads f, so the other bits are kept.
        while (!slots[g + k]->flags.compare_exchange_weak(f, (f & ~typeMask) | t))
        {
        }
    }
    return true;
}

void markTypes(ncl::Cpar* const* slots, const Clayout& l, int maxType, Cchannel* strip)
{
    // Clamping keeps the position within the types this EQ knows, and so within the four flag
    // bits.
    const int lo = std::min(pos(slots[l.type(0)]), maxType);
    const int hi = std::min(pos(slots[l.type(l.bands - 1)]), maxType);
    const bool changedLo = markType(slots, l.g(0), lo);
    const bool changedHi = markType(slots, l.g(l.bands - 1), hi);
    Cequalizer* eq = strip != nullptr ? strip->eq : nullptr;
    // Without a strip or its EQ the flags are already updated and only the layout signal is
    // skipped.
    if (eq == nullptr) return;
    if (changedLo) eq->layout->set(1.0f, false, 0);
    if (changedHi) eq->layout->set(1.0f, false, 0);
}

Cchannel* stripOf(bool bus, int index)
{
    CaudioEngine* e = AE;
    if (e == nullptr || index < 0) return nullptr;
    if (bus) return index < 28 ? e->buses[index] : nullptr;
    return index < CaudioEngine::numStrips ? e->strips[index] : nullptr;
}

// Low shelves are held at 8000 Hz or below and high shelves at 50 Hz or above, both in whole
// hertz. Solo uses the same functions, so it follows the frequency the shelf really has.
float shelfLowFreq(float f)
{
    return f > 8000.0f ? 8000.0f : std::floor(f);
}

float shelfHighFreq(float f)
{
    return f < 50.0f ? 50.0f : std::floor(f);
}

// A negative band resets them all, otherwise just the one named. Here freqs needs one entry for
// each band of the layout.
void reset(ncl::Cpar* const* slots, const Clayout& l, const float* freqs, int band)
{
    for (int b = 0; b < l.bands; ++b)
    {
        if (band >= 0 && band != b) continue;
        const int g = l.g(b);
        slots[g]->set(0.0f, false, 0);
        slots[g + 1]->set(freqs[b], false, 0);
        slots[g + 2]->set(1.0f, false, 0);
        if (b == 0 || b == l.bands - 1) slots[l.type(b)]->setPos(1, false, 0);
    }
}

// The strip's three band-solo sections, designed by `design` into section 0 and posted.
template <class Design> void soloSections(int usage, int index, Design design)
{
    Cbiquad* bq = soloSectionsOf(usage, index);
    juce::SpinLock* lock = eqSectionLock(usage, index);
    if (bq == nullptr || lock == nullptr) return;
    {
        const juce::SpinLock::ScopedLockType guard(*lock);
        bq[0].zero();
        bq[1].byp(BQ_LAYOUT);
        bq[2].byp(BQ_LAYOUT);
        design(bq[0]);
    }
    postSoloSections(usage, index);
}

// Designs the solo section of an outer band of any type but parametric.
void soloOuter(Cbiquad& s, bool low, int type, float f, bool auxCut)
{
    const float fc = auxCut ? f : type == 1 ? (low ? shelfLowFreq(f) : shelfHighFreq(f)) : std::floor(f);
    if (low)
        s.lp12(fc, butterworthQ, BQ_LAYOUT);
    else
        s.hqhp12(fc, BQ_LAYOUT);
}

void bdsolo(int index, Ceqslots slots, int band, int usage, const Clayout& l)
{
    soloSections(usage, index,
                 [&](Cbiquad& s)
                 {
                     if (band < 0 || band >= l.bands) return;
                     const int g = l.g(band);
                     const float f = val(slots[g + 1]), q = val(slots[g + 2]);
                     const bool outer = band == 0 || band == l.bands - 1;
                     if (!outer)
                     {
                         if (l.bus)
                         {
                             // Peak n lives in section n + 1. A low cut fills sections from 0 up
                             // and a high cut from 8 down, so covered peaks are not soloed. With
                             // four sections each, the low cut covers bands 1 and 2 and the high
                             // cut bands 4 to 6, leaving band 3.
                             const int loCut = Cxover48::getBands(pos(slots[l.type(0)]) - 2);
                             const int hiCut = Cxover48::getBands(pos(slots[l.type(l.bands - 1)]) - 2);
                             if (band < loCut - 1 || band >= 8 - hiCut) return;
                         }
                         s.hqbp(f, q, BQ_LAYOUT);
                         return;
                     }
                     const int type = pos(slots[l.type(band)]);
                     if (type == 0)
                         s.hqbp(f, q, BQ_LAYOUT);
                     else
                         soloOuter(s, band == 0, type, f, usage == EQU_AUX && type == 2);
                 });
}
} // namespace

void eq_pardef_corvanline(ncl::Cpar* const* slots, int& count, int usage)
{
    // Channels offer two outer types; other users of this EQ get a third, the cut.
    if (usage == EQU_CHANNEL)
        pardef(slots, count, chLayout, 2, eqtype2str);
    else
        pardef(slots, count, chLayout, 3, eqtypestr);
}

void eq_pardef_corvanline_bus(ncl::Cpar* const* slots, int& count, int)
{
    pardef(slots, count, busLayout, 13, eqtypebusstr);
    // Tilt takes the slot after the high band's type, so the count set by pardef, 26, has to be
    // raised to 27.
    slots[26]->defineLinFloat("tilt", "TILT", ncl::U_DB | 0x1, -6.0f, 6.0f, -0.25f, "%+.2f");
    count = 27;
}

// Each band owns one section, 0 to 5. A mix of 0.5 turns a 6 dB boost into 3 dB, while the cut
// types have no gain and ignore the mix.
void eq_parchg_corvanline(int index, Ceqslots slots, float mix, unsigned, int, Cbiquad* bq)
{
    const Clayout& l = chLayout;
    markTypes(slots, l, 2, stripOf(false, index));
    const float lg = val(slots[0]) * mix, lf = val(slots[1]), lq = val(slots[2]);
    switch (pos(slots[3]))
    {
    case 0:
        bq[0].hqpeq(lf, lg, lq, BQ_LAYOUT);
        break;
    case 1:
        bq[0].ls12(shelfLowFreq(lf), lg, butterworthQ, BQ_LAYOUT);
        break;
    default:
        bq[0].hp12(lf, butterworthQ, BQ_LAYOUT);
        break;
    }
    for (int n = 1; n <= 4; ++n)
    {
        const int g = l.g(n);
        bq[n].hqpeq(val(slots[g + 1]), val(slots[g]) * mix, val(slots[g + 2]), BQ_LAYOUT);
    }
    const float hg = val(slots[16]) * mix, hf = val(slots[17]), hq = val(slots[18]);
    switch (pos(slots[19]))
    {
    case 0:
        bq[5].hqpeq(hf, hg, hq, BQ_LAYOUT);
        break;
    case 1:
        bq[5].hqhs12(shelfHighFreq(hf), hg, BQ_LAYOUT);
        break;
    default:
        bq[5].hqlp12(hf, butterworthQ, BQ_LAYOUT);
        break;
    }
}

void eq_parchg_corvanline_bus(int index, Ceqslots slots, float mix, unsigned, int, Cbiquad* bq)
{
    const Clayout& l = busLayout;
    markTypes(slots, l, 12, stripOf(true, index));
    // The peaks are written first because a steep cut below may overwrite some of them; designing
    // them later would destroy part of the cut.
    for (int n = 1; n <= 6; ++n)
    {
        const int g = l.g(n);
        bq[n + 1].hqpeq(val(slots[g + 1]), val(slots[g]) * mix, val(slots[g + 2]), BQ_LAYOUT);
    }
    const float lg = val(slots[0]) * mix, lf = val(slots[1]), lq = val(slots[2]);
    const int lt = pos(slots[3]);
    if (lt <= 1)
    {
        if (lt == 0)
            bq[0].hqpeq(lf, lg, lq, BQ_LAYOUT);
        else
            bq[0].ls12(shelfLowFreq(lf), lg, butterworthQ, BQ_LAYOUT);
        bq[1].byp(BQ_LAYOUT);
    }
    else if (lt == 2)
    {
        // Two equal second-order sections in a row make this cut, so section 1 is in use here and
        // not bypassed.
        bq[0].hqhp12(lf, BQ_LAYOUT);
        bq[1].hqhp12(lf, BQ_LAYOUT);
    }
    else
    {
        // Bypass comes before the copy: a one-section cut leaves section 1 bypassed, and a longer
        // one replaces it.
        bq[1].byp(BQ_LAYOUT);
        const Cxover48 cut(lt - 2, false, lf, BQ_LAYOUT);
        std::copy_n(cut.bq, Cxover48::getBands(lt - 2), bq);
    }
    const float hg = val(slots[22]) * mix, hf = val(slots[23]), hq = val(slots[24]);
    const int ht = pos(slots[25]);
    if (ht == 0)
        bq[8].hqpeq(hf, hg, hq, BQ_LAYOUT);
    else if (ht == 1)
        bq[8].hqhs12(shelfHighFreq(hf), hg, BQ_LAYOUT);
    else if (ht == 2)
        bq[8].hqlp12(hf, butterworthQ, BQ_LAYOUT);
    else
    {
        const Cxover48 cut(ht - 2, true, hf, BQ_LAYOUT);
        // Filled downward from section 8, so a longer cut takes the highest peaks first and never
        // touches the tilt in section 9.
        for (int k = 0; k < Cxover48::getBands(ht - 2); ++k) bq[8 - k] = cut.bq[k];
    }
    const float tilt = val(slots[26]);
    // The shelf gets twice the tilt with opposite sign and the trim gets the tilt itself: a tilt
    // of 3 means a shelf of -6 dB and a trim of 3. The corner moves from 650 to 925 Hz as the
    // amount grows, and the mix has no effect here.
    bq[9].hs12(linmap3(std::fabs(tilt), 0.0f, 6.0f, 650.0f, 780.0f, 925.0f), -2.0f * tilt, 0.2f, BQ_LAYOUT);
    bq[9].trim(tilt, BQ_LAYOUT);
}

void eq_init_corvanline(Ceqslots slots, ncl::Cnode*, int, int band)
{
    reset(slots, chLayout, chFreqs, band);
}

void eq_init_corvanline_bus(Ceqslots slots, ncl::Cnode*, int, int band)
{
    reset(slots, busLayout, busFreqs, band);
    // Tilt belongs to no band, so only a full reset clears it.
    if (band < 0) slots[26]->set(0.0f, false, 0);
}

float eq_respf_corvanline(int index, float f, int usage)
{
    const Cbiquad* bq = eqSections(usage, index);
    return bq != nullptr ? bq_ser_response(f, bq, 6, BQ_LAYOUT) : 0.0f;
}

float eq_respf_corvanline_bus(int index, float f, int)
{
    const Cbiquad* bq = eqSections(EQU_BUS, index);
    // Ten sections count here: nine for the bands and cuts plus the tilt. With no sections
    // available the response reads 0.
    return bq != nullptr ? bq_ser_response(f, bq, 10, BQ_LAYOUT) : 0.0f;
}

void eq_bdsolo_corvanline(int index, Ceqslots slots, int band, int usage)
{
    bdsolo(index, slots, band, usage, chLayout);
}

void eq_bdsolo_corvanline_bus(int index, Ceqslots slots, int band, int)
{
    bdsolo(index, slots, band, EQU_BUS, busLayout);
}

} // namespace ae
