#pragma once

#include "model/dynamics_eq/dspmath_biquad.h"

#include <juce_core/juce_core.h>

namespace ncl
{
class Cnode;
class Cpar;
} // namespace ncl

namespace ae
{

// What an EQ block is used for; the value is stored and passed to the model callbacks.
enum Eeq_usage : int
{
    EQU_CHANNEL = 0,
    EQU_BUS = 1,
    EQU_PREEQ = 2,
    EQU_AUX = 3,
    EQU_MONITOR = 4,
};

// The block's parameter slots as the models see them.
using Ceqslots = ncl::Cpar* const*;

// One EQ model: its texts, the code the rest of the system keys on, and the callbacks that define
// its parameters, design its sections, reset it, evaluate its curve and solo one of its bands.
struct Ceqmodel
{
    const char* code;
    const char* name;
    int modelCode;
    int reserved;
    void (*pardef)(ncl::Cpar* const* slots, int& count, int usage);
    void (*parchg)(int index, Ceqslots slots, float mix, unsigned bits, int usage, Cbiquad* sections);
    void (*init)(Ceqslots slots, ncl::Cnode* eq, int usage, int band);
    float (*respf)(int index, float f, int usage);
    void (*bdsolo)(int index, Ceqslots slots, int band, int usage);
};

constexpr int nummodels_ch = 7;
constexpr int nummodels_aux = 6;
constexpr int nummodels_bus = 7;
extern const Ceqmodel f_table_ch[nummodels_ch];
extern const Ceqmodel f_table_aux[nummodels_aux];
extern const Ceqmodel f_table_bus[nummodels_bus];

// The EQ sections of a strip's coefficient shadow (aux: aux index 0-7) and the lock that guards
// them; null when the DSP layer has no such strip.
Cbiquad* eqSections(int usage, int index);
juce::SpinLock* eqSectionLock(int usage, int index);

// The standard EQ, channel and aux variant (6 sections) and bus variant (10 sections).
void eq_pardef_corvanline(ncl::Cpar* const* slots, int& count, int usage);
void eq_parchg_corvanline(int index, Ceqslots slots, float mix, unsigned bits, int usage, Cbiquad* sections);
void eq_init_corvanline(Ceqslots slots, ncl::Cnode* eq, int usage, int band);
float eq_respf_corvanline(int index, float f, int usage);
void eq_bdsolo_corvanline(int index, Ceqslots slots, int band, int usage);
void eq_pardef_corvanline_bus(ncl::Cpar* const* slots, int& count, int usage);
void eq_parchg_corvanline_bus(int index, Ceqslots slots, float mix, unsigned bits, int usage,
                              Cbiquad* sections);
void eq_init_corvanline_bus(Ceqslots slots, ncl::Cnode* eq, int usage, int band);
float eq_respf_corvanline_bus(int index, float f, int usage);
void eq_bdsolo_corvanline_bus(int index, Ceqslots slots, int band, int usage);

// The emulations. Each design turns plain slot values (enumerations and switches as step indexes,
// in slot order) and the mix factor into the strip's sections (6, or 10 for EQU_BUS), so they serve
// without a tree; parchg reads the slots and designs.
void soul_design(const float* v, float mix, int usage, Cbiquad* sections);
void eq_pardef_ssl_g(ncl::Cpar* const* slots, int& count, int usage);
void eq_parchg_ssl_g(int index, Ceqslots slots, float mix, unsigned bits, int usage, Cbiquad* sections);
void eq_init_ssl_g(Ceqslots slots, ncl::Cnode* eq, int usage, int band);

void neve88rs_design(const float* v, float mix, int usage, Cbiquad* sections);
void eq_pardef_neve88rs(ncl::Cpar* const* slots, int& count, int usage);
void eq_parchg_neve88rs(int index, Ceqslots slots, float mix, unsigned bits, int usage, Cbiquad* sections);
void eq_init_neve88rs(Ceqslots slots, ncl::Cnode* eq, int usage, int band);

void neve84_design(const float* v, float mix, int usage, Cbiquad* sections);
// The shape table entry EVEN 84 reads for LF and HF steps.
int e84combination(int lf, int hf);
void eq_pardef_neve84(ncl::Cpar* const* slots, int& count, int usage);
void eq_parchg_neve84(int index, Ceqslots slots, float mix, unsigned bits, int usage, Cbiquad* sections);
void eq_init_neve84(Ceqslots slots, ncl::Cnode* eq, int usage, int band);

void zav110_design(const float* v, float mix, int usage, Cbiquad* sections);
// A mid band's gain in dB and Q from its band gain (-5..5), Q knob (0..10) and the mix factor.
struct Cmidband
{
    float dB;
    float Q;
};
Cmidband zav110_midband(float gain, float qKnob, float mix, bool peqOn);
void eq_pardef_zav110(ncl::Cpar* const* slots, int& count, int usage);
void eq_parchg_zav110(int index, Ceqslots slots, float mix, unsigned bits, int usage, Cbiquad* sections);
void eq_init_zav110(Ceqslots slots, ncl::Cnode* eq, int usage, int band);

void pultec_duo_design(const float* v, float mix, int usage, Cbiquad* sections);
void eq_pardef_pultec_duo(ncl::Cpar* const* slots, int& count, int usage);
void eq_parchg_pultec_duo(int index, Ceqslots slots, float mix, unsigned bits, int usage, Cbiquad* sections);
void eq_init_pultec_duo(Ceqslots slots, ncl::Cnode* eq, int usage, int band);

// Input channels only: six sections in parallel.
void maag4_design(const float* v, float mix, int usage, Cbiquad* sections);
// The six band weights (sub .. 2k5, air) before the mix's output scale.
void maag4_weights(const float* v, float mix, float* w);
void eq_pardef_maag4(ncl::Cpar* const* slots, int& count, int usage);
void eq_parchg_maag4(int index, Ceqslots slots, float mix, unsigned bits, int usage, Cbiquad* sections);
void eq_init_maag4(Ceqslots slots, ncl::Cnode* eq, int usage, int band);
float eq_respf_maag4(int index, float f, int usage);

// Bus-type strips only: all ten sections.
void api560_design(const float* v, float mix, int usage, Cbiquad* sections);
void eq_pardef_api560(ncl::Cpar* const* slots, int& count, int usage);
void eq_parchg_api560(int index, Ceqslots slots, float mix, unsigned bits, int usage, Cbiquad* sections);
void eq_init_api560(Ceqslots slots, ncl::Cnode* eq, int usage, int band);

// Shared by the emulations: the response over the strip's sections and the whole-EQ solo.
float eq_respf_emulation(int index, float f, int usage);
void eq_bdsolo_emulation(int index, Ceqslots slots, int band, int usage);

} // namespace ae
