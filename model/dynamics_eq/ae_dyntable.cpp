/*
 * Builds the constant list of dynamics models that the rest of the program picks from. The DYN_ROW
 * macro turns one line into a whole entry: it pastes kind, role and suffix into five callback
 * names, then stores the flags and the four per-usage bytes. With kind gate and suffix neve88rs
 * the first callback is gate_pardef_neve88rs, while kind comp with the same suffix gives
 * comp_pardef_neve88rs. All five pasted names must therefore be declared before the table, even
 * for a callback that is null.
 */
#include "model/dynamics_eq/ae_dyntable.h"

#include "model/dynamics_eq/ae_dynalgo.h"
#include "model/dynamics_eq/ae_dynparams.h"
#include "model/dynamics_eq/ae_dynresponse.h"

namespace ae
{

// Every callback of a model is named kind_role_suffix.
#define DYN_ROW(code, name, kind, suffix, model, flags, g, c, b, a)                                          \
    {                                                                                                        \
        code, name, model, kind##_pardef_##suffix, kind##_alginit_##suffix, kind##_parchg_##suffix,          \
            kind##_init_##suffix, kind##_respf_##suffix, flags,                                              \
        {                                                                                                    \
            g, c, b, a                                                                                       \
        }                                                                                                    \
    }

// A row's position and its model code differ: 9000G sits at index 3 with code 4 and D241G at index
// 4 with code 3, so finding a model by code takes a search. The codes 0 to 32 each occur once and
// must stay unique. The flags add up the header's bits: 7 sets all three, 5 is key filter plus
// crossover. The last row is offered in no usage. A surplus row fails to compile, but a missing
// one leaves a zeroed entry with null strings.
const Cdynmodel f_table[numDynModels] = {
    DYN_ROW("GATE", "VEXO GATE", gate, corvanline_gate, 0, 3, 1, 1, 1, 1),
    DYN_ROW("DUCK", "VEXO DUCKER", gate, corvanline_ducker, 1, 3, 1, 1, 1, 1),
    DYN_ROW("E88", "EVEN 88 GATE", gate, neve88rs, 2, 3, 1, 1, 1, 1),
    DYN_ROW("9000G", "SOUL 9000 GATE", gate, ssl9000j, 4, 3, 1, 1, 1, 1),
    DYN_ROW("D241G", "DRAW MORE 241", gate, drawmer241, 3, 3, 1, 1, 1, 1),
    DYN_ROW("DS902", "BDX902 DEESSER", dyn, dbx902, 8, 0, 1, 1, 1, 0),
    DYN_ROW("DEQ", "DYNAMIC EQ", dyn, dyneq, 5, 1, 1, 1, 1, 0),
    DYN_ROW("DEQ2", "DUAL DYNAMIC EQ", dyn, dyneq2, 6, 1, 1, 1, 1, 0),
    DYN_ROW("WAVE", "WAVE DESIGNER", dyn, transient, 11, 7, 1, 1, 1, 1),
    DYN_ROW("PSE", "SOURCE EXTRACTOR", dyn, pse545, 10, 7, 1, 1, 1, 1),
    DYN_ROW("CMB", "PSE/LA COMBO", dyn, combo, 9, 5, 1, 1, 1, 1),
    DYN_ROW("RIDE", "AUTO RIDER", dyn, autogain, 12, 7, 1, 1, 1, 1),
    DYN_ROW("WARM", "SOUL WARMTH PRE", dyn, warmth, 7, 0, 1, 1, 1, 0),
    DYN_ROW("COMP", "VEXO COMPRESSOR", comp, corvanline_comp, 13, 7, 1, 1, 1, 1),
    DYN_ROW("EXP", "VEXO EXPANDER", comp, corvanline_exp, 14, 7, 1, 1, 1, 1),
    DYN_ROW("B160", "BDX 160 COMP", comp, dbx160, 15, 7, 1, 1, 1, 1),
    DYN_ROW("B560", "BDX 560 EASY", comp, dbx560, 16, 7, 1, 1, 1, 1),
    DYN_ROW("D241C", "DRAW MORE COMP", comp, d241c, 17, 7, 1, 1, 1, 1),
    DYN_ROW("ECL33", "EVEN COMP/LIM", comp, n33609, 18, 7, 1, 1, 1, 1),
    DYN_ROW("9000C", "SOUL 9000", comp, ssl9000, 19, 7, 1, 1, 1, 1),
    DYN_ROW("SBUS", "SOUL BUS COMP", comp, sslgbus, 20, 7, 1, 1, 1, 1),
    DYN_ROW("RED3", "RED3 COMPRESSOR", comp, d3, 21, 7, 1, 1, 1, 1),
    DYN_ROW("76LA", "76 LIMITER AMP", comp, u1176, 22, 7, 1, 1, 1, 1),
    DYN_ROW("LA", "LA LEVELER", comp, la2a, 23, 7, 1, 1, 1, 1),
    DYN_ROW("F670", "FAIR KID", comp, f670, 24, 7, 1, 1, 1, 1),
    DYN_ROW("BLISS", "ETERNAL BLISS", comp, mpress, 25, 7, 1, 1, 1, 1),
    DYN_ROW("NSTR", "NO-STRESSOR", comp, distress, 26, 7, 1, 1, 1, 1),
    DYN_ROW("2250", "PIA2250 RACK", comp, api225l, 27, 7, 1, 1, 1, 1),
    DYN_ROW("L100", "LTA100 LEVELER", comp, tla100a, 28, 7, 1, 1, 1, 1),
    DYN_ROW("E88C", "EVEN 88 COMP", comp, neve88rs, 29, 7, 1, 1, 1, 1),
    DYN_ROW("LMT", "LMT COMPRESSOR", comp, lmcplus, 30, 7, 1, 1, 1, 1),
    DYN_ROW("ONEC", "ONE KNOB COMP", comp, oneknob, 31, 7, 1, 1, 1, 1),
    DYN_ROW("3CMP", "THREE BAND COMP", comp, triband, 32, 7, 0, 0, 0, 0),
};

#undef DYN_ROW

} // namespace ae
