// The effect pages' share of the message thread while nothing is played: the control engine's
// 100 ms tick with seventeen containers built on the external effect page (whose router scans run
// on that tick while a page is on screen), and the idle load after a ZRV3 page's slide has ended.
#include "gui/fx/FxExternal.h"
#include "gui/fx/FxModel.h"
#include "gui/fx/FxZRV3Reverb.h"
#include "gui/fx_test_env.h"
#include "gui_bench_util.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_iooutnode.h"
#include "model/control/ce.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace fxtickbench
{
constexpr int hosts = 17;
constexpr int externalCode = 1, zrv3Code = 26;

void useModel(int u, int code)
{
    if (!fxtest::useModel(u, code)) std::abort();
    guibench::dispatchPending();
}

// Every unit's send on two router outputs near the end of the table, so a scan walks most of it.
void routeSends(bool on)
{
    for (int u = 0; u < CaudioEngine::numFxUnits; ++u)
        for (int side = 0; side < 2; ++side)
        {
            ae::Ciooutnode* out = AE->io->output(ae::Cio::numOutputs - 1 - 2 * u - side);
            out->grp->setPos(on ? FxExternal::sendGroup : 0);
            out->in->setPos(on ? 2 * u + side : 0);
        }
    guibench::dispatchPending();
}

// Seventeen containers (the insert page's and sixteen effect windows') on the external effect page;
// `onScreen` of them in the window, the others in a hidden host. Per tick: the message thread's CPU
// time to deliver the tick and run what it triggers.
void BM_FxTick17ExternalContainers(benchmark::State& state)
{
    const auto onScreen = static_cast<int>(state.range(0));
    for (int u = 0; u < CaudioEngine::numFxUnits; ++u) useModel(u, externalCode);
    routeSends(true);
    guibench::ScreenWindow window;
    window.setSize(1206, 420);
    juce::Component hidden;
    std::vector<std::unique_ptr<FxModel>> containers;
    for (int i = 0; i < hosts; ++i)
    {
        const bool framed = i == 0;
        containers.push_back(std::make_unique<FxModel>(framed ? 1206 : 1184, framed ? 380 : 416, framed));
        const int u = i == 0 ? 0 : i - 1;
        if (containers.back()->setParams(nullptr, u) == 0) state.SkipWithError("no page shown");
        (i < onScreen ? static_cast<juce::Component&>(window) : hidden).addAndMakeVisible(*containers.back());
    }
    window.show();
    int found = 0;
    for (const auto& c : containers)
        if (auto* page = dynamic_cast<FxExternal*>(c->shownPage()); page != nullptr && page->leftOutput > 0)
            ++found;
    if (found != hosts) state.SkipWithError("a page did not find its send");
    const double cpu0 = guibench::threadCpuSeconds();
    for (auto _ : state)
    {
        CE->tick->notify();
        guibench::dispatchPending();
    }
    state.counters["cpu_us_per_tick"] =
        1e6 * (guibench::threadCpuSeconds() - cpu0) / static_cast<double>(state.iterations());
    state.counters["scans_per_tick"] = onScreen;
    containers.clear();
    routeSends(false);
}
BENCHMARK(BM_FxTick17ExternalContainers)->Arg(1)->Arg(17)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// One scan of the router outputs for a unit's two sends, for scale.
void BM_FxExternalScan(benchmark::State& state)
{
    routeSends(true);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(FxExternal::sendOutput(15, false));
        benchmark::DoNotOptimize(FxExternal::sendOutput(15, true));
    }
    routeSends(false);
}
BENCHMARK(BM_FxExternalScan)->Unit(benchmark::kMicrosecond);

// A ZRV3 page on screen slides to its presets and back; then the message loop runs for 2 s with
// nothing to do, beside the loop's own load before the page was built: no slide timer is left
// running.
void BM_FxZRV3IdleAfterSlide(benchmark::State& state)
{
    useModel(2, zrv3Code);
    // The loop's own cost, for reference, before the page exists.
    const double reference = guibench::messageThreadLoad(false, 100).percent;
    guibench::ScreenWindow window;
    window.setSize(1096, 336);
    FxZRV3Reverb page;
    window.addAndMakeVisible(page);
    page.setFxIndex(2);
    page.setParams(nullptr, fxtest::unit(2)->slots);
    window.show();
    ncl::Cpar* view = fxtest::unit(2)->slots[FxZRV3Reverb::viewSlot];
    for (auto _ : state)
    {
        for (int v : {1 - view->getPos(), view->getPos()})
        {
            view->setPos(v);
            const double deadline = juce::Time::getMillisecondCounterHiRes() + 5000.0;
            while ((page.isTimerRunning() || page.frame->getY() != page.targetY) &&
                   juce::Time::getMillisecondCounterHiRes() < deadline)
                framework_messages::dispatchNext(false);
        }
        if (page.frame->getY() != page.targetY) state.SkipWithError("the slide did not end");
        state.counters["timer_running_after_slide"] = page.isTimerRunning() ? 1 : 0;
        const guibench::Load idle = guibench::messageThreadLoad(false, 100);
        state.counters["idle_load_pct"] = idle.percent;
        state.counters["idle_load_without_page_pct"] = reference;
    }
    page.setParams(nullptr, nullptr);
}
BENCHMARK(BM_FxZRV3IdleAfterSlide)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace fxtickbench
