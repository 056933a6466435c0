#include "model/dynamics_eq/ae_dyntable.h"

namespace ae
{

#define DYN_ROW(code, name, model, flags, g, c, b, a)                                                        \
    {                                                                                                        \
        code, name, model, nullptr, nullptr, nullptr, nullptr, nullptr, flags,                               \
        {                                                                                                    \
            g, c, b, a                                                                                       \
        }                                                                                                    \
    }

const Cdynmodel f_table[numDynModels] = {
    DYN_ROW("GATE", "VEXO GATE", 0, 3, 1, 1, 1, 1),
    DYN_ROW("DUCK", "VEXO DUCKER", 1, 3, 1, 1, 1, 1),
    DYN_ROW("E88", "EVEN 88 GATE", 2, 3, 1, 1, 1, 1),
    DYN_ROW("9000G", "SOUL 9000 GATE", 4, 3, 1, 1, 1, 1),
    DYN_ROW("D241G", "DRAW MORE 241", 3, 3, 1, 1, 1, 1),
    DYN_ROW("DS902", "BDX902 DEESSER", 8, 0, 1, 1, 1, 0),
    DYN_ROW("DEQ", "DYNAMIC EQ", 5, 1, 1, 1, 1, 0),
    DYN_ROW("DEQ2", "DUAL DYNAMIC EQ", 6, 1, 1, 1, 1, 0),
    DYN_ROW("WAVE", "WAVE DESIGNER", 11, 7, 1, 1, 1, 1),
    DYN_ROW("PSE", "SOURCE EXTRACTOR", 10, 7, 1, 1, 1, 1),
    DYN_ROW("CMB", "PSE/LA COMBO", 9, 5, 1, 1, 1, 1),
    DYN_ROW("RIDE", "AUTO RIDER", 12, 7, 1, 1, 1, 1),
    DYN_ROW("WARM", "SOUL WARMTH PRE", 7, 0, 1, 1, 1, 0),
    DYN_ROW("COMP", "VEXO COMPRESSOR", 13, 7, 1, 1, 1, 1),
    DYN_ROW("EXP", "VEXO EXPANDER", 14, 7, 1, 1, 1, 1),
    DYN_ROW("B160", "BDX 160 COMP", 15, 7, 1, 1, 1, 1),
    DYN_ROW("B560", "BDX 560 EASY", 16, 7, 1, 1, 1, 1),
    DYN_ROW("D241C", "DRAW MORE COMP", 17, 7, 1, 1, 1, 1),
    DYN_ROW("ECL33", "EVEN COMP/LIM", 18, 7, 1, 1, 1, 1),
    DYN_ROW("9000C", "SOUL 9000", 19, 7, 1, 1, 1, 1),
    DYN_ROW("SBUS", "SOUL BUS COMP", 20, 7, 1, 1, 1, 1),
    DYN_ROW("RED3", "RED3 COMPRESSOR", 21, 7, 1, 1, 1, 1),
    DYN_ROW("76LA", "76 LIMITER AMP", 22, 7, 1, 1, 1, 1),
    DYN_ROW("LA", "LA LEVELER", 23, 7, 1, 1, 1, 1),
    DYN_ROW("F670", "FAIR KID", 24, 7, 1, 1, 1, 1),
    DYN_ROW("BLISS", "ETERNAL BLISS", 25, 7, 1, 1, 1, 1),
    DYN_ROW("NSTR", "NO-STRESSOR", 26, 7, 1, 1, 1, 1),
    DYN_ROW("2250", "PIA2250 RACK", 27, 7, 1, 1, 1, 1),
    DYN_ROW("L100", "LTA100 LEVELER", 28, 7, 1, 1, 1, 1),
    DYN_ROW("E88C", "EVEN 88 COMP", 29, 7, 1, 1, 1, 1),
    DYN_ROW("LMT", "LMT COMPRESSOR", 30, 7, 1, 1, 1, 1),
    DYN_ROW("ONEC", "ONE KNOB COMP", 31, 7, 1, 1, 1, 1),
    DYN_ROW("3CMP", "THREE BAND COMP", 32, 7, 0, 0, 0, 0),
};

#undef DYN_ROW

} // namespace ae
