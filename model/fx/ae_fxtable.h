#pragma once

#include "model/fx/ae_fxmodels.h"

namespace ae
{

// One effect model: its texts, its portable model code, how the unit mixes it, its callbacks and
// the DSP program that runs it.
struct Cfxmodel
{
    const char* code; // short code, the text value of a unit's "mdl"
    const char* name; // long name
    int modelCode;    // unique 0..64; pages and presets key on it, not on the row
    int chmode;       // 0 none, 2 output as is, 3 wet/dry by fxmix, 4 external insert
    FxPardef pardef;
    FxAlginit alginit;
    FxParchg parchg;
    FxInit init;
    int algo; // DSP program; 32 and above is a premium model
    int fav1; // slot index of the first favourite parameter, -1 none
    int fav2; // slot index of the second favourite parameter, -1 none
    int spare;
};

constexpr int fxModelCount = 65;
// Algorithms from this number on need the delay memory of a full unit.
constexpr int fxPremiumAlgo = 32;

extern const Cfxmodel f_table_all[fxModelCount];

} // namespace ae
