/*
 * Builds slot definitions for the dynamics models and declares a pair of functions per model. The
 * inline builders each fill one flat Cslotdef, reusing fields between kinds, so a slot's type
 * decides how its other fields are read. A pardef hands a list of them to defineSlots, which also
 * gets the slot array and its count, and an init passes default texts to execDefaults. The place
 * in the list matters, because the coefficient functions read settings by slot index; a slot
 * inserted in the middle shifts the later ones.
 */
#pragma once

#include "core/ncl_par.h"

#include <initializer_list>

// The parameter sets of the dynamics models: each model's pardef defines its slots in order, each
// init loads its default settings with text commands on the block.
namespace ae
{

// One slot definition of a model, applied by defineSlots.
struct Cslotdef
{
    // Selects which of the fields below carry meaning; the builders leave the rest at 0 or
    // nullptr.
    enum Etype
    {
        LIN,
        LOG,
        INT,
        ENUM,
        FENUM,
    };
    Etype type;
    const char* name;
    const char* longName;
    // Unit flags combined with the number of decimals, as in dB = ncl::U_DB | 2; a bare 2 means
    // two decimals and no unit.
    unsigned word;
    float min;
    float max;
    // Linear: the step (negative for a centre detent); log: the number of steps.
    float step;
    const char* format;
    // Linear and log slots get ncl::Cpar::noDefault unless the caller gives a value; the other
    // builders store 0.
    float def;
    int count;
    // Untyped because its content depends on type: an array of text pointers for ENUM, an array of
    // floats for FENUM. Only the pointer is stored, so the array must outlive the definition.
    const void* table;
    // Filled by fenumSlot alone, since the table of such a slot is taken up by its float values.
    const char* const* longs;
};

// The braces fill Cslotdef by position, here and in the other builders, so the order of its fields
// must not change without changing all of them.
inline Cslotdef linSlot(const char* n, const char* l, unsigned w, float min, float max, float step,
                        const char* fmt, float def = ncl::Cpar::noDefault)
{
    return {Cslotdef::LIN, n, l, w, min, max, step, fmt, def, 0, nullptr, nullptr};
}
inline Cslotdef logSlot(const char* n, const char* l, unsigned w, float min, float max, int steps,
                        const char* fmt, float def = ncl::Cpar::noDefault)
{
    // The integer step count travels in the float field step, which holds whole numbers exactly up
    // to 2^24.
    return {Cslotdef::LOG, n, l, w, min, max, static_cast<float>(steps), fmt, def, 0, nullptr, nullptr};
}
inline Cslotdef intSlot(const char* n, const char* l, int min, int max, unsigned w = 2)
{
    return {Cslotdef::INT, n,      l, w, static_cast<float>(min), static_cast<float>(max), 0, nullptr, 0, 0,
            nullptr,       nullptr};
}
// Long texts, where there are any, follow the short ones in `texts`.
inline Cslotdef enumSlot(const char* n, const char* l, int count, const char* const* texts, bool withLong)
{
    // With withLong set, texts must hold 2 * count entries: for count 3, entries 0 to 2 are short
    // and 3 to 5 long.
    return {Cslotdef::ENUM, n, l, 2, 0, 0, withLong ? 1.0f : 0.0f, nullptr, 0, count, texts, nullptr};
}
inline Cslotdef fenumSlot(const char* n, const char* l, unsigned w, int count, const float* values,
                          const char* fmt, const char* const* longs)
{
    return {Cslotdef::FENUM, n, l, w, 0, 0, 0, fmt, 0, count, values, longs};
}

// The order of defs is the slot order that the coefficient functions index.
void defineSlots(ncl::Cpar** slots, int& count, std::initializer_list<Cslotdef> defs);
// Runs each default string on the block, in order.
void execDefaults(ncl::Cnode* block, std::initializer_list<const char*> texts);

void gate_pardef_corvanline_gate(ncl::Cpar** slots, int& count);
void gate_init_corvanline_gate(ncl::Cnode* block);
void gate_pardef_corvanline_ducker(ncl::Cpar** slots, int& count);
void gate_init_corvanline_ducker(ncl::Cnode* block);
void gate_pardef_neve88rs(ncl::Cpar** slots, int& count);
void gate_init_neve88rs(ncl::Cnode* block);
void gate_pardef_ssl9000j(ncl::Cpar** slots, int& count);
void gate_init_ssl9000j(ncl::Cnode* block);
void gate_pardef_drawmer241(ncl::Cpar** slots, int& count);
void gate_init_drawmer241(ncl::Cnode* block);
void dyn_pardef_dbx902(ncl::Cpar** slots, int& count);
void dyn_init_dbx902(ncl::Cnode* block);
void dyn_pardef_dyneq(ncl::Cpar** slots, int& count);
void dyn_init_dyneq(ncl::Cnode* block);
void dyn_pardef_dyneq2(ncl::Cpar** slots, int& count);
void dyn_init_dyneq2(ncl::Cnode* block);
void dyn_pardef_transient(ncl::Cpar** slots, int& count);
void dyn_init_transient(ncl::Cnode* block);
void dyn_pardef_pse545(ncl::Cpar** slots, int& count);
void dyn_init_pse545(ncl::Cnode* block);
void dyn_pardef_combo(ncl::Cpar** slots, int& count);
void dyn_init_combo(ncl::Cnode* block);
void dyn_pardef_autogain(ncl::Cpar** slots, int& count);
void dyn_init_autogain(ncl::Cnode* block);
void dyn_pardef_warmth(ncl::Cpar** slots, int& count);
void dyn_init_warmth(ncl::Cnode* block);

// These lists must match the indices used by the comp_parchg functions: comp_parchg_triband, for
// example, reads three common slots and then five per band, 18 in all.
void comp_pardef_corvanline_comp(ncl::Cpar** slots, int& count);
void comp_init_corvanline_comp(ncl::Cnode* block);
void comp_pardef_corvanline_exp(ncl::Cpar** slots, int& count);
void comp_init_corvanline_exp(ncl::Cnode* block);
void comp_pardef_dbx160(ncl::Cpar** slots, int& count);
void comp_init_dbx160(ncl::Cnode* block);
void comp_pardef_dbx560(ncl::Cpar** slots, int& count);
void comp_init_dbx560(ncl::Cnode* block);
void comp_pardef_d241c(ncl::Cpar** slots, int& count);
void comp_init_d241c(ncl::Cnode* block);
void comp_pardef_n33609(ncl::Cpar** slots, int& count);
void comp_init_n33609(ncl::Cnode* block);
void comp_pardef_ssl9000(ncl::Cpar** slots, int& count);
void comp_init_ssl9000(ncl::Cnode* block);
void comp_pardef_sslgbus(ncl::Cpar** slots, int& count);
void comp_init_sslgbus(ncl::Cnode* block);
void comp_pardef_d3(ncl::Cpar** slots, int& count);
void comp_init_d3(ncl::Cnode* block);
void comp_pardef_u1176(ncl::Cpar** slots, int& count);
void comp_init_u1176(ncl::Cnode* block);
void comp_pardef_la2a(ncl::Cpar** slots, int& count);
void comp_init_la2a(ncl::Cnode* block);
void comp_pardef_f670(ncl::Cpar** slots, int& count);
void comp_init_f670(ncl::Cnode* block);
void comp_pardef_mpress(ncl::Cpar** slots, int& count);
void comp_init_mpress(ncl::Cnode* block);
void comp_pardef_distress(ncl::Cpar** slots, int& count);
void comp_init_distress(ncl::Cnode* block);
void comp_pardef_api225l(ncl::Cpar** slots, int& count);
void comp_init_api225l(ncl::Cnode* block);
void comp_pardef_tla100a(ncl::Cpar** slots, int& count);
void comp_init_tla100a(ncl::Cnode* block);
void comp_pardef_neve88rs(ncl::Cpar** slots, int& count);
void comp_init_neve88rs(ncl::Cnode* block);
void comp_pardef_lmcplus(ncl::Cpar** slots, int& count);
void comp_init_lmcplus(ncl::Cnode* block);
void comp_pardef_oneknob(ncl::Cpar** slots, int& count);
void comp_init_oneknob(ncl::Cnode* block);
void comp_pardef_triband(ncl::Cpar** slots, int& count);
void comp_init_triband(ncl::Cnode* block);

// Unit flags of the dynamics parameters' definitions, with two decimals shown.
inline constexpr unsigned dB = ncl::U_DB | 2, ms = ncl::U_MS | 2, hz = ncl::U_HZ | 2, plain = 2;

} // namespace ae
