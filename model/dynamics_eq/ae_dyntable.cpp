#include "model/dynamics_eq/ae_dyntable.h"

#include "model/dynamics_eq/ae_dynparams.h"
#include "model/dynamics_eq/ae_dynresponse.h"

namespace ae
{

#define DYN_ROW(code, name, pardef, init, respf, model, flags, g, c, b, a)                                   \
    {                                                                                                        \
        code, name, model, pardef, nullptr, nullptr, init, respf, flags,                                     \
        {                                                                                                    \
            g, c, b, a                                                                                       \
        }                                                                                                    \
    }

const Cdynmodel f_table[numDynModels] = {
    DYN_ROW("GATE", "VEXO GATE", gate_pardef_corvanline_gate, gate_init_corvanline_gate,
            gate_respf_corvanline_gate, 0, 3, 1, 1, 1, 1),
    DYN_ROW("DUCK", "VEXO DUCKER", gate_pardef_corvanline_ducker, gate_init_corvanline_ducker,
            gate_respf_corvanline_ducker, 1, 3, 1, 1, 1, 1),
    DYN_ROW("E88", "EVEN 88 GATE", gate_pardef_neve88rs, gate_init_neve88rs, gate_respf_neve88rs, 2, 3, 1, 1,
            1, 1),
    DYN_ROW("9000G", "SOUL 9000 GATE", gate_pardef_ssl9000j, gate_init_ssl9000j, gate_respf_ssl9000j, 4, 3, 1,
            1, 1, 1),
    DYN_ROW("D241G", "DRAW MORE 241", gate_pardef_drawmer241, gate_init_drawmer241, gate_respf_drawmer241, 3,
            3, 1, 1, 1, 1),
    DYN_ROW("DS902", "BDX902 DEESSER", dyn_pardef_dbx902, dyn_init_dbx902, dyn_respf_dbx902, 8, 0, 1, 1, 1,
            0),
    DYN_ROW("DEQ", "DYNAMIC EQ", dyn_pardef_dyneq, dyn_init_dyneq, dyn_respf_dyneq, 5, 1, 1, 1, 1, 0),
    DYN_ROW("DEQ2", "DUAL DYNAMIC EQ", dyn_pardef_dyneq2, dyn_init_dyneq2, dyn_respf_dyneq2, 6, 1, 1, 1, 1,
            0),
    DYN_ROW("WAVE", "WAVE DESIGNER", dyn_pardef_transient, dyn_init_transient, dyn_respf_transient, 11, 7, 1,
            1, 1, 1),
    DYN_ROW("PSE", "SOURCE EXTRACTOR", dyn_pardef_pse545, dyn_init_pse545, dyn_respf_pse545, 10, 7, 1, 1, 1,
            1),
    DYN_ROW("CMB", "PSE/LA COMBO", dyn_pardef_combo, dyn_init_combo, dyn_respf_combo, 9, 5, 1, 1, 1, 1),
    DYN_ROW("RIDE", "AUTO RIDER", dyn_pardef_autogain, dyn_init_autogain, dyn_respf_autogain, 12, 7, 1, 1, 1,
            1),
    DYN_ROW("WARM", "SOUL WARMTH PRE", dyn_pardef_warmth, dyn_init_warmth, dyn_respf_warmth, 7, 0, 1, 1, 1,
            0),
    DYN_ROW("COMP", "VEXO COMPRESSOR", comp_pardef_corvanline_comp, comp_init_corvanline_comp,
            comp_respf_corvanline_comp, 13, 7, 1, 1, 1, 1),
    DYN_ROW("EXP", "VEXO EXPANDER", comp_pardef_corvanline_exp, comp_init_corvanline_exp,
            comp_respf_corvanline_exp, 14, 7, 1, 1, 1, 1),
    DYN_ROW("B160", "BDX 160 COMP", comp_pardef_dbx160, comp_init_dbx160, comp_respf_dbx160, 15, 7, 1, 1, 1,
            1),
    DYN_ROW("B560", "BDX 560 EASY", comp_pardef_dbx560, comp_init_dbx560, comp_respf_dbx560, 16, 7, 1, 1, 1,
            1),
    DYN_ROW("D241C", "DRAW MORE COMP", comp_pardef_d241c, comp_init_d241c, comp_respf_d241c, 17, 7, 1, 1, 1,
            1),
    DYN_ROW("ECL33", "EVEN COMP/LIM", comp_pardef_n33609, comp_init_n33609, comp_respf_n33609, 18, 7, 1, 1, 1,
            1),
    DYN_ROW("9000C", "SOUL 9000", comp_pardef_ssl9000, comp_init_ssl9000, comp_respf_ssl9000, 19, 7, 1, 1, 1,
            1),
    DYN_ROW("SBUS", "SOUL BUS COMP", comp_pardef_sslgbus, comp_init_sslgbus, comp_respf_sslgbus, 20, 7, 1, 1,
            1, 1),
    DYN_ROW("RED3", "RED3 COMPRESSOR", comp_pardef_d3, comp_init_d3, comp_respf_d3, 21, 7, 1, 1, 1, 1),
    DYN_ROW("76LA", "76 LIMITER AMP", comp_pardef_u1176, comp_init_u1176, comp_respf_u1176, 22, 7, 1, 1, 1,
            1),
    DYN_ROW("LA", "LA LEVELER", comp_pardef_la2a, comp_init_la2a, comp_respf_la2a, 23, 7, 1, 1, 1, 1),
    DYN_ROW("F670", "FAIR KID", comp_pardef_f670, comp_init_f670, comp_respf_f670, 24, 7, 1, 1, 1, 1),
    DYN_ROW("BLISS", "ETERNAL BLISS", comp_pardef_mpress, comp_init_mpress, comp_respf_mpress, 25, 7, 1, 1, 1,
            1),
    DYN_ROW("NSTR", "NO-STRESSOR", comp_pardef_distress, comp_init_distress, comp_respf_distress, 26, 7, 1, 1,
            1, 1),
    DYN_ROW("2250", "PIA2250 RACK", comp_pardef_api225l, comp_init_api225l, comp_respf_api225l, 27, 7, 1, 1,
            1, 1),
    DYN_ROW("L100", "LTA100 LEVELER", comp_pardef_tla100a, comp_init_tla100a, comp_respf_tla100a, 28, 7, 1, 1,
            1, 1),
    DYN_ROW("E88C", "EVEN 88 COMP", comp_pardef_neve88rs, comp_init_neve88rs, comp_respf_neve88rs, 29, 7, 1,
            1, 1, 1),
    DYN_ROW("LMT", "LMT COMPRESSOR", comp_pardef_lmcplus, comp_init_lmcplus, comp_respf_lmcplus, 30, 7, 1, 1,
            1, 1),
    DYN_ROW("ONEC", "ONE KNOB COMP", comp_pardef_oneknob, comp_init_oneknob, comp_respf_oneknob, 31, 7, 1, 1,
            1, 1),
    DYN_ROW("3CMP", "THREE BAND COMP", comp_pardef_triband, comp_init_triband, comp_respf_triband, 32, 7, 0,
            0, 0, 0),
};

#undef DYN_ROW

} // namespace ae
