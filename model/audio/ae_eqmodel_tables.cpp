/*
 * Binds each selectable EQ model to its texts, its model code and the functions that define its
 * parameters, compute its sections, set its defaults, give its curve and solo a band. Channels,
 * aux strips and buses have separate tables, and a model is picked by its row position. Two
 * lookups then lead from a usage and a strip index to the biquads those functions work on and to
 * the lock that guards them.
 */
#include "model/audio/ae.h"
#include "model/audio/ae_eqmodel.h"
#include "model/audio/dsp_bus.h"
#include "model/audio/dsp_input.h"

namespace ae
{

const Ceqmodel f_table_ch[nummodels_ch] = {
    {"STD", "VEXO EQ", 0, 0, eq_pardef_corvanline, eq_parchg_corvanline, eq_init_corvanline,
     eq_respf_corvanline, eq_bdsolo_corvanline},
    {"SOUL", "SOUL ANALOGUE", 1, 0, eq_pardef_ssl_g, eq_parchg_ssl_g, eq_init_ssl_g, eq_respf_emulation,
     eq_bdsolo_emulation},
    {"E88", "EVEN 88 FORMANT", 2, 0, eq_pardef_neve88rs, eq_parchg_neve88rs, eq_init_neve88rs,
     eq_respf_emulation, eq_bdsolo_emulation},
    {"E84", "EVEN 84", 3, 0, eq_pardef_neve84, eq_parchg_neve84, eq_init_neve84, eq_respf_emulation,
     eq_bdsolo_emulation},
    {"F110", "FORTISSIMO 110", 4, 0, eq_pardef_zav110, eq_parchg_zav110, eq_init_zav110, eq_respf_emulation,
     eq_bdsolo_emulation},
    {"PULSAR", "PULSAR", 5, 0, eq_pardef_pultec_duo, eq_parchg_pultec_duo, eq_init_pultec_duo,
     eq_respf_emulation, eq_bdsolo_emulation},
    {"MACH4", "MACH EQ4", 6, 0, eq_pardef_maag4, eq_parchg_maag4, eq_init_maag4, eq_respf_maag4,
     eq_bdsolo_emulation},
};

const Ceqmodel f_table_aux[nummodels_aux] = {f_table_ch[0], f_table_ch[1], f_table_ch[2],
                                             f_table_ch[3], f_table_ch[4], f_table_ch[5]};

// Row position and model code part ways here: the last row sits at position 6 but carries code 7,
// because code 6 belongs to MACH4 in the channel table. Compare models by code, not by row.
const Ceqmodel f_table_bus[nummodels_bus] = {
    {"STD", "VEXO EQ", 0, 0, eq_pardef_corvanline_bus, eq_parchg_corvanline_bus, eq_init_corvanline_bus,
     eq_respf_corvanline_bus, eq_bdsolo_corvanline_bus},
    f_table_ch[1],
    f_table_ch[2],
    f_table_ch[3],
    f_table_ch[4],
    f_table_ch[5],
    {"PIA", "PIA 560 GEQ", 7, 0, eq_pardef_api560, eq_parchg_api560, eq_init_api560, eq_respf_emulation,
     eq_bdsolo_emulation},
};

// The index is not range-checked. A pre-EQ gets the start of its channel's whole array, so the
// caller must add SEC_PREEQ to reach its own sections.
Cbiquad* eqSections(int usage, int index)
{
    CaudioEngine* e = AE;
    if (e == nullptr) return nullptr;
    switch (usage)
    {
    case EQU_CHANNEL:
    case EQU_PREEQ:
        return e->dspInput != nullptr ? e->dspInput->ch[index]->bq : nullptr;
    case EQU_BUS:
        return e->dspBus != nullptr ? e->dspBus->bus[index]->bq : nullptr;
    case EQU_AUX:
        return e->dspBus != nullptr ? e->dspBus->aux[index]->bq : nullptr;
    default:
        return nullptr;
    }
}

// Has to answer for the same cases as eqSections(): Cequalizer::update() dereferences this result
// as soon as it has sections, without a test of its own.
juce::SpinLock* eqSectionLock(int usage, int index)
{
    CaudioEngine* e = AE;
    if (e == nullptr) return nullptr;
    switch (usage)
    {
    case EQU_CHANNEL:
    case EQU_PREEQ:
        return e->dspInput != nullptr ? &e->dspInput->ch[index]->sectionLock : nullptr;
    case EQU_BUS:
        return e->dspBus != nullptr ? &e->dspBus->bus[index]->sectionLock : nullptr;
    case EQU_AUX:
        return e->dspBus != nullptr ? &e->dspBus->aux[index]->sectionLock : nullptr;
    default:
        return nullptr;
    }
}

} // namespace ae
