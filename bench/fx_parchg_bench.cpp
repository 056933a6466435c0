// Effect parchgModels: a model switch (slots defined, defaults applied, the update that follows) plus a
// full coefficient recomputation, per model, on a full effect unit with the do-nothing driver.
#include "fx_bench_tree.h"

#include "core/ncl_par.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
const char* const parchgModels[] = {
    "RACKAMP", "UKROCK", "ANGEL",  "JAZZC", "DELUXE", "LIMITER", "DE-S2",     "ENHANCE", "EXCITER",
    "ROTARY",  "PHASER", "PANNER", "MOOD",  "TAPE",   "P-BASS",  "SUB",       "SUB-M",   "BODY",
    "C5-CMB",  "DEQ3",   "SPKMAN", "V-IMG", "*EVEN*", "*SOUL*",  "*VINTAGE*", "*BUS*",   "*MASTER*"};

void BM_FxSwitchAndParchg(benchmark::State& state, const char* code)
{
    FxBenchTree u({0});
    u.start();
    ae::Cfxunit* x = u.units[0].get();
    for (auto _ : state)
    {
        x->mdl->setString("NONE");
        x->mdl->setString(code);
        u.root->wait_idle();
        const juce::ScopedLock guard(x->modelLock);
        const ae::Cfxmodel& row = ae::Cfxunit::f_table_full[x->mdl->getPos()];
        row.parchg(0, x->slots, 0xffffffffu, x->cf, x->cd, x->tbl);
    }
}

const bool registered = []
{
    for (const char* code : parchgModels)
        benchmark::RegisterBenchmark((std::string("BM_FxSwitchAndParchg/") + code).c_str(),
                                     BM_FxSwitchAndParchg, code)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();
} // namespace
