#include "model/fx/ae_fxtable.h"

#include "model/fx/ae_fx.h"
#include "model/fx/fx_reverbs.h"

namespace ae
{

// Row order is the order of the full list; the comment names the suffix of each model's callbacks
// (fx_pardef_..., fx_alginit_..., fx_parchg_..., fx_init_...).
const Cfxmodel f_table_all[fxModelCount] = {
    {"NONE", "NONE", 0, 0, nullptr, nullptr, nullptr, nullptr, 0, -1, -1, 0},    // -
    {"EXT", "EXTERNAL", 1, 4, nullptr, nullptr, nullptr, nullptr, 0, -1, -1, 0}, // external
    {"HALL", "HALL REVERB", 2, 3, fx_pardef_hall_reverb, fx_alginit_hall_reverb, fx_parchg_hall_reverb,
     fx_init_hall_reverb, 36, 2, 4, 0}, // hall_reverb
    {"ROOM", "ROOM REVERB", 3, 3, fx_pardef_lex_room, fx_alginit_lex_room, fx_parchg_lex_room,
     fx_init_lex_room, 36, 2, 4, 0}, // lex_room
    {"CHAMBER", "CHAMBER REVERB", 4, 3, fx_pardef_lex_chamber, fx_alginit_lex_chamber, fx_parchg_lex_chamber,
     fx_init_lex_chamber, 36, 2, 4, 0}, // lex_chamber
    {"PLATE", "PLATE REVERB", 5, 3, fx_pardef_lex_plate, fx_alginit_lex_plate, fx_parchg_lex_plate,
     fx_init_lex_plate, 36, 2, 4, 0}, // lex_plate
    {"CONCERT", "CONCERT REVERB", 6, 3, fx_pardef_lex_concert, fx_alginit_lex_concert, fx_parchg_lex_concert,
     fx_init_lex_concert, 41, 2, 4, 0}, // lex_concert
    {"AMBI", "AMBIENCE", 7, 3, fx_pardef_ambience, fx_alginit_ambience, fx_parchg_ambience, fx_init_ambience,
     35, 2, 4, 0}, // ambience
    {"V-ROOM", "VINTAGE ROOM", 8, 3, fx_pardef_vintage_room, fx_alginit_vintage_room, fx_parchg_vintage_room,
     fx_init_vintage_room, 37, 2, 6, 0}, // vintage_room
    {"V-REV", "VINTAGE REVERB", 9, 3, fx_pardef_vintage_reverb, fx_alginit_vintage_reverb,
     fx_parchg_vintage_reverb, fx_init_vintage_reverb, 38, 1, 3, 0}, // vintage_reverb
    {"V-PLATE", "VINTAGE PLATE", 10, 3, fx_pardef_vintage_plate, fx_alginit_vintage_plate,
     fx_parchg_vintage_plate, fx_init_vintage_plate, 45, 1, 3, 0}, // vintage_plate
    {"GATED", "GATED REVERB", 11, 3, fx_pardef_gated_reverb, fx_alginit_gated_reverb, fx_parchg_gated_reverb,
     fx_init_gated_reverb, 36, 2, 1, 0}, // gated_reverb
    {"REVERSE", "REVERSE REVERB", 12, 3, fx_pardef_reverse_reverb, fx_alginit_reverse_reverb,
     fx_parchg_reverse_reverb, fx_init_reverse_reverb, 36, 1, 2, 0},                     // reverse_reverb
    {"DEL/REV", "DELAY/REVERB", 23, 3, nullptr, nullptr, nullptr, nullptr, 32, 0, 7, 0}, // delreverb
    {"SHIMMER", "SHIMMER REVERB", 13, 3, fx_pardef_shim_reverb, fx_alginit_shim_reverb, fx_parchg_shim_reverb,
     fx_init_shim_reverb, 48, 2, 6, 0}, // shim_reverb
    {"SPRING", "SPRING REVERB", 14, 3, fx_pardef_spring_reverb, fx_alginit_spring_reverb,
     fx_parchg_spring_reverb, fx_init_spring_reverb, 43, 0, 1, 0},                           // spring_reverb
    {"DIMCRS", "DIMENSION CRS", 17, 2, nullptr, nullptr, nullptr, nullptr, 40, -1, -1, 0},   // dimension_crs
    {"CHORUS", "STEREO CHORUS", 15, 2, nullptr, nullptr, nullptr, nullptr, 32, 10, -1, 0},   // chorus
    {"FLANGER", "STEREO FLANGER", 16, 2, nullptr, nullptr, nullptr, nullptr, 32, 10, 11, 0}, // flanger
    {"ST-DL", "STEREO DELAY", 18, 3, nullptr, nullptr, nullptr, nullptr, 34, 0, 5, 0},       // stereo_delay
    {"TAP-DL", "ULTRATAP DELAY", 19, 3, nullptr, nullptr, nullptr, nullptr, 47, 0, 1, 0},    // ultratap_delay
    {"TAPE-DL", "TAPE DELAY", 20, 3, nullptr, nullptr, nullptr, nullptr, 40, 0, 1, 0},       // tape_delay
    {"OILCAN", "OILCAN DELAY", 21, 3, nullptr, nullptr, nullptr, nullptr, 40, 0, 1, 0},      // telray_delay
    {"BBD-DL", "BBD DELAY", 22, 3, nullptr, nullptr, nullptr, nullptr, 40, 0, 1, 0},         // bbd_delay
    {"PITCH", "STEREO PITCH", 24, 2, nullptr, nullptr, nullptr, nullptr, 39, 1, 0, 0},       // stereo_pitch
    {"D-PITCH", "DUAL PITCH", 25, 3, nullptr, nullptr, nullptr, nullptr, 39, 1, 6, 0},       // dual_pitch
    {"ZRV3", "ZRV3 REVERB", 26, 3, fx_pardef_zrv3_reverb, fx_alginit_zrv3_reverb, fx_parchg_zrv3_reverb,
     fx_init_zrv3_reverb, 44, 13, 20, 0}, // zrv3_reverb
    {"BPLATE", "BLUE PLATE", 27, 3, fx_pardef_plate_reverb, fx_alginit_plate_reverb, fx_parchg_plate_reverb,
     fx_init_plate_reverb, 36, 2, 4, 0},                                                     // plate_reverb
    {"GEQ", "GRAPHIC EQ", 37, 2, nullptr, nullptr, nullptr, nullptr, 15, -1, -1, 0},         // geq
    {"PIA", "PIA 560 GEQ", 59, 2, nullptr, nullptr, nullptr, nullptr, 16, 0, -1, 0},         // api560
    {"DOUBLE", "DOUBLE VOCAL", 38, 2, nullptr, nullptr, nullptr, nullptr, 24, 0, 1, 0},      // doubler
    {"PCORR", "PITCH FIX", 39, 2, nullptr, nullptr, nullptr, nullptr, 24, 1, 0, 0},          // pitchcorr
    {"LIMITER", "PRECISION LIMITER", 28, 2, nullptr, nullptr, nullptr, nullptr, 2, 2, 5, 0}, // prec_limiter
    {"DE-S2", "2-BAND DEESSER", 29, 2, nullptr, nullptr, nullptr, nullptr, 13, 1, 0, 0},     // deesser
    {"ENHANCE", "ULTRA ENHANCER", 31, 2, nullptr, nullptr, nullptr, nullptr, 12, 0, 2, 0},   // uenhancer
    {"EXCITER", "EXCITER", 32, 2, nullptr, nullptr, nullptr, nullptr, 3, 5, 0, 0},           // exciter
    {"P-BASS", "PSYCHO BASS", 30, 2, nullptr, nullptr, nullptr, nullptr, 14, 0, 1, 0},       // ren_bass
    {"ROTARY", "ROTARY SPEAKER", 33, 2, nullptr, nullptr, nullptr, nullptr, 4, 0, 4, 0},     // rotary
    {"PHASER", "PHASER", 34, 2, nullptr, nullptr, nullptr, nullptr, 11, 0, 11, 0},           // phaser
    {"PANNER", "TREMOLO/PANNER", 35, 2, nullptr, nullptr, nullptr, nullptr, 10, 5, 8, 0},    // tremolo_pan
    {"TAPE", "TAPE MACHINE", 40, 2, nullptr, nullptr, nullptr, nullptr, 18, 0, 1, 0},        // tapemach
    {"MOOD", "MOOD FILTER", 45, 2, nullptr, nullptr, nullptr, nullptr, 6, 0, 3, 0},          // moodfilter
    {"SUB", "SUB OCTAVER", 46, 3, nullptr, nullptr, nullptr, nullptr, 7, 1, 2, 0},           // suboct
    {"RACKAMP", "RACK AMP", 36, 2, nullptr, nullptr, nullptr, nullptr, 5, 0, 4, 0},          // rack_amp
    {"UKROCK", "UK ROCK AMP", 41, 2, nullptr, nullptr, nullptr, nullptr, 20, 0, 5, 0},       // amp_jcm800
    {"ANGEL", "ANGEL AMP", 42, 2, nullptr, nullptr, nullptr, nullptr, 21, 0, 5, 0},          // amp_engl
    {"JAZZC", "JAZZ CLEAN AMP", 43, 2, nullptr, nullptr, nullptr, nullptr, 22, 0, 4, 0},     // amp_jc120
    {"DELUXE", "DELUXE AMP", 44, 2, nullptr, nullptr, nullptr, nullptr, 23, 0, 3, 0},        // amp_deluxe
    {"BODY", "BODYREZ", 48, 2, nullptr, nullptr, nullptr, nullptr, 25, 0, -1, 0},            // bodyrez
    {"SOUL", "SOUL ANALOGUE", 53, 2, nullptr, nullptr, nullptr, nullptr, 16, 0, -1, 0},      // ssl_g
    {"E88", "EVEN 88 FORMANT", 54, 2, nullptr, nullptr, nullptr, nullptr, 16, 0, -1, 0},     // neve88rs
    {"E84", "EVEN 84", 55, 2, nullptr, nullptr, nullptr, nullptr, 16, 0, -1, 0},             // neve84
    {"F110", "FORTISSIMO 110", 56, 2, nullptr, nullptr, nullptr, nullptr, 16, 0, -1, 0},     // zav110
    {"PULSAR", "PULSAR", 57, 2, nullptr, nullptr, nullptr, nullptr, 16, -1, -1, 0},          // pultec_duo
    {"MACH4", "MACH EQ4", 58, 2, nullptr, nullptr, nullptr, nullptr, 17, -1, -1, 0},         // maag4
    {"C5-CMB", "COMBINATOR", 47, 2, nullptr, nullptr, nullptr, nullptr, 8, 0, 2, 0},         // combinator
    {"SUB-M", "SUB MONSTER", 49, 2, nullptr, nullptr, nullptr, nullptr, 26, 0, 1, 0},        // submonster
    {"V-IMG", "VELVET IMAGER", 50, 2, nullptr, nullptr, nullptr, nullptr, 27, 0, 1, 0},      // velvetimg
    {"SPKMAN", "SPEAKER MANAGER", 51, 2, nullptr, nullptr, nullptr, nullptr, 19, 4, 5, 0},   // spkpro
    {"DEQ3", "TRIPLE DEQ", 52, 2, nullptr, nullptr, nullptr, nullptr, 28, -1, -1, 0},        // trideq
    {"*EVEN*", "EVEN CHANNEL", 60, 2, nullptr, nullptr, nullptr, nullptr, 29, 0, 28, 0},     // evenchannel
    {"*SOUL*", "SOUL CHANNEL", 61, 2, nullptr, nullptr, nullptr, nullptr, 29, 0, 22, 0},     // soulchannel
    {"*VINTAGE*", "VINTAGE CHANNEL", 62, 2, nullptr, nullptr, nullptr, nullptr, 29, 0, 23,
     0},                                                                                // vintagechannel
    {"*BUS*", "BUS CHANNEL", 63, 2, nullptr, nullptr, nullptr, nullptr, 30, 0, 15, 0},  // buschannel
    {"*MASTER*", "MASTERING", 64, 2, nullptr, nullptr, nullptr, nullptr, 31, 0, 27, 0}, // mastering
};

Cfxmodel* Cfxunit::f_table_full = nullptr;
Cfxmodel* Cfxunit::f_table_lite = nullptr;
int Cfxunit::nummodels_full = 0;
int Cfxunit::nummodels_lite = 0;
const char** Cfxunit::mdlstrings_full = nullptr;
const char** Cfxunit::mdlstrings_lite = nullptr;

namespace
{
// Codes first, then the long names: the layout of an enumeration with long texts.
const char** makeStrings(const Cfxmodel* models, int count)
{
    const char** s = new const char*[2 * count];
    for (int i = 0; i < count; ++i)
    {
        s[i] = models[i].code;
        s[count + i] = models[i].name;
    }
    return s;
}
} // namespace

// The reduced list keeps "NONE" and "EXT" and drops the premium models, which need the delay
// memory of a full unit: everything from the first model past the premium block on.
void Cfxunit::create_tables()
{
    if (mdlstrings_full != nullptr) return;

    int k = 3;
    while (k < fxModelCount && f_table_all[k].modelCode <= 27) ++k;

    nummodels_full = fxModelCount;
    nummodels_lite = fxModelCount + 2 - k;

    f_table_full = new Cfxmodel[fxModelCount];
    for (int i = 0; i < fxModelCount; ++i) f_table_full[i] = f_table_all[i];

    f_table_lite = new Cfxmodel[nummodels_lite];
    f_table_lite[0] = {"NONE", "NONE", 0, 0, nullptr, nullptr, nullptr, nullptr, 0, -1, -1, 0};
    f_table_lite[1] = f_table_all[1];
    for (int i = k; i < fxModelCount; ++i) f_table_lite[2 + i - k] = f_table_all[i];

    mdlstrings_lite = makeStrings(f_table_lite, nummodels_lite);
    mdlstrings_full = makeStrings(f_table_full, nummodels_full);
}

} // namespace ae
