/*
 * Turns an effect unit into an external insert: five slots choose a return source, a channel mode,
 * a latency and a trim. Changes to the first two are passed on to the unit's own parameters, the
 * other two go straight to its DSP processor. The update bits keep the four actions independent,
 * so moving the trim does not select the source again.
 */
#include "model/fx/fx_external.h"

#include "core/ncl_par.h"
#include "model/audio/ae_source.h"
#include "model/audio/dsp_fx.h"
#include "model/dynamics_eq/dspmath_gain.h"
#include "model/fx/ae_fx.h"

namespace ae
{

namespace fx_external
{
// The order must match the definitions in fx_pardef_external, because fx_parchg_external indexes
// the slots with these values.
enum Eslot
{
    EGRP,
    EIN,
    EMODE,
    LAT,
    TRIM
};

constexpr unsigned UPD_SOURCE = 0x10;
constexpr unsigned UPD_EMODE = 0x20;
constexpr unsigned UPD_LAT = 0x40;
constexpr unsigned UPD_TRIM = 0x80;
} // namespace fx_external

void fx_pardef_external(ncl::Cpar** s, int& n)
{
    s[n++]->defineEnum("egrp", "EXT GRP", fx_external::UPD_SOURCE, Csource::numReturnGroups,
                       Csource::grpnamestrings_rtn, true);
    s[n++]->defineInt("ein", "EXT IN", fx_external::UPD_SOURCE, 1, 64);
    s[n++]->defineEnum("emode", "EXT MODE", fx_external::UPD_EMODE, 3, Csource::modestrings, true);
    s[n++]->defineInt("lat", "LATENCY", fx_external::UPD_LAT, 0, 800);
    s[n++]->defineLinFloat("trim", "TRIM", ncl::U_DB | fx_external::UPD_TRIM, -18.0f, 18.0f, -0.1f, "%+.1f",
                           0.0f);
}

void fx_init_external(ncl::Cpar**, ncl::Cnode* unit)
{
    unit->exec("egrp=OFF,ein=1,emode=ST,lat=45,trim=0", -1, 0, nullptr, false);
}

void fx_alginit_external(int, float*, float*, unsigned*) {}

// The one model that sets the unit's own parameters: its return source and channel mode.
void fx_parchg_external(int unit, ncl::Cpar** s, unsigned bits, float*, float*, unsigned*)
{
    auto* u = static_cast<Cfxunit*>(s[fx_external::EGRP]->parent);
    if (bits & fx_external::UPD_SOURCE)
    {
        const int i = s[fx_external::EIN]->getPos();
        const int g = s[fx_external::EGRP]->getPos();
        // Positions count from 0, so EXT IN 1 is the group's first source. An input beyond the
        // group's size selects source 0: with a group of 8, inputs 1 to 8 map to offset + 0 to 7,
        // and input 9 gives 0.
        u->esrc->setPos(i < Csource::grpcmax[g] ? Csource::grpoffset[g] + i : 0, true, 0);
    }
    if (bits & fx_external::UPD_EMODE) u->emode->setPos(s[fx_external::EMODE]->getPos(), true, 0);
    dsp::Cdsp_fxproc* proc = fxproc(unit);
    if (bits & fx_external::UPD_LAT) proc->set_bypdly(static_cast<unsigned>(s[fx_external::LAT]->getPos()));
    if (bits & fx_external::UPD_TRIM) proc->set_exttrim(dspmath::dbToLin(s[fx_external::TRIM]->value));
}

} // namespace ae
