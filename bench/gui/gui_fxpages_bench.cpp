// The drawn effect pages, one at a time in an effect window's container on screen: the message
// thread's time per meter packet (the page's tick and the repaint it asks for, painted at once)
// with the unit's return values and levels moving on every packet, and the combinator's analyser
// fed a new frame too.
#include "core/ncl_par.h"
#include "gui/fx/FxModel.h"
#include "gui/fx/FxSpeakerPro.h"
#include "gui/fx_test_env.h"
#include "gui_bench_util.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"

#include <benchmark/benchmark.h>

#include <random>

namespace fxpagesbench
{
constexpr int unit = 0;

// New meter values of a moving signal: return values around unity, levels within the ladders.
void newValues(std::mt19937& rng)
{
    std::uniform_int_distribution<int> rtn(0, 4096), level(-64 * 256, 0), rta(0, 4096);
    ae::Cfxunit* u = fxtest::unit(unit);
    for (int i = 0; i < 6; ++i) u->setRtnValue(i, rtn(rng));
    u->setInLevels(level(rng), level(rng));
    u->setOutLevels(level(rng), level(rng));
    for (int16_t& band : AE->fx->rta) band = static_cast<int16_t>(rta(rng));
}

// One packet: new values, the trigger, the repaint painted now.
void BM_FxPageMeterPacket(benchmark::State& state)
{
    const int code = static_cast<int>(state.range(0));
    if (!fxtest::useModel(unit, code))
    {
        state.SkipWithError("model not offered");
        return;
    }
    guibench::dispatchPending();
    guibench::ScreenWindow window;
    window.setSize(1096, 336);
    FxModel container(1096, 336, false);
    window.addAndMakeVisible(container);
    CE->fxsel->setPos(unit);
    if (container.setParams(nullptr, unit) == 0)
    {
        state.SkipWithError("no page shown");
        return;
    }
    // The speaker manager's limiter section, whose ladders move too.
    if (auto* speaker = dynamic_cast<FxSpeakerPro*>(container.shownPage()))
        speaker->sectionSelector().setPos(2);
    window.show();
    std::mt19937 rng(7);
    double cpu = 0.0;
    for (auto _ : state)
    {
        const double cpu0 = guibench::threadCpuSeconds();
        newValues(rng);
        AE->meterTrigger->notify();
        guibench::dispatchPending();
        window.repaintNow();
        cpu += guibench::threadCpuSeconds() - cpu0;
    }
    state.counters["cpu_us_per_packet"] = 1e6 * cpu / static_cast<double>(state.iterations());
    state.counters["meters_wanted"] = static_cast<double>(guibench::metersWantedByOnePacket().size());
}
BENCHMARK(BM_FxPageMeterPacket)
    ->ArgName("code")
    ->Arg(27)
    ->Arg(39)
    ->Arg(47)
    ->Arg(48)
    ->Arg(49)
    ->Arg(50)
    ->Arg(51)
    ->Arg(52)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace fxpagesbench
