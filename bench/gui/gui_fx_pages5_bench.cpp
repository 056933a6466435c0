// The tape machine page offline, where its own 50 ms timer turns the reels: on screen, the message
// thread's time and the area painted per reel step (the step and its repaint painted at once), and
// the message thread's load over 2 s of the framework's loop at that rate; and the page built in
// seventeen containers that are all hidden, where it should cost nothing at all.
#include "core/ncl_par.h"
#include "gui/fx/FxModel.h"
#include "gui/fx/FxTapeMachine.h"
#include "gui/fx_test_env.h"
#include "gui_bench_util.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace fxpages5bench
{
constexpr int tapeMachine = 40;
constexpr int hosts = 17;
constexpr int loadTicks = 100;

// Offline for the benchmark's length, with the units back on NONE after it.
struct Offline
{
    Offline() { CcontrolEngine::setOnline(false); }
    ~Offline()
    {
        for (int u = 0; u < CaudioEngine::numFxUnits; ++u) fxtest::unit(u)->mdl->setPos(0);
        guibench::dispatchPending();
        CcontrolEngine::setOnline(true);
    }
};

// A switch standing for the insert that holds the unit, on.
std::unique_ptr<ncl::CparInt> insertOn()
{
    auto ins = std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, 1);
    ins->setPos(1);
    return ins;
}

// The page on screen in an effect window's container with the unit inserted, SPEED at `speed`: per
// reel step, the message thread's time for the step and the repaint it asks for; the area a step
// asks to repaint; and, with the framework's loop running the page's own timer, that thread's load.
void BM_FxTapeMachineReels20Hz(benchmark::State& state)
{
    const Offline offline;
    constexpr int unit = 0;
    if (!fxtest::useModel(unit, tapeMachine))
    {
        state.SkipWithError("model not offered");
        return;
    }
    fxtest::unit(unit)->slots[FxTapeMachine::speedSlot]->set(static_cast<float>(state.range(0)) / 10.0f,
                                                             true);
    const auto ins = insertOn();
    guibench::dispatchPending();
    guibench::ScreenWindow window;
    window.setSize(1096, 336);
    FxModel container(1096, 336, false);
    window.addAndMakeVisible(container);
    if (container.setParams(ins.get(), unit) == 0)
    {
        state.SkipWithError("no page shown");
        return;
    }
    window.show();
    auto* page = dynamic_cast<FxTapeMachine*>(container.shownPage());
    if (page == nullptr || !page->reelsTurning())
    {
        state.SkipWithError("reels not turning");
        return;
    }
    constexpr int sampled = 110;
    auto* recorder = new guibench::AreaRecorder(page->getLocalBounds());
    page->setCachedComponentImage(recorder);
    for (int i = 0; i < sampled; ++i) page->timerCallback();
    const double pixels = recorder->pixels / sampled;
    page->setCachedComponentImage(nullptr);
    double cpu = 0.0;
    for (auto _ : state)
    {
        const double cpu0 = guibench::threadCpuSeconds();
        page->timerCallback();
        window.repaintNow();
        cpu += guibench::threadCpuSeconds() - cpu0;
    }
    state.counters["cpu_us_per_step"] = 1e6 * cpu / static_cast<double>(state.iterations());
    state.counters["repaint_px_per_step"] = pixels;
    state.counters["page_px"] = 1096.0 * 336.0;
    const guibench::Load load = guibench::messageThreadLoad(false, loadTicks);
    state.counters["loop_load_pct"] = load.percent;
    state.counters["loop_cpu_ms_per_20ms"] = load.cpuMsPerPacket;
    window.removeChildComponent(&container);
}
BENCHMARK(BM_FxTapeMachineReels20Hz)
    ->ArgName("speed_x10")
    ->Arg(75)
    ->Arg(150)
    ->Arg(300)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Seventeen containers on the tape machine (the insert page's and sixteen effect windows'), each
// with its unit inserted, in a host that is not on screen: the message thread's load over 2 s of the
// framework's loop, and how many reel timers run. Code 0 builds no container: the loop's own cost.
void BM_FxTapeMachineHidden17Idle(benchmark::State& state)
{
    const Offline offline;
    const int code = static_cast<int>(state.range(0));
    const std::vector<int> units = guibench::unitsRunning(code);
    if (code != 0 && units.empty())
    {
        state.SkipWithError("model not offered");
        return;
    }
    const auto ins = insertOn();
    guibench::dispatchPending();
    guibench::HiddenContainers built;
    if (!built.build(units, hosts, ins.get()))
    {
        state.SkipWithError("no page shown");
        return;
    }
    for (auto _ : state)
    {
        const guibench::Load idle = guibench::messageThreadLoad(false, loadTicks);
        state.counters["idle_load_pct"] = idle.percent;
        state.counters["idle_cpu_ms_per_20ms"] = idle.cpuMsPerPacket;
    }
    int turning = 0;
    for (const auto& c : built.containers)
        if (auto* page = dynamic_cast<FxTapeMachine*>(c->shownPage());
            page != nullptr && page->reelsTurning())
            ++turning;
    state.counters["containers"] = static_cast<double>(built.containers.size());
    state.counters["reel_timers_running"] = turning;
    built.containers.clear();
}
BENCHMARK(BM_FxTapeMachineHidden17Idle)
    ->ArgName("code")
    ->Arg(0)
    ->Arg(tapeMachine)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace fxpages5bench
