#pragma once

#include "model/fx/ae_fxmodels.h"

// The dynamics and enhancer models: LIMITER, DE-S2, ENHANCE and EXCITER.
namespace ae
{

void fx_pardef_prec_limiter(ncl::Cpar** slots, int& n);
void fx_init_prec_limiter(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_prec_limiter(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_prec_limiter(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_deesser(ncl::Cpar** slots, int& n);
void fx_init_deesser(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_deesser(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_deesser(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_uenhancer(ncl::Cpar** slots, int& n);
void fx_init_uenhancer(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_uenhancer(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_uenhancer(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

void fx_pardef_exciter(ncl::Cpar** slots, int& n);
void fx_init_exciter(ncl::Cpar** slots, ncl::Cnode* unit);
void fx_alginit_exciter(int unit, float* cf, float* cd, unsigned* tbl);
void fx_parchg_exciter(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

// The limiter's and the enhancer's words, shared with the mastering chain: the same words at other
// offsets of a unit's arrays.
namespace dyn
{

// From the limiter's seven slots (IN GAIN .. RELEASE): the input gain pair at cd[cdBase], the
// constants at cf[cfBase + 26 .. cfBase + 79]. The caller writes the rest of its smoothed words and
// sends them before the constants.
void limiter(ncl::Cpar* const* slots, float* cf, int cfBase, float* cd, int cdBase);
void sendLimiter(int unit, const float* cf, int cfBase);

struct Enhancer
{
    float stLevel, spread, monoLevel, stPan, monoPan, bass, mid, high, bassFreq, midQ, highFreq;
};
// The filters, amounts and pans at cd[base + 2 .. base + 47] and cd[base + 54 .. base + 69].
void enhancer(const Enhancer& e, float* cd, int base);

} // namespace dyn

} // namespace ae
