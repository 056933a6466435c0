// The console's analyser does what the editor asks of it and says so: the source, tap and decay it
// reports follow the ones asked for, as a console's do once it has switched.
#include "core/ncl_par.h"
#include "core/ncl_root.h"
#include "model/audio/ae.h"
#include "model/audio/ae_config.h"
#include "sim_console.h"

namespace vexosim
{

namespace
{
// A slot of its own: the link's slot hears nothing the editor sent.
constexpr int analyserSlot = 2;

void followAskedAnalyser(void*, ncl::Cpar* par)
{
    ae::Crtacfg* rta = AE->cfg->rta;
    if (par == rta->rtasrc)
        rta->src->setInt(static_cast<int>(rta->rtasrc->value.load()), false, 0);
    else if (par == rta->rtatap)
        rta->tap->setPos(rta->rtatap->getPos(), false, 0);
    else if (par == rta->rtadecay)
        rta->dec->setPos(rta->rtadecay->getPos(), false, 0);
}

void startAnalyser(SimConsole&)
{
    AE->set_chg_callback(analyserSlot, nullptr, &followAskedAnalyser);
}

const Extension analyserRegistration(&startAnalyser);
} // namespace

} // namespace vexosim
