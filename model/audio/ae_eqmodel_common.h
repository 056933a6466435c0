#pragma once

#include "model/audio/ae_eqmodel.h"

#include <algorithm>

// What the EQ models share: slot reading, the band-solo sections of a strip, and the rules every
// emulation follows (pass-through sections, response over the strip's sections, a solo that plays
// the whole EQ 6 dB down, a reset by the model's default text command, stepped table columns).
namespace ae
{

// Values of the first n slots; enumerations and switches read as their step index.
void readSlots(Ceqslots slots, int n, float* v);

// A switch slot's position among `count`, for indexing the model's tables. Right after a model
// switch the slot can still hold the previous model's value, which must not reach past a table.
inline int switchPosition(float v, int count)
{
    return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(count - 1)));
}

// Sections of a strip's EQ: ten on bus-type strips, six elsewhere.
inline int eqSectionCount(int usage)
{
    return usage == EQU_BUS ? 10 : 6;
}
// Sets sections `first` to the last of the strip's EQ to pass-through.
void passThrough(Cbiquad* bq, int first, int usage);

// The three band-solo sections of a strip (null without a DSP layer); post them after a change.
Cbiquad* soloSectionsOf(int usage, int index);
void postSoloSections(int usage, int index);

// Column s = min(trunc(G), last) of a row mixed with column s + 1 by G - s.
float stepped(const float* row, float G, int last);

// A two-Q shelf from a tabled shape (f, gain, qa, qb): as tabled, or as its exact inverse with the
// gain negated and the two Q values exchanged.
void shelfq2(Cbiquad& bq, bool high, float f, float g, float qa, float qb, bool asTabled);

// Gain position of the SOUL and EVEN 88 high shelves: twice the pace from 4 to 5, then slower.
float highShelfPosition(float gain, float mix);

// Runs the model's default text command on the EQ node (none without a tree).
void loadDefaults(ncl::Cnode* eq, const char* command);

// Parameter definitions the emulations use.
void defineKnob(ncl::Cpar* p, const char* name, const char* longName);
void defineBandGain(ncl::Cpar* p, const char* name, const char* longName);
void defineSwitch(ncl::Cpar* p, const char* name, const char* longName);

// The names and labels of a band's frequency knob, its gain and, where it has one, its Q knob.
struct EqBandNames
{
    const char* freq;
    const char* freqLabel;
    const char* gain;
    const char* gainLabel;
    const char* q = nullptr;
    const char* qLabel = nullptr;
};
inline constexpr EqBandNames eqLowBand{"lf", "LF FREQ", "lg", "LF GAIN"};
inline constexpr EqBandNames eqLowMidBand{"lmf", "LM FREQ", "lmg", "LM GAIN", "lmq", "LM Q"};
inline constexpr EqBandNames eqHighMidBand{"hmf", "HM FREQ", "hmg", "HM GAIN", "hmq", "HM Q"};
inline constexpr EqBandNames eqHighBand{"hf", "HF FREQ", "hg", "HF GAIN"};

// A band's knobs: slots[freq], slots[gain] and, where the band has a Q knob, slots[q].
void defineBand(ncl::Cpar* const* slots, const EqBandNames& band, int freq, int gain, int q = -1);

} // namespace ae
