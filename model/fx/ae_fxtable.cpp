/*
 * Holds the master list of effect models and derives from it the two lists the units work with,
 * plus the text arrays that label them. Each row ties a model's texts and portable code to its
 * callbacks and DSP program; a row that needs no callbacks leaves those four pointers null.
 * create_tables() copies the master rows into a full and a reduced list, then makeStrings() lays
 * out the texts of each in the same row order. The results sit in static members shared by the
 * units, so create_tables() has to run before a unit looks up a row.
 */
#include "model/fx/ae_fxtable.h"

#include "model/fx/ae_fx.h"
#include "model/fx/fx_amp.h"
#include "model/fx/fx_bass.h"
#include "model/fx/fx_chorus.h"
#include "model/fx/fx_combinator.h"
#include "model/fx/fx_delay.h"
#include "model/fx/fx_delreverb.h"
#include "model/fx/fx_dynamics.h"
#include "model/fx/fx_external.h"
#include "model/fx/fx_modulation.h"
#include "model/fx/fx_pitch.h"
#include "model/fx/fx_reverbs.h"

namespace ae
{

// Row order is the order of the full list; the comment names the suffix of each model's callbacks
// (fx_pardef_..., fx_alginit_..., fx_parchg_..., fx_init_...).
const Cfxmodel f_table_all[fxModelCount] = {
    {"NONE", "NONE", 0, 0, nullptr, nullptr, nullptr, nullptr, 0, -1, -1, 0}, // -
    {"EXT", "EXTERNAL", 1, 4, fx_pardef_external, fx_alginit_external, fx_parchg_external, fx_init_external,
     0, -1, -1, 0},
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
     fx_parchg_reverse_reverb, fx_init_reverse_reverb, 36, 1, 2, 0}, // reverse_reverb
    {"DEL/REV", "DELAY/REVERB", 23, 3, fx_pardef_delreverb, fx_alginit_delreverb, fx_parchg_delreverb,
     fx_init_delreverb, 32, 0, 7, 0},
    {"SHIMMER", "SHIMMER REVERB", 13, 3, fx_pardef_shim_reverb, fx_alginit_shim_reverb, fx_parchg_shim_reverb,
     fx_init_shim_reverb, 48, 2, 6, 0}, // shim_reverb
    {"SPRING", "SPRING REVERB", 14, 3, fx_pardef_spring_reverb, fx_alginit_spring_reverb,
     fx_parchg_spring_reverb, fx_init_spring_reverb, 43, 0, 1, 0}, // spring_reverb
    {"DIMCRS", "DIMENSION CRS", 17, 2, fx_pardef_dimension_crs, fx_alginit_dimension_crs,
     fx_parchg_dimension_crs, fx_init_dimension_crs, 40, -1, -1, 0},
    {"CHORUS", "STEREO CHORUS", 15, 2, fx_pardef_chorus, fx_alginit_chorus, fx_parchg_chorus, fx_init_chorus,
     32, 10, -1, 0},
    {"FLANGER", "STEREO FLANGER", 16, 2, fx_pardef_flanger, fx_alginit_flanger, fx_parchg_flanger,
     fx_init_flanger, 32, 10, 11, 0},
    {"ST-DL", "STEREO DELAY", 18, 3, fx_pardef_stereo_delay, fx_alginit_stereo_delay, fx_parchg_stereo_delay,
     fx_init_stereo_delay, 34, 0, 5, 0},
    {"TAP-DL", "ULTRATAP DELAY", 19, 3, fx_pardef_ultratap_delay, fx_alginit_ultratap_delay,
     fx_parchg_ultratap_delay, fx_init_ultratap_delay, 47, 0, 1, 0},
    {"TAPE-DL", "TAPE DELAY", 20, 3, fx_pardef_tape_delay, fx_alginit_tape_delay, fx_parchg_tape_delay,
     fx_init_tape_delay, 40, 0, 1, 0},
    {"OILCAN", "OILCAN DELAY", 21, 3, fx_pardef_telray_delay, fx_alginit_telray_delay, fx_parchg_telray_delay,
     fx_init_telray_delay, 40, 0, 1, 0},
    {"BBD-DL", "BBD DELAY", 22, 3, fx_pardef_bbd_delay, fx_alginit_bbd_delay, fx_parchg_bbd_delay,
     fx_init_bbd_delay, 40, 0, 1, 0},
    {"PITCH", "STEREO PITCH", 24, 2, fx_pardef_stereo_pitch, fx_alginit_stereo_pitch, fx_parchg_stereo_pitch,
     fx_init_stereo_pitch, 39, 1, 0, 0},
    {"D-PITCH", "DUAL PITCH", 25, 3, fx_pardef_dual_pitch, fx_alginit_dual_pitch, fx_parchg_dual_pitch,
     fx_init_dual_pitch, 39, 1, 6, 0},
    {"ZRV3", "ZRV3 REVERB", 26, 3, fx_pardef_zrv3_reverb, fx_alginit_zrv3_reverb, fx_parchg_zrv3_reverb,
     fx_init_zrv3_reverb, 44, 13, 20, 0}, // zrv3_reverb
    {"BPLATE", "BLUE PLATE", 27, 3, fx_pardef_plate_reverb, fx_alginit_plate_reverb, fx_parchg_plate_reverb,
     fx_init_plate_reverb, 36, 2, 4, 0},                                             // plate_reverb
    {"GEQ", "GRAPHIC EQ", 37, 2, nullptr, nullptr, nullptr, nullptr, 15, -1, -1, 0}, // geq
    {"PIA", "PIA 560 GEQ", 59, 2, nullptr, nullptr, nullptr, nullptr, 16, 0, -1, 0}, // api560
    {"DOUBLE", "DOUBLE VOCAL", 38, 2, fx_pardef_doubler, fx_alginit_doubler, fx_parchg_doubler,
     fx_init_doubler, 24, 0, 1, 0},
    {"PCORR", "PITCH FIX", 39, 2, fx_pardef_pitchcorr, fx_alginit_pitchcorr, fx_parchg_pitchcorr,
     fx_init_pitchcorr, 24, 1, 0, 0},
    {"LIMITER", "PRECISION LIMITER", 28, 2, fx_pardef_prec_limiter, fx_alginit_prec_limiter,
     fx_parchg_prec_limiter, fx_init_prec_limiter, 2, 2, 5, 0}, // prec_limiter
    {"DE-S2", "2-BAND DEESSER", 29, 2, fx_pardef_deesser, fx_alginit_deesser, fx_parchg_deesser,
     fx_init_deesser, 13, 1, 0, 0}, // deesser
    {"ENHANCE", "ULTRA ENHANCER", 31, 2, fx_pardef_uenhancer, fx_alginit_uenhancer, fx_parchg_uenhancer,
     fx_init_uenhancer, 12, 0, 2, 0}, // uenhancer
    {"EXCITER", "EXCITER", 32, 2, fx_pardef_exciter, fx_alginit_exciter, fx_parchg_exciter, fx_init_exciter,
     3, 5, 0, 0}, // exciter
    {"P-BASS", "PSYCHO BASS", 30, 2, fx_pardef_ren_bass, fx_alginit_ren_bass, fx_parchg_ren_bass,
     fx_init_ren_bass, 14, 0, 1, 0}, // ren_bass
    {"ROTARY", "ROTARY SPEAKER", 33, 2, fx_pardef_rotary, fx_alginit_rotary, fx_parchg_rotary, fx_init_rotary,
     4, 0, 4, 0}, // rotary
    {"PHASER", "PHASER", 34, 2, fx_pardef_phaser, fx_alginit_phaser, fx_parchg_phaser, fx_init_phaser, 11, 0,
     11, 0}, // phaser
    {"PANNER", "TREMOLO/PANNER", 35, 2, fx_pardef_tremolo_pan, fx_alginit_tremolo_pan, fx_parchg_tremolo_pan,
     fx_init_tremolo_pan, 10, 5, 8, 0}, // tremolo_pan
    {"TAPE", "TAPE MACHINE", 40, 2, fx_pardef_tapemach, fx_alginit_tapemach, fx_parchg_tapemach,
     fx_init_tapemach, 18, 0, 1, 0}, // tapemach
    {"MOOD", "MOOD FILTER", 45, 2, fx_pardef_moodfilter, fx_alginit_moodfilter, fx_parchg_moodfilter,
     fx_init_moodfilter, 6, 0, 3, 0}, // moodfilter
    {"SUB", "SUB OCTAVER", 46, 3, fx_pardef_suboct, fx_alginit_suboct, fx_parchg_suboct, fx_init_suboct, 7, 1,
     2, 0}, // suboct
    {"RACKAMP", "RACK AMP", 36, 2, fx_pardef_rack_amp, fx_alginit_rack_amp, fx_parchg_rack_amp,
     fx_init_rack_amp, 5, 0, 4, 0}, // rack_amp
    {"UKROCK", "UK ROCK AMP", 41, 2, fx_pardef_amp_jcm800, fx_alginit_amp_jcm800, fx_parchg_amp_jcm800,
     fx_init_amp_jcm800, 20, 0, 5, 0}, // amp_jcm800
    {"ANGEL", "ANGEL AMP", 42, 2, fx_pardef_amp_engl, fx_alginit_amp_engl, fx_parchg_amp_engl,
     fx_init_amp_engl, 21, 0, 5, 0}, // amp_engl
    {"JAZZC", "JAZZ CLEAN AMP", 43, 2, fx_pardef_amp_jc120, fx_alginit_amp_jc120, fx_parchg_amp_jc120,
     fx_init_amp_jc120, 22, 0, 4, 0}, // amp_jc120
    {"DELUXE", "DELUXE AMP", 44, 2, fx_pardef_amp_deluxe, fx_alginit_amp_deluxe, fx_parchg_amp_deluxe,
     fx_init_amp_deluxe, 23, 0, 3, 0}, // amp_deluxe
    {"BODY", "BODYREZ", 48, 2, fx_pardef_bodyrez, fx_alginit_bodyrez, fx_parchg_bodyrez, fx_init_bodyrez, 25,
     0, -1, 0},                                                                          // bodyrez
    {"SOUL", "SOUL ANALOGUE", 53, 2, nullptr, nullptr, nullptr, nullptr, 16, 0, -1, 0},  // ssl_g
    {"E88", "EVEN 88 FORMANT", 54, 2, nullptr, nullptr, nullptr, nullptr, 16, 0, -1, 0}, // neve88rs
    {"E84", "EVEN 84", 55, 2, nullptr, nullptr, nullptr, nullptr, 16, 0, -1, 0},         // neve84
    {"F110", "FORTISSIMO 110", 56, 2, nullptr, nullptr, nullptr, nullptr, 16, 0, -1, 0}, // zav110
    {"PULSAR", "PULSAR", 57, 2, nullptr, nullptr, nullptr, nullptr, 16, -1, -1, 0},      // pultec_duo
    {"MACH4", "MACH EQ4", 58, 2, nullptr, nullptr, nullptr, nullptr, 17, -1, -1, 0},     // maag4
    {"C5-CMB", "COMBINATOR", 47, 2, fx_pardef_combinator, fx_alginit_combinator, fx_parchg_combinator,
     fx_init_combinator, 8, 0, 2, 0}, // combinator
    {"SUB-M", "SUB MONSTER", 49, 2, fx_pardef_submonster, fx_alginit_submonster, fx_parchg_submonster,
     fx_init_submonster, 26, 0, 1, 0}, // submonster
    {"V-IMG", "VELVET IMAGER", 50, 2, fx_pardef_velvetimg, fx_alginit_velvetimg, fx_parchg_velvetimg,
     fx_init_velvetimg, 27, 0, 1, 0}, // velvetimg
    {"SPKMAN", "SPEAKER MANAGER", 51, 2, fx_pardef_spkpro, fx_alginit_spkpro, fx_parchg_spkpro,
     fx_init_spkpro, 19, 4, 5, 0}, // spkpro
    {"DEQ3", "TRIPLE DEQ", 52, 2, fx_pardef_trideq, fx_alginit_trideq, fx_parchg_trideq, fx_init_trideq, 28,
     -1, -1, 0},                                                                         // trideq
    {"*EVEN*", "EVEN CHANNEL", 60, 2, nullptr, nullptr, nullptr, nullptr, 29, 0, 28, 0}, // evenchannel
    {"*SOUL*", "SOUL CHANNEL", 61, 2, nullptr, nullptr, nullptr, nullptr, 29, 0, 22, 0}, // soulchannel
    {"*VINTAGE*", "VINTAGE CHANNEL", 62, 2, nullptr, nullptr, nullptr, nullptr, 29, 0, 23,
     0},                                                                                // vintagechannel
    {"*BUS*", "BUS CHANNEL", 63, 2, nullptr, nullptr, nullptr, nullptr, 30, 0, 15, 0},  // buschannel
    {"*MASTER*", "MASTERING", 64, 2, nullptr, nullptr, nullptr, nullptr, 31, 0, 27, 0}, // mastering
};

// Null until create_tables() has run. A unit picks this list or the reduced one by its "full"
// flag, so a row index has meaning only together with its list: row 2 is "HALL" here but "GEQ" in
// the reduced list. modelCode is what identifies a model across both.
Cfxmodel* Cfxunit::f_table_full = nullptr;
// Separate copies of the rows, so writing to one here changes neither the full list nor
// f_table_all. The text and callback pointers inside the rows are still shared.
Cfxmodel* Cfxunit::f_table_lite = nullptr;
// Exclusive upper limit for a row index in the full list, and half the length of its text array.
// Zero until the tables are built.
int Cfxunit::nummodels_full = 0;
int Cfxunit::nummodels_lite = 0;
// Doubles as the mark that everything is built: create_tables() tests it on entry and assigns it
// last.
const char** Cfxunit::mdlstrings_full = nullptr;
const char** Cfxunit::mdlstrings_lite = nullptr;

namespace
{
// Codes first, then the long names: the layout of an enumeration with long texts.
const char** makeStrings(const Cfxmodel* models, int count)
{
    // Only the pointer array is allocated. The texts still belong to the rows, which point at
    // string literals, so nothing is copied and the array may outlive the list it was made from.
    const char** s = new const char*[2 * count];
    for (int i = 0; i < count; ++i)
    {
        // Entry i and entry count + i describe the same row. In the reduced list of 39 rows "EXT"
        // is at 1 and "EXTERNAL" at 40, so a reader needs the row count to find the long names.
        s[i] = models[i].code;
        s[count + i] = models[i].name;
    }
    // The caller owns the array. create_tables() keeps it in a static member for as long as the
    // program runs.
    return s;
}
} // namespace

// The reduced list keeps "NONE" and "EXT" and drops the premium models, which need the delay
// memory of a full unit: everything from the first model past the premium block on.
void Cfxunit::create_tables()
{
    // A plain pointer test without a lock: the first call has to finish before another thread
    // calls this or reads the lists.
    if (mdlstrings_full != nullptr) return;

    // Finds the first row after the premium block. Rows 0 and 1 are kept anyway and row 2 already
    // lies in the block, so the scan starts at 3. Codes inside the block are out of order (23
    // comes before 13), but none exceeds 27; the scan stops at "GEQ", code 37, giving k = 28. This
    // works only while the premium rows stay together directly after "EXT" and other models have
    // codes above 27.
    int k = 3;
    while (k < fxModelCount && f_table_all[k].modelCode <= 27) ++k;

    nummodels_full = fxModelCount;
    // Rows k to the end plus the two kept at the front: 65 + 2 - 28 = 39.
    nummodels_lite = fxModelCount + 2 - k;

    // Never freed here, so pointers to rows, such as a unit's current row, stay valid once handed
    // out.
    f_table_full = new Cfxmodel[fxModelCount];
    // Copied one to one, so a row index in the full list equals the index in f_table_all.
    for (int i = 0; i < fxModelCount; ++i) f_table_full[i] = f_table_all[i];

    f_table_lite = new Cfxmodel[nummodels_lite];
    // Same values as row 0 of f_table_all, written out again; a change to the "NONE" row there has
    // to be repeated here.
    f_table_lite[0] = {"NONE", "NONE", 0, 0, nullptr, nullptr, nullptr, nullptr, 0, -1, -1, 0};
    // "EXT" uses no DSP program (algo 0) and so is available to reduced units too. It keeps index
    // 1 in both lists.
    f_table_lite[1] = f_table_all[1];
    // Closes the gap left by the premium block: row 28 moves to 2, row 29 to 3, and row 64 to 38,
    // the last of the 39 entries.
    for (int i = k; i < fxModelCount; ++i) f_table_lite[2 + i - k] = f_table_all[i];

    // Has to follow the loops above, because the pointers are read from the finished rows.
    mdlstrings_lite = makeStrings(f_table_lite, nummodels_lite);
    // Stays last, since a non-null mdlstrings_full makes later calls return at once; assigned
    // earlier, it would announce tables that are not yet filled.
    mdlstrings_full = makeStrings(f_table_full, nummodels_full);
}

} // namespace ae
