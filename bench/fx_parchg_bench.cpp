// Effect models: a model switch (slots defined, defaults applied, the update that follows) plus a
// full coefficient recomputation, per model, on a full effect unit with the do-nothing driver.
#include "model/audio/aedrv_dummy.h"
#include "model/audio/dsp_fx.h"
#include "model/fx/ae_fx.h"

#include "core/ncl_par.h"
#include "core/ncl_root.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
const char* const models[] = {"RACKAMP", "UKROCK",  "ANGEL",   "JAZZC",  "DELUXE", "LIMITER",
                              "DE-S2",   "ENHANCE", "EXCITER", "ROTARY", "PHASER", "PANNER",
                              "MOOD",    "TAPE",    "P-BASS",  "SUB",    "SUB-M",  "BODY",
                              "C5-CMB",  "DEQ3",    "SPKMAN",  "V-IMG"};

struct Unit
{
    Unit()
    {
        if (AEDRV == nullptr) CdummyAudioEngine::initialize();
        root = std::make_unique<ncl::Croot>("ae");
        fx = std::make_unique<ae::Cfx>(root.get(), &analysis[0], &analysis[1], nullptr);
        proc = std::make_unique<dsp::Cdsp_fxproc>(0);
        unit = std::make_unique<ae::Cfxunit>(fx.get(), 0, proc.get());
        root->start();
    }
    ~Unit()
    {
        root->wait_idle();
        root->stop();
    }

    std::unique_ptr<ncl::Croot> root;
    dsp::Cdsp_fx analysis[2] = {dsp::Cdsp_fx(0), dsp::Cdsp_fx(1)};
    std::unique_ptr<ae::Cfx> fx;
    std::unique_ptr<dsp::Cdsp_fxproc> proc;
    std::unique_ptr<ae::Cfxunit> unit;
};

void BM_FxSwitchAndParchg(benchmark::State& state, const char* code)
{
    Unit u;
    ae::Cfxunit* x = u.unit.get();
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
    for (const char* code : models)
        benchmark::RegisterBenchmark((std::string("BM_FxSwitchAndParchg/") + code).c_str(),
                                     BM_FxSwitchAndParchg, code)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();
} // namespace
