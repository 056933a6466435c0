/*
 * Declares one alginit and parchg pair for each gate, dynamics and compressor model. The
 * signatures are the same throughout, so a caller can hold any pair as two function pointers and
 * choose the model at run time. The initial image has to be in the block before the first
 * parameter change, because parchg covers just the ranges it writes and the other words keep what
 * alginit put there. The caller owns the block and passes the same one to both.
 */
#pragma once

namespace ncl
{
// The functions take the slots as pointers, so this declaration is enough; code that reads a slot
// needs the full class.
class Cpar;
}

// Coefficient callbacks of the dynamics models. alginit loads the model's initial image into the
// node's 64-word block and posts it; parchg turns the slots into block words and posts the ranges
// it wrote. usage and index select the DSP channel (see Cdynamics).
namespace ae
{

void gate_alginit_corvanline_gate(int usage, int index, float* block);
void gate_parchg_corvanline_gate(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits,
                                 float* block);
void gate_alginit_corvanline_ducker(int usage, int index, float* block);
void gate_parchg_corvanline_ducker(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits,
                                   float* block);
void gate_alginit_neve88rs(int usage, int index, float* block);
// The name neve88rs also exists with the comp_ prefix. These are separate pairs, and mixing them
// would read the slots of one model with the layout of the other.
void gate_parchg_neve88rs(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);
void gate_alginit_ssl9000j(int usage, int index, float* block);
void gate_parchg_ssl9000j(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);
void gate_alginit_drawmer241(int usage, int index, float* block);
void gate_parchg_drawmer241(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);
void dyn_alginit_dbx902(int usage, int index, float* block);
void dyn_parchg_dbx902(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);
void dyn_alginit_dyneq(int usage, int index, float* block);
void dyn_parchg_dyneq(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);
void dyn_alginit_dyneq2(int usage, int index, float* block);
void dyn_parchg_dyneq2(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);
void dyn_alginit_transient(int usage, int index, float* block);
void dyn_parchg_transient(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);
void dyn_alginit_pse545(int usage, int index, float* block);
void dyn_parchg_pse545(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);
void dyn_alginit_combo(int usage, int index, float* block);
void dyn_parchg_combo(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);
void dyn_alginit_autogain(int usage, int index, float* block);
void dyn_parchg_autogain(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);
void dyn_alginit_warmth(int usage, int index, float* block);
void dyn_parchg_warmth(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);
void comp_alginit_corvanline_comp(int usage, int index, float* block);
// Expects the slots in the order set by comp_pardef_corvanline_comp, for example the hold at 5 and
// the release at 6. A slot moved there has to move here too.
void comp_parchg_corvanline_comp(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits,
                                 float* block);
void comp_alginit_corvanline_exp(int usage, int index, float* block);
// The ratio arrives as a number above 1, 3.0 for "1:3", so nothing in the slot value tells
// expansion from compression.
void comp_parchg_corvanline_exp(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits,
                                float* block);
void comp_alginit_dbx160(int usage, int index, float* block);
void comp_parchg_dbx160(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);
void comp_alginit_dbx560(int usage, int index, float* block);
// The ratio can be 999 or negative, down to -5, so a formula that takes its logarithm or assumes a
// value above 1 does not fit this model.
void comp_parchg_dbx560(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);
void comp_alginit_d241c(int usage, int index, float* block);
void comp_parchg_d241c(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);
void comp_alginit_n33609(int usage, int index, float* block);
// The two recovery slots are choices without numbers, and their first four positions stand for
// different times in the limiter and the compressor.
void comp_parchg_n33609(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);
void comp_alginit_ssl9000(int usage, int index, float* block);
// The stored ratio differs from the text shown, 3.3 for "3:1", and it is the stored one that
// arrives here.
void comp_parchg_ssl9000(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);
void comp_alginit_sslgbus(int usage, int index, float* block);
// The attack comes with its value in milliseconds, the release just as a position from 0 to 5.
void comp_parchg_sslgbus(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);
void comp_alginit_d3(int usage, int index, float* block);
void comp_parchg_d3(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);
void comp_alginit_u1176(int usage, int index, float* block);
void comp_parchg_u1176(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);
void comp_alginit_la2a(int usage, int index, float* block);
void comp_parchg_la2a(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);
void comp_alginit_f670(int usage, int index, float* block);
// The time slot holds 1 to 6, not 0 to 5.
void comp_parchg_f670(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);
void comp_alginit_mpress(int usage, int index, float* block);
// Negative ratios from -0.3 to -4 are possible, in the opposite order to dbx560.
void comp_parchg_mpress(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);
void comp_alginit_distress(int usage, int index, float* block);
void comp_parchg_distress(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);
void comp_alginit_api225l(int usage, int index, float* block);
// The ratio is a knob setting that can be 0, so it cannot serve directly as a divisor.
void comp_parchg_api225l(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);
void comp_alginit_tla100a(int usage, int index, float* block);
void comp_parchg_tla100a(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);
void comp_alginit_neve88rs(int usage, int index, float* block);
// Position 0 means a soft knee and a slow attack, the reverse of api225l.
void comp_parchg_neve88rs(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);
void comp_alginit_lmcplus(int usage, int index, float* block);
void comp_parchg_lmcplus(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);
void comp_alginit_oneknob(int usage, int index, float* block);
void comp_parchg_oneknob(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);
void comp_alginit_triband(int usage, int index, float* block);
// The slots are three common ones, then five for each of three bands, then the page, 19 in all.
// Band 2 starts at 8 and band 3 at 13.
void comp_parchg_triband(int usage, int index, bool on, ncl::Cpar** slots, unsigned bits, float* block);

} // namespace ae
