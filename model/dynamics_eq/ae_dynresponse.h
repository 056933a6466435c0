#pragma once

namespace ncl
{
class Cpar;
}

// Static transfer curves of the dynamics models: the output level (dB) for a steady input level x
// (dB) from the model's slots. The console's own four models have a shape; the others draw a flat
// line at a fixed level.
namespace ae
{

float gate_respf_corvanline_gate(float x, ncl::Cpar** slots);
float gate_respf_corvanline_ducker(float x, ncl::Cpar** slots);
float comp_respf_corvanline_comp(float x, ncl::Cpar** slots);
float comp_respf_corvanline_exp(float x, ncl::Cpar** slots);
float gate_respf_neve88rs(float x, ncl::Cpar** slots);
float gate_respf_ssl9000j(float x, ncl::Cpar** slots);
float gate_respf_drawmer241(float x, ncl::Cpar** slots);
float dyn_respf_dbx902(float x, ncl::Cpar** slots);
float dyn_respf_dyneq(float x, ncl::Cpar** slots);
float dyn_respf_dyneq2(float x, ncl::Cpar** slots);
float dyn_respf_warmth(float x, ncl::Cpar** slots);
float comp_respf_triband(float x, ncl::Cpar** slots);
float comp_respf_neve88rs(float x, ncl::Cpar** slots);
float comp_respf_lmcplus(float x, ncl::Cpar** slots);
float comp_respf_oneknob(float x, ncl::Cpar** slots);
float comp_respf_dbx160(float x, ncl::Cpar** slots);
float comp_respf_dbx560(float x, ncl::Cpar** slots);
float comp_respf_d241c(float x, ncl::Cpar** slots);
float comp_respf_n33609(float x, ncl::Cpar** slots);
float comp_respf_ssl9000(float x, ncl::Cpar** slots);
float comp_respf_sslgbus(float x, ncl::Cpar** slots);
float comp_respf_d3(float x, ncl::Cpar** slots);
float comp_respf_u1176(float x, ncl::Cpar** slots);
float comp_respf_la2a(float x, ncl::Cpar** slots);
float comp_respf_f670(float x, ncl::Cpar** slots);
float comp_respf_mpress(float x, ncl::Cpar** slots);
float comp_respf_distress(float x, ncl::Cpar** slots);
float comp_respf_api225l(float x, ncl::Cpar** slots);
float comp_respf_tla100a(float x, ncl::Cpar** slots);
float dyn_respf_pse545(float x, ncl::Cpar** slots);
float dyn_respf_transient(float x, ncl::Cpar** slots);
float dyn_respf_autogain(float x, ncl::Cpar** slots);
float dyn_respf_combo(float x, ncl::Cpar** slots);

} // namespace ae
