/*
 * Runs six channel-strip EQ models as effects by handing each model's own callbacks to the shared
 * adapter in fxeq. The pardef and init wrappers put a mix slot in front of the model's slots and
 * set the defaults; the parchg wrappers have the sections designed and posted to the unit. Nothing
 * is kept here between calls: the wrappers differ in the callbacks, the lowest mix value, the
 * usage and the section count.
 */
#include "model/fx/fx_eq_emulation.h"

#include "model/fx/fx_eq_model.h"

namespace ae
{

void fx_pardef_ssl_g(ncl::Cpar** s, int& n)
{
    fxeq::pardef(s, n, eq_pardef_ssl_g, 0.0f);
}

void fx_init_ssl_g(ncl::Cpar** s, ncl::Cnode* unit)
{
    fxeq::init(s, unit, eq_init_ssl_g);
}

// Empty because this model needs no preloaded tables: its parchg rewrites the whole posted range,
// ten sections of five words, on each call.
void fx_alginit_ssl_g(int, float*, float*, unsigned*) {}

void fx_parchg_ssl_g(int unit, ncl::Cpar** s, unsigned bits, float*, float* cd, unsigned*)
{
    fxeq::parchg(unit, s, bits, cd, eq_parchg_ssl_g, EQU_BUS, 10);
}

void fx_pardef_neve88rs(ncl::Cpar** s, int& n)
{
    fxeq::pardef(s, n, eq_pardef_neve88rs, 0.0f);
}

void fx_init_neve88rs(ncl::Cpar** s, ncl::Cnode* unit)
{
    fxeq::init(s, unit, eq_init_neve88rs);
}

void fx_alginit_neve88rs(int, float*, float*, unsigned*) {}

void fx_parchg_neve88rs(int unit, ncl::Cpar** s, unsigned bits, float*, float* cd, unsigned*)
{
    fxeq::parchg(unit, s, bits, cd, eq_parchg_neve88rs, EQU_BUS, 10);
}

void fx_pardef_neve84(ncl::Cpar** s, int& n)
{
    fxeq::pardef(s, n, eq_pardef_neve84, 0.0f);
}

void fx_init_neve84(ncl::Cpar** s, ncl::Cnode* unit)
{
    fxeq::init(s, unit, eq_init_neve84);
}

void fx_alginit_neve84(int, float*, float*, unsigned*) {}

void fx_parchg_neve84(int unit, ncl::Cpar** s, unsigned bits, float*, float* cd, unsigned*)
{
    fxeq::parchg(unit, s, bits, cd, eq_parchg_neve84, EQU_BUS, 10);
}

void fx_pardef_zav110(ncl::Cpar** s, int& n)
{
    fxeq::pardef(s, n, eq_pardef_zav110, 0.0f);
}

void fx_init_zav110(ncl::Cpar** s, ncl::Cnode* unit)
{
    fxeq::init(s, unit, eq_init_zav110);
}

void fx_alginit_zav110(int, float*, float*, unsigned*) {}

void fx_parchg_zav110(int unit, ncl::Cpar** s, unsigned bits, float*, float* cd, unsigned*)
{
    fxeq::parchg(unit, s, bits, cd, eq_parchg_zav110, EQU_BUS, 10);
}

void fx_pardef_pultec_duo(ncl::Cpar** s, int& n)
{
    // A minimum of 100 makes the adapter define mix as the single value 100 %, so this model has
    // no dry blend.
    fxeq::pardef(s, n, eq_pardef_pultec_duo, 100.0f);
}

void fx_init_pultec_duo(ncl::Cpar** s, ncl::Cnode* unit)
{
    fxeq::init(s, unit, eq_init_pultec_duo);
}

void fx_alginit_pultec_duo(int, float*, float*, unsigned*) {}

void fx_parchg_pultec_duo(int unit, ncl::Cpar** s, unsigned bits, float*, float* cd, unsigned*)
{
    fxeq::parchg(unit, s, bits, cd, eq_parchg_pultec_duo, EQU_BUS, 10);
}

void fx_pardef_maag4(ncl::Cpar** s, int& n)
{
    fxeq::pardef(s, n, eq_pardef_maag4, 100.0f);
}

void fx_init_maag4(ncl::Cpar** s, ncl::Cnode* unit)
{
    fxeq::init(s, unit, eq_init_maag4);
}

void fx_alginit_maag4(int, float*, float*, unsigned*) {}

void fx_parchg_maag4(int unit, ncl::Cpar** s, unsigned bits, float*, float* cd, unsigned*)
{
    // Designed for channel usage with six sections, so words 0 to 29 are posted instead of 0 to
    // 49.
    fxeq::parchg(unit, s, bits, cd, eq_parchg_maag4, EQU_CHANNEL, 6);
}

} // namespace ae
